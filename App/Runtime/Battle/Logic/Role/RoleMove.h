#pragma once
#include "Vell/Math/FixedPoint.h"

namespace App::Runtime::Battle {

// The closed forms of a role's knock-up and dash start.
class RoleMove {
public:
    // The repel gravity, the fixed-point conversion of the float 5000.
    static Vell::FP RepelGravity();

    // Flight time of a knock-up of `time` seconds started at `height`: with the
    // start speed g x time / 2 the ground is reached at
    // time / 2 + sqrt(time^2 / 4 + 2h / g). A negative height counts as the ground.
    static Vell::FP KnockUpTotalTime(Vell::FP time, Vell::FP height);

    // Height `t` seconds into a knock-up; never below the ground, where the
    // flight ends.
    static Vell::FP KnockUpHeight(Vell::FP initHeight, Vell::FP speedZ, Vell::FP t);

    // The time a dash moves in the tick its start delay runs out: what is left
    // of the step once the delay has passed, i.e. the overshoot -delayAfter
    // (`delayAfter` is the delay after the step was taken off, at most 0),
    // never more than the step itself.
    static Vell::FP DashMoveAfterDelay(Vell::FP step, Vell::FP delayAfter) {
        return Vell::FP::Clamp(-delayAfter, Vell::FP::Zero, step);
    }
};

}  // namespace App::Runtime::Battle

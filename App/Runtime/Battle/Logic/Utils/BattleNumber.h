#pragma once
#include <cstdint>

#include "Vell/Math/FixedPoint.h"

namespace App::Runtime::Battle {

// The one way design-data numbers become battle numbers (see the README):
// a table float is truncated toward zero as the exact float times 2^32, and
// milliseconds become seconds by the fixed-point division rule (nearest,
// halves away from zero), computed in 128 bits so no millisecond count wraps.
class BattleNumber {
public:
    static Vell::FP FromTableFloat(float v) { return Vell::FP::FromFloat(v); }
    static Vell::FP FromTableDouble(double v) { return Vell::FP::FromDouble(v); }
    static Vell::FP MsToSeconds(std::int64_t ms);
    // Whole seconds of a fixed-point time as milliseconds, truncated toward zero.
    static std::int64_t SecondsToMs(Vell::FP seconds);
};

}  // namespace App::Runtime::Battle

#include "App/Runtime/Battle/Logic/Role/RoleMove.h"

#include "Vell/Math/FixedMath.h"

namespace App::Runtime::Battle {

using Vell::FP;

FP RoleMove::RepelGravity() {
    return FP::FromFloat(5000.0f);
}

FP RoleMove::KnockUpTotalTime(FP time, FP height) {
    if (height <= FP::Zero) return time;
    const FP g = RepelGravity();
    const FP half = time / FP(2);
    return half + Vell::FixedMath::Sqrt(half * half + FP(2) * height / g);
}

FP RoleMove::KnockUpHeight(FP initHeight, FP speedZ, FP t) {
    const FP h = initHeight + speedZ * t - RepelGravity() * t * t / FP(2);
    return h < FP::Zero ? FP::Zero : h;
}

}  // namespace App::Runtime::Battle

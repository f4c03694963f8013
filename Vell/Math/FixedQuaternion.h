#pragma once
#include "Vell/Math/FixedVector.h"

namespace Vell {

// A fixed-point rotation. Euler angles follow the engine's order: roll about z,
// then pitch about x, then yaw about y (q = yaw * pitch * roll).
struct TSQuaternion {
    FP x, y, z, w = FP::One;

    static const TSQuaternion identity;

    // Angles in degrees.
    static TSQuaternion Euler(FP xDeg, FP yDeg, FP zDeg);
    static TSQuaternion AngleAxis(FP degrees, const TSVector& axis);

    friend TSQuaternion operator*(const TSQuaternion& a, const TSQuaternion& b);
    friend TSVector operator*(const TSQuaternion& q, const TSVector& v);
    friend constexpr bool operator==(const TSQuaternion& a, const TSQuaternion& b) = default;
};

inline constexpr TSQuaternion TSQuaternion::identity{FP::Zero, FP::Zero, FP::Zero, FP::One};

}  // namespace Vell

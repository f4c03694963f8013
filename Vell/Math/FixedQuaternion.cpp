/*
 * Composes rotations, applies them to vectors and builds them from angles in degrees; Euler
 * multiplies three AngleAxis results. Nothing renormalises a product, and rotating a vector
 * assumes a unit quaternion.
 */
#include "Vell/Math/FixedQuaternion.h"

namespace Vell {

TSQuaternion operator*(const TSQuaternion& a, const TSQuaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

TSVector operator*(const TSQuaternion& q, const TSVector& v) {
    // v' = v + 2w (u x v) + 2 u x (u x v), u = (x, y, z)
    const TSVector u{q.x, q.y, q.z};
    // The doubled cross product serves both terms, saving a third one.
    const TSVector t = TSVector::Cross(u, v) * FP(2);
    return v + t * q.w + TSVector::Cross(u, t);
}

TSQuaternion TSQuaternion::AngleAxis(FP degrees, const TSVector& axis) {
    const FP half = degrees * FP::Deg2Rad / FP(2);
    // A zero axis stays zero, leaving only w = cos(half).
    const TSVector n = axis.normalized();
    const FP s = FixedMath::Sin(half);
    return {n.x * s, n.y * s, n.z * s, FixedMath::Cos(half)};
}

TSQuaternion TSQuaternion::Euler(FP xDeg, FP yDeg, FP zDeg) {
    const TSQuaternion roll = AngleAxis(zDeg, TSVector::forward);
    const TSQuaternion pitch = AngleAxis(xDeg, TSVector::right);
    const TSQuaternion yaw = AngleAxis(yDeg, TSVector::up);
    // The rightmost factor acts on a vector first.
    return yaw * pitch * roll;
}

}  // namespace Vell

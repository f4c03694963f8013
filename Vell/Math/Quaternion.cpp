/*
 * Builds rotations from angles, axes and directions, reads them back as Euler angles, and blends
 * between them. Most builders end in Normalize, since the vector product and the angle formulas
 * assume unit length. A quaternion and its negation are the same rotation, so Angle ignores the
 * sign and the blends flip one input to take the shorter arc. Degenerate directions have branches
 * of their own.
 */
#include "Vell/Math/Quaternion.h"

#include <cmath>

namespace Vell {
namespace {

// Wraps degrees into [0, 360): -30 becomes 330, and 725 becomes 5.
float NormalizeAngle(float deg) {
    float a = std::fmod(deg, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // fmod of a tiny negative value rounds to 360 after the add.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

}  // namespace

// An axis that normalises to zero gives identity. Half the angle goes in because the product
// applies the quaternion twice: 90 degrees about y is (0, 0.7071, 0, 0.7071).
Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    const float half = angleDeg * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const float hx = xDeg * Mathf::Deg2Rad * 0.5f;
    const float hy = yDeg * Mathf::Deg2Rad * 0.5f;
    const float hz = zDeg * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    // The rightmost factor acts first. eulerAngles inverts exactly this order, so a change here
    // needs one there.
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = Normalize(*this);
    // Entry of the rotation matrix equal to minus the sine of the x angle. Near 1 or -1 the y and
    // z turns share an axis, and the general formulas would feed atan2 two values close to zero.
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float ex;
    float ey;
    float ez;
    if (std::fabs(m12) < 0.9999999f) {
        ex = std::asin(-m12);
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        // Looking straight up or down: z folds into y.
        ex = m12 < 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0.0f;
    }
    return {NormalizeAngle(ex * Mathf::Rad2Deg), NormalizeAngle(ey * Mathf::Rad2Deg),
            NormalizeAngle(ez * Mathf::Rad2Deg)};
}

// Rotates p through the matrix form of the quaternion, which must have unit length, as nothing
// here normalises it.
Vector3 Quaternion::operator*(Vector3 p) const {
    const float x2 = x * 2.0f;
    const float y2 = y * 2.0f;
    const float z2 = z * 2.0f;
    const float xx = x * x2;
    const float yy = y * y2;
    const float zz = z * z2;
    const float xy = x * y2;
    const float xz = x * z2;
    const float yz = y * z2;
    const float wx = w * x2;
    const float wy = w * y2;
    const float wz = w * z2;
    return {(1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
            (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
            (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z};
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float m = std::sqrt(Dot(q, q));
    // Only a length of zero is below the smallest positive float, so this guards the division
    // alone; short quaternions are still scaled up.
    if (m < Mathf::Epsilon) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The cap keeps rounding from pushing the value outside the domain of acos. A dot of 0.7071
    // gives 45 degrees, doubled to 90.
    const float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Up parallel to forward: any right vector perpendicular to forward will do.
        r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::right(), f);
    }
    // The cross product is shorter than 1 unless up is a unit vector at right angles to forward.
    // With r made unit length, u needs no normalising.
    r.Normalize();
    const Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f to a quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    // Each branch divides by four times a component that is large in its case, so s stays well
    // away from zero. Forward (0, 0, 1) with up (0, 1, 0) gives trace 3, s = 4 and w = 1.
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Normalize(q);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    const float dot = Vector3::Dot(a, b);
    // For opposite vectors both the cross product and 1 + dot shrink to nothing, so a half turn
    // about some perpendicular axis is used. The second cross product covers a lying along the x
    // axis.
    if (dot < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-12f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // Normalising the cross product with 1 + dot yields the half angle without trigonometry: x to
    // y gives (0, 0, 1, 1), a 90 degree turn about z.
    return Normalize({c.x, c.y, c.z, 1.0f + dot});
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float dot = Dot(a, b);
    if (dot < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Close rotations make the sine a tiny divisor, and a normalised straight blend is nearly the
    // same there.
    if (dot > 0.9995f) return LerpUnclamped(a, b, t);
    const float theta = std::acos(Mathf::Min(dot, 1.0f));
    const float s = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize(
        {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// With 90 degrees between them and a limit of 30, t is 1/3. Equal rotations return at once, which
// also avoids dividing by zero. A negative limit turns away from `to`.
Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace Vell

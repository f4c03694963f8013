/*
 * Gives 3D points and directions as a value type, with the same tolerances and zero-length guards
 * as Vector2, and adds cross products, projection and angles signed about an axis. Conversion to
 * and from Vector2 is implicit in both directions, so a 3D value passed through a 2D function
 * silently loses its z. The static functions take copies and return new vectors; the member
 * Normalize, Set and the compound operators change the object.
 */
#pragma once
#include <cmath>

#include "Vell/Math/Mathf.h"
#include "Vell/Math/Vector2.h"

namespace Vell {

struct Vector3 {
    static constexpr float kEpsilon = 1e-5f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Left implicit so 2D results can be used where a Vector3 is expected; z becomes 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 normalized() const { return Normalize(*this); }
    // The member overload writes back what the static one returns, so both share one rule for tiny
    // vectors.
    void Normalize() { *this = Normalize(*this); }
    void Set(float nx, float ny, float nz) {
        x = nx;
        y = ny;
        z = nz;
    }

    // A length of kEpsilon or less yields zero rather than a huge or NaN result, so callers may
    // get a vector that is not of unit length.
    static Vector3 Normalize(Vector3 v) {
        const float m = v.magnitude();
        return m > kEpsilon ? v / m : zero();
    }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments matters: right cross up gives forward (0, 0, 1), and swapping
    // them gives back (0, 0, -1). Parallel vectors give zero.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const Vector3 d = target - current;
        const float sq = d.sqrMagnitude();
        // Snaps when the target is within reach, which also keeps dist from being zero below. A
        // negative step skips the snap and moves away from the target.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta))
            return target;
        const float dist = std::sqrt(sq);
        return {current.x + d.x / dist * maxDistanceDelta, current.y + d.y / dist * maxDistanceDelta,
                current.z + d.z / dist * maxDistanceDelta};
    }
    // Returns the part of v that lies along onNormal. Dividing by the squared length means
    // onNormal need not be normalised: (3, 4, 0) onto (2, 0, 0) has dot 6 and sq 4, so x is 2 * 6
    // / 4 = 3.
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        const float sq = Dot(onNormal, onNormal);
        // A near-zero direction has nothing to project on, and dividing by sq would blow up.
        if (sq < Mathf::Epsilon) return zero();
        const float dot = Dot(v, onNormal);
        return {onNormal.x * dot / sq, onNormal.y * dot / sq, onNormal.z * dot / sq};
    }
    // Removes the part along the normal, so (3, 4, 0) with normal (0, 1, 0) leaves (3, 0, 0). For
    // a near-zero normal Project returns zero and v comes back whole.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    static float Angle(Vector3 from, Vector3 to) {
        // One square root of the product stands for the product of both lengths. When it is tiny
        // the angle is undefined and 0 is returned.
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        // Keeps rounding from taking the ratio outside the domain of acos, which would give NaN.
        const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    // The size comes from Angle and the sign from whether the cross product points along axis.
    // Right to up is +90 about forward and -90 about back. The axis only picks the side; the angle
    // is not measured in the plane across it.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        const Vector3 c = Cross(from, to);
        return Angle(from, to) * Mathf::Sign(Dot(axis, c));
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        const float sq = v.sqrMagnitude();
        if (sq > maxLength * maxLength) {
            const float m = std::sqrt(sq);
            return {v.x / m * maxLength, v.y / m * maxLength, v.z / m * maxLength};
        }
        return v;
    }

    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float d) const { return {x * d, y * d, z * d}; }
    Vector3 operator/(float d) const { return {x / d, y / d, z / d}; }
    friend Vector3 operator*(float d, Vector3 v) { return {v.x * d, v.y * d, v.z * d}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }
    // Approximate, as the engine compares vectors.
    bool operator==(Vector3 o) const {
        const float dx = x - o.x;
        const float dy = y - o.y;
        const float dz = z - o.z;
        return dx * dx + dy * dy + dz * dz < kEpsilon * kEpsilon;
    }
    bool operator!=(Vector3 o) const { return !(*this == o); }
};

// Defined here because it reads the fields of a complete Vector3; inline lets many source files
// include it without duplicate definitions.
inline Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

}  // namespace Vell

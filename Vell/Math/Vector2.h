/*
 * Gives 2D points and directions as a plain value type whose arithmetic returns new vectors, while
 * Normalize, Set and the compound operators change the object itself. Lengths feed normalising,
 * clamping and moving, each of which guards against dividing by a zero length. Angles are in
 * degrees.
 */
#pragma once
#include <cmath>

#include "Vell/Math/Mathf.h"

namespace Vell {

// A forward declaration is enough here because Vector3.h includes this header. Code that uses the
// converting constructor must include Vector3.h, where its body stands.
struct Vector3;

struct Vector2 {
    static constexpr float kEpsilon = 1e-5f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z, as the engine's implicit conversion does.
    Vector2(const Vector3& v);

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    Vector2 normalized() const {
        Vector2 v = *this;
        v.Normalize();
        return v;
    }
    // Divides by the length, so (3, 4) becomes (0.6, 0.8). A vector no longer than kEpsilon
    // becomes zero, since its direction would be mostly rounding noise.
    void Normalize() {
        const float m = magnitude();
        *this = m > kEpsilon ? Vector2(x / m, y / m) : zero();
    }
    void Set(float nx, float ny) {
        x = nx;
        y = ny;
    }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // Limits t so the result stays between a and b; LerpUnclamped is the same formula without
        // this step and extrapolates.
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Steps along the line to the target without overshooting: from (0, 0) to (3, 4) with a step
    // of 2 the distance is 5 and the result (1.2, 1.6). A negative step moves away from the
    // target.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const float dx = target.x - current.x;
        const float dy = target.y - current.y;
        const float sq = dx * dx + dy * dy;
        // The zero test keeps the division by d below from being 0 / 0. The sign test is needed
        // because squaring would make a negative step look like a positive one and snap to the
        // target.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta))
            return target;
        const float d = std::sqrt(sq);
        return {current.x + dx / d * maxDistanceDelta, current.y + dy / d * maxDistanceDelta};
    }
    // Unsigned angle in degrees.
    static float Angle(Vector2 from, Vector2 to) {
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        // Rounding can push the ratio slightly past 1 for parallel vectors, and acos would then
        // return NaN.
        const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The 2D cross product tells the turning side: from right to up it is 1, giving +90, and
        // from up to right it is -1, giving -90. Counterclockwise is positive with y up.
        const float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
        return Angle(from, to) * sign;
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        // Comparing squares spares the square root for vectors within the limit, which come back
        // unchanged. (6, 8) limited to 5 becomes (3, 4).
        const float sq = v.sqrMagnitude();
        if (sq > maxLength * maxLength) {
            const float m = std::sqrt(sq);
            return {v.x / m * maxLength, v.y / m * maxLength};
        }
        return v;
    }

    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(Vector2 o) const { return {x * o.x, y * o.y}; }
    Vector2 operator/(Vector2 o) const { return {x / o.x, y / o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float d) const { return {x * d, y * d}; }
    Vector2 operator/(float d) const { return {x / d, y / d}; }
    friend Vector2 operator*(float d, Vector2 v) { return {v.x * d, v.y * d}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }
    // Approximate, as the engine compares vectors.
    bool operator==(Vector2 o) const {
        const float dx = x - o.x;
        const float dy = y - o.y;
        return dx * dx + dy * dy < kEpsilon * kEpsilon;
    }
    bool operator!=(Vector2 o) const { return !(*this == o); }
};

}  // namespace Vell

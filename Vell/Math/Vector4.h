/*
 * Gives four-component vectors in which w counts like any other component: it takes part in
 * lengths, dot products, blending and equality. Smaller vectors widen implicitly with the added
 * components set to 0, while narrowing to Vector3 has to be asked for.
 */
#pragma once
#include <cmath>

#include "Vell/Math/Vector3.h"

namespace Vell {

struct Vector4 {
    static constexpr float kEpsilon = 1e-5f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
    // w is 0, not 1, so code that needs a homogeneous point must set w itself.
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    float sqrMagnitude() const { return Dot(*this, *this); }
    float magnitude() const { return std::sqrt(Dot(*this, *this)); }
    Vector4 normalized() const {
        // The length includes w: (0, 3, 0, 4) has length 5 and becomes (0, 0.6, 0, 0.8). Lengths
        // up to kEpsilon give zero.
        const float m = magnitude();
        return m > kEpsilon ? *this / m : zero();
    }
    // Drops w without dividing by it. Being explicit, it keeps w from being lost in an ordinary
    // call.
    explicit operator Vector3() const { return {x, y, z}; }

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }

    Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    Vector4 operator-() const { return {-x, -y, -z, -w}; }
    Vector4 operator*(float d) const { return {x * d, y * d, z * d, w * d}; }
    Vector4 operator/(float d) const { return {x / d, y / d, z / d, w / d}; }
    friend Vector4 operator*(float d, Vector4 v) { return v * d; }
    // Tolerant like the smaller vectors; a difference in w alone is enough to make two values
    // unequal.
    bool operator==(Vector4 o) const { return (*this - o).sqrMagnitude() < kEpsilon * kEpsilon; }
    bool operator!=(Vector4 o) const { return !(*this == o); }
};

}  // namespace Vell

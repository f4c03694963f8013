#pragma once
#include "Vell/Math/Vector3.h"

namespace Vell {

// Rotation as the engine keeps it. Euler angles are degrees, applied about z,
// then x, then y; eulerAngles reads them back in [0, 360).
struct Quaternion {
    static constexpr float kEpsilon = 1e-6f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    // Identity for a zero forward, as the engine does.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static Quaternion Normalize(Quaternion q);
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Degrees between two rotations; 0 when they are equal within kEpsilon.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 deg) { *this = Euler(deg); }
    Quaternion normalized() const { return Normalize(*this); }

    Quaternion operator*(Quaternion r) const {
        return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y + y * r.w + z * r.x - x * r.z,
                w * r.z + z * r.w + x * r.y - y * r.x, w * r.w - x * r.x - y * r.y - z * r.z};
    }
    Vector3 operator*(Vector3 p) const;
    bool operator==(Quaternion o) const { return Dot(*this, o) > 1.0f - kEpsilon; }
    bool operator!=(Quaternion o) const { return !(*this == o); }
};

}  // namespace Vell

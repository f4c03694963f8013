/*
 * Gives battle logic tolerant comparisons on fixed-point numbers, floats and vectors, and declares
 * the conversions, rotations and hit-area tests that go with them. The inline comparisons rest on
 * a small base: IsEqual subtracts and asks IsZero, IsLess and IsGreater ask IsEqual first, and the
 * vector forms work axis by axis or on a length. Fixed-point and float overloads share names but
 * not tolerances, so the argument type picks the band. Nothing here holds mutable state, so calls
 * need no setup or order.
 */
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Utils/Const.h"
#include "Vell/Math/FixedVector.h"
#include "Vell/Math/Vector2.h"
#include "Vell/Math/Vector3.h"

namespace App::Runtime::Battle {

using Vell::TSVector;
using Vell::TSVector2;

// Epsilon comparisons and the battle's geometry. Angles are in degrees; a
// positive angle turns from +y towards +x.
class MathUtil {
public:
    static constexpr FP MagnThreshold = FP::FromRaw(FP::Raw{10000} << 32);

    // Both bounds are strict, so a value of exactly Epsilon already counts as non-zero.
    static bool IsZero(FP v) { return -FP::Epsilon < v && v < FP::Epsilon; }
    static bool IsEqual(FP a, FP b) { return IsZero(a - b); }
    static bool IsLess(FP a, FP b) { return !IsEqual(a, b) && a < b; }
    static bool IsGreater(FP a, FP b) { return !IsEqual(a, b) && a > b; }
    static bool IsGreaterEqual(FP a, FP b) { return IsEqual(a, b) || a > b; }
    static bool IsLTZero(FP v) { return !IsZero(v) && v < FP::Zero; }
    static bool IsGTZero(FP v) { return !IsZero(v) && v > FP::Zero; }
    // The exact opposite of IsGTZero: a tiny positive value inside the band passes here and fails
    // there. Inside the band IsLEZero and IsGEZero are both true.
    static bool IsLEZero(FP v) { return v <= FP::Zero || IsZero(v); }
    static bool IsGEZero(FP v) { return v >= FP::Zero || IsZero(v); }
    static bool IsNear(FP a, FP b);
    static bool FGreat(FP a, FP b) { return a > b; }

    // Presentation overloads.
    static bool IsZero(float f) { return -0.001f < f && f < 0.001f; }
    static bool IsLEZero(float f) { return f <= 0.0f || (f < 0.001f && f > -0.001f); }
    // Closeness does not chain: 0 equals 0.0008 and 0.0008 equals 0.0016, yet 0 and 0.0016 are not
    // equal, so this cannot serve to group or key values.
    static bool IsEqual(float a, float b) { return IsZero(a - b); }
    static bool IsEqual(Vell::Vector2 a, Vell::Vector2 b) { return IsEqual(a.x, b.x) && IsEqual(a.y, b.y); }
    static bool IsEqual(Vell::Vector3 a, Vell::Vector3 b) {
        return IsEqual(a.x, b.x) && IsEqual(a.y, b.y) && IsEqual(a.z, b.z);
    }
    // Measures length, while IsEqual checks each axis: (0.0008, 0.0008, 0) equals the zero vector
    // there, but its length of about 0.00113 makes it non-zero here.
    static bool IsZero(Vell::Vector3 v) { return v.magnitude() < 0.001f; }
    static bool IsNear(float a, float b) { return -0.05f < a - b && a - b < 0.05f; }
    static bool IsNearPoint(Vell::Vector2 a, Vell::Vector2 b) { return IsNear(a.x, b.x) && IsNear(a.y, b.y); }
    static bool FGreat(float a, float b);

    static bool IsZero(const TSVector& v) { return IsZero(v.magnitude()); }
    static bool IsEqual(const TSVector& a, const TSVector& b) {
        return IsEqual(a.x, b.x) && IsEqual(a.y, b.y) && IsEqual(a.z, b.z);
    }
    static bool IsNearPoint(const TSVector& a, const TSVector& b) {
        return IsNear(a.x, b.x) && IsNear(a.y, b.y) && IsNear(a.z, b.z);
    }
    // Exact (128-bit) so far-apart positions keep their orientation.
    static bool IsSameOrient(const TSVector& a, const TSVector& b);
    static FP GetVectorDot(const TSVector& a, const TSVector& b) { return TSVector::Dot(a, b); }
    static FP TSMagnitude(const TSVector& v, FP threshold);
    static bool IsGreater(const TSVector& v, FP radius);
    // The ground point lies inside the circle, as a round area's hit test decides it.
    static bool WithinRadius(const TSVector& offset, FP radius);
    // Inline: every arcing missile step turns its face twice.
    static TSVector TSNormalized(const TSVector& v) {
        // Large vectors are scaled down first so that the squares summed for the length stay
        // within fixed-point range; dividing by a positive number keeps the direction. (30000,
        // 40000, 0) becomes (3, 4, 0) and then (0.6, 0.8, 0).
        const FP cap(10000);
        if (FP::Abs(v.x) > cap || FP::Abs(v.y) > cap || FP::Abs(v.z) > cap) return (v / cap).normalized();
        return v.normalized();
    }
    static TSVector BuildTSVector(int x, int y, int z) { return {x, y, z}; }
    static TSVector GetTSVector(FP x, FP y, FP z) { return {x, y, z}; }
    static TSVector ListToTSVector(std::span<const std::int32_t> posList);
    static Vell::Vector3 ListToVector(std::span<const std::int32_t> posList);
    static Vell::Vector3 ListToVector(std::span<const float> posList);
    // A call that mixes 32-bit and 64-bit arguments is ambiguous between the overloads and does
    // not compile; widen the smaller one.
    static std::int32_t Min(std::int32_t a, std::int32_t b) { return a < b ? a : b; }
    static std::int32_t Max(std::int32_t a, std::int32_t b) { return a > b ? a : b; }
    static std::int64_t Min(std::int64_t a, std::int64_t b) { return a < b ? a : b; }
    static std::int64_t Max(std::int64_t a, std::int64_t b) { return a > b ? a : b; }

    static FP VectorToAngle(const TSVector& from, const TSVector& to);
    static float VectorToAngle(Vell::Vector2 from, Vell::Vector2 to);
    static TSVector Vector3Angle(const TSVector& direction);
    static TSVector RotateAngle(const TSVector& localPos, FP eAngle);
    static TSVector2 RotateAngle(const TSVector2& localPos, FP eAngle);
    static Vell::Vector2 RotateAngle(Vell::Vector2 localPos, float eAngle);
    static TSVector RotateAngleX(const TSVector& localPos, FP eAngle);
    static TSVector RotateAngleY(const TSVector& localPos, FP eAngle);
    static TSVector RotatePosition(const TSVector& offsetPos, const TSVector& faceDir);
    static Vell::Vector3 RotatePosition(Vell::Vector3 offsetPos, Vell::Vector3 faceDir);
    static Vell::Vector2 Deflection(Vell::Vector2 casterOri, float angle) {
        return RotateAngle(casterOri, angle);
    }

    static FP PointToLineDist(const TSVector& pos, const TSVector& lineP1, const TSVector& lineP2);
    static bool PointBeforeFinal(const TSVector& pos, const TSVector& fromPos, const TSVector& toPos);
    static bool IsWithin(const TSVector& pos, const TSVector& left, const TSVector& right);
    static bool PointInRectangle(const TSVector& relativePoint, const TSVector& rectDir, EPivotType pivot,
                                 FP recLength, FP recHeight);
    static bool PointInFanShape(const TSVector& direction, FP range, FP fanShapeAngle,
                                const TSVector& orientation);
    // The 3 is not enforced: the parameter is a plain pointer, so the caller must see to the
    // array's length.
    static bool HitTest(const TSVector& offset, const TSVector& faceDir, cfg::EShape shape, const FP param[3],
                        EPivotType pivotType);
};

}  // namespace App::Runtime::Battle

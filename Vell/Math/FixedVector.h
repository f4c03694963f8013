/*
 * Defines fixed-point vectors of three and two components for code that does its geometry in FP
 * instead of float. Arithmetic works component by component and returns new values, and the
 * compound operators of TSVector route through the binary ones. Angle rests on normalised vectors
 * and a dot product, Distance on a subtraction followed by magnitude. The named constants are
 * declared inside the types but defined at the end, once both types are complete.
 */
#pragma once
#include <string>

#include "Vell/Math/FixedMath.h"
#include "Vell/Math/FixedPoint.h"

namespace Vell {

// A fixed-point 3-vector. Lengths are computed from exact 128-bit sums of
// squares, so they never wrap for any coordinates the battle can reach.
struct TSVector {
    FP x, y, z;

    constexpr TSVector() = default;
    constexpr TSVector(FP x_, FP y_, FP z_) : x(x_), y(y_), z(z_) {}
    // Builds each component from a whole number, which is the constructor the constants below use
    // with their plain integer literals.
    constexpr TSVector(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}

    static const TSVector zero, one, up, down, right, left, forward, back;

    friend constexpr TSVector operator+(const TSVector& a, const TSVector& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr TSVector operator-(const TSVector& a, const TSVector& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    constexpr TSVector operator-() const { return {-x, -y, -z}; }
    friend constexpr TSVector operator*(const TSVector& a, FP s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr TSVector operator*(FP s, const TSVector& a) { return a * s; }
    friend TSVector operator/(const TSVector& a, FP s) { return {a.x / s, a.y / s, a.z / s}; }
    // The right side is finished as a temporary before the assignment, so `v += v` reads the old
    // components throughout and doubles v.
    TSVector& operator+=(const TSVector& o) { return *this = *this + o; }
    TSVector& operator-=(const TSVector& o) { return *this = *this - o; }
    TSVector& operator*=(FP s) { return *this = *this * s; }
    // Compares the components with FP's own equality and adds no tolerance.
    friend constexpr bool operator==(const TSVector& a, const TSVector& b) = default;

    // Multiplies and adds in FP, term by term, while the lengths have a computation of their own.
    // Dot(a, a) is therefore not a substitute for sqrMagnitude where large coordinates matter.
    static FP Dot(const TSVector& a, const TSVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the operands sets the sign: right cross up is (0, 0, 1), which is forward, and
    // up cross right is back.
    static TSVector Cross(const TSVector& a, const TSVector& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Saturates at FP::MaxValue instead of wrapping.
    FP sqrMagnitude() const;
    FP magnitude() const;
    // `magnitude() < r`, decided on the squares: the floor of a root is below
    // a whole number exactly when the square is below its square.
    bool MagnitudeBelow(FP r) const;
    // The zero vector stays zero.
    TSVector normalized() const;
    // Degrees, 0 to 180: the arc cosine of the dot product of the normalised vectors.
    static FP Angle(const TSVector& a, const TSVector& b);
    // The difference is taken in FP first, so it must itself fit the range of FP before its length
    // is computed.
    static FP Distance(const TSVector& a, const TSVector& b) { return (a - b).magnitude(); }
    // t is not clamped: from x = 0 to x = 10, a t of 2 gives 20.
    static TSVector Lerp(const TSVector& a, const TSVector& b, FP t) { return a + (b - a) * t; }

    std::string ToString() const;
};

// Two-component counterpart with no compound assignment, Lerp, Distance or MagnitudeBelow, so
// callers write `v = v + o`. Neither type converts to the other.
struct TSVector2 {
    FP x, y;

    constexpr TSVector2() = default;
    constexpr TSVector2(FP x_, FP y_) : x(x_), y(y_) {}
    constexpr TSVector2(int x_, int y_) : x(x_), y(y_) {}

    static const TSVector2 zero, one, up, right;

    friend constexpr TSVector2 operator+(const TSVector2& a, const TSVector2& b) {
        return {a.x + b.x, a.y + b.y};
    }
    friend constexpr TSVector2 operator-(const TSVector2& a, const TSVector2& b) {
        return {a.x - b.x, a.y - b.y};
    }
    constexpr TSVector2 operator-() const { return {-x, -y}; }
    friend constexpr TSVector2 operator*(const TSVector2& a, FP s) { return {a.x * s, a.y * s}; }
    friend constexpr TSVector2 operator*(FP s, const TSVector2& a) { return a * s; }
    friend TSVector2 operator/(const TSVector2& a, FP s) { return {a.x / s, a.y / s}; }
    friend constexpr bool operator==(const TSVector2& a, const TSVector2& b) = default;

    static FP Dot(const TSVector2& a, const TSVector2& b) { return a.x * b.x + a.y * b.y; }
    FP sqrMagnitude() const;
    FP magnitude() const;
    TSVector2 normalized() const;
    static FP Angle(const TSVector2& a, const TSVector2& b);

    std::string ToString() const;
};

// A class cannot hold a constexpr static member of its own, still incomplete type, hence the
// definitions out here. `inline` lets every includer share one object, and `constexpr` has the
// values ready before any dynamic initialiser runs.
inline constexpr TSVector TSVector::zero{0, 0, 0};
inline constexpr TSVector TSVector::one{1, 1, 1};
inline constexpr TSVector TSVector::up{0, 1, 0};
inline constexpr TSVector TSVector::down{0, -1, 0};
inline constexpr TSVector TSVector::right{1, 0, 0};
inline constexpr TSVector TSVector::left{-1, 0, 0};
inline constexpr TSVector TSVector::forward{0, 0, 1};
inline constexpr TSVector TSVector::back{0, 0, -1};
inline constexpr TSVector2 TSVector2::zero{0, 0};
inline constexpr TSVector2 TSVector2::one{1, 1};
inline constexpr TSVector2 TSVector2::up{0, 1};
inline constexpr TSVector2 TSVector2::right{1, 0};

}  // namespace Vell

/*
 * Holds colors as floats and as bytes, with implicit conversions in both directions. Float
 * arithmetic works on each channel, alpha included, and does not clamp, so intermediate results
 * may leave [0, 1] until they are converted to bytes.
 */
#pragma once
#include <cstdint>

#include "Vell/Math/Mathf.h"

namespace Vell {

struct Color32;

// Linear RGBA in [0, 1] floats.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    // Alpha defaults to opaque here, whereas a default-constructed color is fully transparent.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    Color(Color32 c);

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }

    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // A t outside [0, 1] extrapolates: from 0.2 to 0.6 with t = 2 gives 1.0.
    static Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color operator*(float d) const { return {r * d, g * d, b * d, a * d}; }
    Color operator/(float d) const { return {r / d, g / d, b / d, a / d}; }
    // Approximate, within the vectors' tolerance.
    bool operator==(Color o) const {
        // Compares the squared distance, so the tolerance is about 0.00001 overall. Being
        // approximate, equality is not transitive, and a NaN channel makes a color unequal even to
        // itself.
        const float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
        return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
    }
    bool operator!=(Color o) const { return !(*this == o); }
};

// 8-bit RGBA.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Clamped to [0, 1], scaled by 255 and rounded to the nearest even.
    Color32(Color c) : r(Channel(c.r)), g(Channel(c.g)), b(Channel(c.b)), a(Channel(c.a)) {}

    // Exact, unlike the comparison of float colors.
    bool operator==(const Color32&) const = default;

private:
    static std::uint8_t Channel(float v) {
        // Clamping first keeps the rounded value within a byte. An input of 0.5 scales to 127.5
        // and rounds to 128.
        return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(v) * 255.0f));
    }
};

// Defined down here because it reads Color32's members, which need the complete type. A byte
// converted to float and back returns unchanged, as the float error is far below half a step.
inline Color::Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

}  // namespace Vell

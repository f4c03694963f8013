/*
 * Small pure arithmetic helpers for interpolation, negation, complements and mapping between
 * ranges. Only the complement checks its range and throws; interpolation and mapping extrapolate
 * beyond their ends.
 */
#pragma once
#include <cstdint>

#include "Vell/Core/Exception.h"

namespace Oru::Core::Extensions::MathExtension {

// Not clamped: from 10 to 20, a perc of 0.5 gives 15 and 1.5 gives 25.
inline double Lerp(double start, double target, float perc) {
    return (target - start) * static_cast<double>(perc) + start;
}

// Wraps for the smallest int, as the platform's unchecked negation does.
inline int Inverse(int value) {
    return static_cast<int>(0u - static_cast<std::uint32_t>(value));
}
inline double Inverse(double value) {
    return -value;
}
inline float Inverse(float value) {
    return -value;
}

template <class F>
F ComplementOf(F value) {
    // Both ends are accepted, so 0 gives 1 and 1 gives 0.
    if (value < F(0) || value > F(1))
        throw Vell::ArgumentOutOfRangeError("Expects value between in range 0 to 1.", "value");
    return F(1) - value;
}
inline float Complement(float value) {
    return ComplementOf(value);
}
inline double Complement(double value) {
    return ComplementOf(value);
}

// Inclusive at both ends; when min exceeds max nothing is in range, which HasIndex uses for empty
// lists.
inline bool InRange(int value, int min, int max) {
    return min <= value && value <= max;
}

// min and max must differ, as their distance is the divisor. In 0 to 10, 5 gives 0.5 and 15 gives
// 1.5.
inline float Normalize(float value, float min, float max) {
    return (value - min) / (max - min);
}

// Mapping 5 from 0..10 to 100..200 computes 5 * 10 + 100 = 150. A reversed target range works too.
inline float Map(float value, float min, float max, float targetMin, float targetMax) {
    return (value - min) * ((targetMax - targetMin) / (max - min)) + targetMin;
}

}  // namespace Oru::Core::Extensions::MathExtension

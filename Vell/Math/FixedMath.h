#pragma once
#include "Vell/Math/FixedPoint.h"

namespace Vell {

// Deterministic elementary functions on FP: integer arithmetic only, no libm,
// so every build and every machine computes the same bits.
struct FixedMath {
    // Floor of the exact square root; a negative argument gives 0.
    static FP Sqrt(FP v);
    // Radians in; the reduction uses a 62-bit pi, results are within a few raw steps.
    static FP Sin(FP radians);
    static FP Cos(FP radians);
    // Arguments outside [-1, 1] are clamped; the result is in radians, [0, Pi].
    static FP Acos(FP v);
    static FP Asin(FP v);
    // Integer exponents are exact repeated products; others go through
    // exp2(e * log2(b)) and need a positive base (a non-positive base gives 0).
    static FP Pow(FP base, FP exponent);

    // The floor square root of a 128-bit value.
    static UInt128 ISqrt(UInt128 v);
};

}  // namespace Vell

#pragma once
#include <cmath>
#include <cstdint>

#include "Vell/Math/FixedPoint.h"

namespace Vell {

// Deterministic elementary functions on FP: integer arithmetic only, no libm,
// so every build and every machine computes the same bits. Where a double
// estimate speeds a function up, exact integer checks settle the result, so
// the bits do not depend on the estimate.
struct FixedMath {
    // Floor of the exact square root; a negative argument gives 0.
    static FP Sqrt(FP v) {
        const FP::Raw raw = v.RawValue();
        if (raw <= 0) return FP::Zero;
        // The argument scaled by 2^32 is below 2^95: one rounding, and the
        // root's estimate is within one step of its floor.
        const double d = static_cast<double>(raw) * 4294967296.0;
        const auto r = static_cast<std::uint64_t>(static_cast<std::int64_t>(std::sqrt(d)));
        const auto lo = static_cast<std::uint64_t>(raw) << 32;
        if (__builtin_expect(!IsFloorRoot(r, lo), 0)) {
            return FP::FromRaw(static_cast<FP::Raw>(SettleRoot(r, static_cast<UInt128>(raw) << 32)));
        }
        return FP::FromRaw(static_cast<FP::Raw>(r));
    }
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
    static UInt128 ISqrt(UInt128 v) {
        const auto hi = static_cast<std::uint64_t>(v >> 64);
        if (hi >= (std::uint64_t{1} << 36)) return ISqrtWide(v);
        // Below 2^100 the estimate (two roundings and the root's) is within
        // one step of the floor; the halved low word keeps to the signed
        // conversion, which is one instruction.
        const auto lo = static_cast<std::uint64_t>(v);
        const double d = static_cast<double>(static_cast<std::int64_t>(hi)) * 18446744073709551616.0 +
                         static_cast<double>(static_cast<std::int64_t>(lo >> 1)) * 2.0;
        const auto r = static_cast<std::uint64_t>(static_cast<std::int64_t>(std::sqrt(d)));
        if (__builtin_expect(!IsFloorRoot(r, lo), 0)) return SettleRoot(r, v);
        return r;
    }

private:
    // For an estimate r within one step of the floor root of v (< 2^100),
    // whether it is the floor: v - r^2 is then 0 to 2r, while a step either
    // side leaves it negative or above 2r, all below 2^52 in magnitude, so
    // the low 64 bits of v tell.
    static constexpr bool IsFloorRoot(std::uint64_t r, std::uint64_t vLow) { return vLow - r * r <= 2 * r; }
    // From an estimate within one step of the floor root of v (< 2^100) to the floor itself.
    static std::uint64_t SettleRoot(std::uint64_t r, UInt128 v) {
        const UInt128 sq = static_cast<UInt128>(r) * r;
        // Branch-free: the side the estimate errs on follows no pattern.
        return r - (sq > v ? 1 : 0) + (sq + 2 * static_cast<UInt128>(r) + 1 <= v ? 1 : 0);
    }
    static UInt128 ISqrtWide(UInt128 v);
};

}  // namespace Vell

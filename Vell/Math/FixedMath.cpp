#include "Vell/Math/FixedMath.h"

#include <cmath>
#include <cstdint>

namespace Vell {
namespace {

// Internal arithmetic runs in Q2.62 so that the few roundings of a series stay
// far below one raw step of the Q32 result.
using I128 = Int128;
using U128 = UInt128;

constexpr I128 kOne62 = static_cast<I128>(1) << 62;
constexpr I128 kPiOver2Q62 = static_cast<I128>(7244019458077122842LL);
constexpr I128 kPiOver4Q62 = static_cast<I128>(3622009729038561421LL);
constexpr I128 kLn2Q62 = static_cast<I128>(3196577161300663914LL);

I128 Mul62(I128 a, I128 b) {
    return (a * b) >> 62;
}

I128 FloorDiv(I128 a, I128 b) {
    I128 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

FP FromQ62(I128 v) {
    // Round to nearest Q32 step, halves up.
    return FP::FromRaw(static_cast<FP::Raw>((v + (static_cast<I128>(1) << 29)) >> 30));
}

// |x| <= pi/4 in Q62.
I128 SinQ62(I128 x) {
    const I128 x2 = Mul62(x, x);
    I128 term = x, sum = x;
    for (int k = 1; k <= 12 && term != 0; ++k) {
        term = -Mul62(term, x2) / ((2 * k) * (2 * k + 1));
        sum += term;
    }
    return sum;
}

I128 CosQ62(I128 x) {
    const I128 x2 = Mul62(x, x);
    I128 term = kOne62, sum = kOne62;
    for (int k = 1; k <= 12 && term != 0; ++k) {
        term = -Mul62(term, x2) / ((2 * k - 1) * (2 * k));
        sum += term;
    }
    return sum;
}

// 0 <= y <= 1/2 in Q62.
I128 AsinSeriesQ62(I128 y) {
    const I128 y2 = Mul62(y, y);
    I128 power = y;  // y^(2n+1) times (2n)! / (4^n n!^2)
    I128 sum = y;
    for (int n = 1; n <= 64 && power != 0; ++n) {
        power = Mul62(power, y2) * (2 * n - 1) / (2 * n);
        sum += power / (2 * n + 1);
    }
    return sum;
}

I128 AsinQ62(FP v) {
    const FP c = FP::Clamp(v, -FP::One, FP::One);
    const bool negative = c < FP::Zero;
    const I128 y = static_cast<I128>(negative ? -c.RawValue() : c.RawValue()) << 30;
    I128 r;
    if (y <= kOne62 / 2) {
        r = AsinSeriesQ62(y);
    } else {
        // asin(y) = pi/2 - 2 asin(sqrt((1 - y) / 2)) keeps the series argument small.
        const I128 w = (kOne62 - y) / 2;
        const I128 z = static_cast<I128>(FixedMath::ISqrt(static_cast<U128>(w) << 62));
        r = kPiOver2Q62 - 2 * AsinSeriesQ62(z);
    }
    return negative ? -r : r;
}

// Reduces to [-pi/4, pi/4) and the quadrant 0..3.
void Reduce(FP radians, I128& x, int& quadrant) {
    const I128 a = static_cast<I128>(radians.RawValue()) * (static_cast<I128>(1) << 30);
    const I128 n = FloorDiv(a + kPiOver4Q62, kPiOver2Q62);
    x = a - n * kPiOver2Q62;
    quadrant = static_cast<int>(((n % 4) + 4) % 4);
}

}  // namespace

U128 FixedMath::ISqrt(U128 v) {
    if (v == 0) return 0;
    // A double estimate, then exact integer correction: the result is the exact
    // floor whatever the estimate, so it is the same on every machine. The
    // estimate is built from the two halves because the 128-bit conversions
    // cost more than the rest of the routine.
    const auto hi = static_cast<std::uint64_t>(v >> 64);
    const auto lo = static_cast<std::uint64_t>(v);
    const double d = hi != 0 ? static_cast<double>(hi) * 18446744073709551616.0 + static_cast<double>(lo)
                             : static_cast<double>(lo);
    const double approx = std::sqrt(d);
    U128 r = approx >= 18446744073709551615.0 ? static_cast<U128>(UINT64_MAX)
                                               : static_cast<U128>(static_cast<std::uint64_t>(approx));
    if (r == 0) r = 1;
    // Below 2^52 the estimate is already within a step or two of the floor.
    if (r >= (static_cast<U128>(1) << 52)) {
        r = (r + v / r) / 2;
        if (r > UINT64_MAX) r = UINT64_MAX;
    }
    while (r * r > v) --r;
    while (r < UINT64_MAX && (r + 1) * (r + 1) <= v) ++r;
    return r;
}

FP FixedMath::Sqrt(FP v) {
    if (v.RawValue() <= 0) return FP::Zero;
    return FP::FromRaw(static_cast<FP::Raw>(ISqrt(static_cast<U128>(v.RawValue()) << 32)));
}

FP FixedMath::Sin(FP radians) {
    I128 x;
    int q;
    Reduce(radians, x, q);
    switch (q) {
        case 0:
            return FromQ62(SinQ62(x));
        case 1:
            return FromQ62(CosQ62(x));
        case 2:
            return FromQ62(-SinQ62(x));
        default:
            return FromQ62(-CosQ62(x));
    }
}

FP FixedMath::Cos(FP radians) {
    I128 x;
    int q;
    Reduce(radians, x, q);
    switch (q) {
        case 0:
            return FromQ62(CosQ62(x));
        case 1:
            return FromQ62(-SinQ62(x));
        case 2:
            return FromQ62(-CosQ62(x));
        default:
            return FromQ62(SinQ62(x));
    }
}

FP FixedMath::Asin(FP v) {
    return FromQ62(AsinQ62(v));
}

FP FixedMath::Acos(FP v) {
    return FromQ62(kPiOver2Q62 - AsinQ62(v));
}

FP FixedMath::Pow(FP base, FP exponent) {
    if (exponent == FP::Zero) return FP::One;
    const FP::Raw eraw = exponent.RawValue();
    if ((eraw & 0xFFFFFFFFLL) == 0) {
        // Integer exponent: exact products, the same roundings as writing them out.
        std::int64_t n = eraw >> 32;
        const bool invert = n < 0;
        std::uint64_t k = invert ? 0ull - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
        FP result = FP::One, b = base;
        while (k != 0) {
            if (k & 1) result = result * b;
            k >>= 1;
            if (k != 0) b = b * b;
        }
        if (!invert) return result;
        return result == FP::Zero ? FP::MaxValue : FP::One / result;
    }
    if (base.RawValue() <= 0) return FP::Zero;

    // log2(base) in Q62: integer part from the top bit, fraction by repeated squaring.
    const FP::Raw braw = base.RawValue();
    int top = 63 - __builtin_clzll(static_cast<unsigned long long>(braw));
    U128 m = static_cast<U128>(braw) << (62 - top);  // in [1, 2) as Q62
    I128 frac = 0;
    for (int i = 1; i <= 62; ++i) {
        m = (m * m) >> 62;
        if (m >= (static_cast<U128>(2) << 62)) {
            m >>= 1;
            frac |= static_cast<I128>(1) << (62 - i);
        }
    }
    const I128 log2 = static_cast<I128>(top - 32) * kOne62 + frac;

    // y = exponent * log2(base), split so the product fits in 128 bits.
    const I128 eInt = static_cast<I128>(eraw >> 32);
    const I128 eFrac = static_cast<I128>(eraw & 0xFFFFFFFFLL);
    const I128 y = log2 * eInt + ((log2 * eFrac) >> 32);

    const I128 n = y >> 62;  // floor
    if (n >= 31) return FP::MaxValue;
    if (n < -40) return FP::Zero;
    const I128 f = y - n * kOne62;  // [0, 1) in Q62

    // 2^f = e^(f ln 2) by its series; the argument is below ln 2.
    const I128 x = Mul62(f, kLn2Q62);
    I128 term = kOne62, sum = kOne62;
    for (int k = 1; k <= 40 && term != 0; ++k) {
        term = Mul62(term, x) / k;
        sum += term;
    }
    const int shift = static_cast<int>(30 - n);  // Q62 * 2^n to Q32
    if (shift <= 0)
        return sum > static_cast<I128>(FP::kMaxRaw) ? FP::MaxValue : FP::FromRaw(static_cast<FP::Raw>(sum));
    if (shift >= 126) return FP::Zero;
    return FP::FromRaw(static_cast<FP::Raw>((sum + (static_cast<I128>(1) << (shift - 1))) >> shift));
}

}  // namespace Vell

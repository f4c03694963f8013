#include "Vell/Math/FixedMath.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace Vell {
namespace {

// Internal arithmetic runs in Q2.62 so that the few roundings of a series stay
// far below one raw step of the Q32 result.
using I128 = Int128;
using U128 = UInt128;

constexpr I128 kOne62 = static_cast<I128>(1) << 62;
constexpr std::int64_t kPiOver2Q62 = 7244019458077122842LL;
constexpr std::int64_t kPiOver4Q62 = 3622009729038561421LL;  // exactly half of it
constexpr I128 kLn2Q62 = static_cast<I128>(3196577161300663914LL);

I128 Mul62(I128 a, I128 b) {
    return (a * b) >> 62;
}

// The series below keep every term under 2^62, so they run in 64 bits; the
// divisions are by constants once unrolled.
std::int64_t Mul62(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>((static_cast<I128>(a) * b) >> 62);
}

FP FromQ62(I128 v) {
    // Round to nearest Q32 step, halves up.
    return FP::FromRaw(static_cast<FP::Raw>((v + (static_cast<I128>(1) << 29)) >> 30));
}

// Twelve terms of sin (Odd = 1) or cos (Odd = 0) at |x| <= pi/4 in Q62. Once
// a term is zero every later one is, so the terms need not stop early.
template <int Odd>
std::int64_t SeriesQ62(std::int64_t x) {
    const std::int64_t x2 = Mul62(x, x);
    std::int64_t term = Odd ? x : std::int64_t{1} << 62;
    std::int64_t sum = term;
    [&]<int... K>(std::integer_sequence<int, K...>) {
        ((term = -Mul62(term, x2) / ((2 * (K + 1) - 1 + Odd) * (2 * (K + 1) + Odd)), sum += term), ...);
    }
    (std::make_integer_sequence<int, 12>{});
    return sum;
}

// 0 <= y <= 1/2 in Q62: the terms fall by a quarter each, so they and their
// products with the odd factors stay in 64 bits.
std::int64_t AsinSeriesQ62(std::int64_t y) {
    const std::int64_t y2 = Mul62(y, y);
    std::int64_t power = y;  // y^(2n+1) times (2n)! / (4^n n!^2)
    std::int64_t sum = y;
    [&]<int... K>(std::integer_sequence<int, K...>) {
        // Stops at the first zero power, as every later term is zero.
        ((power != 0 && (power = Mul62(power, y2) * (2 * (K + 1) - 1) / (2 * (K + 1)),
                         sum += power / (2 * (K + 1) + 1), true)) &&
         ...);
    }
    (std::make_integer_sequence<int, 64>{});
    return sum;
}

I128 AsinQ62(FP v) {
    const FP c = FP::Clamp(v, -FP::One, FP::One);
    const bool negative = c < FP::Zero;
    const std::int64_t y = (negative ? -c.RawValue() : c.RawValue()) << 30;
    I128 r;
    if (y <= (std::int64_t{1} << 61)) {
        r = AsinSeriesQ62(y);
    } else {
        // asin(y) = pi/2 - 2 asin(sqrt((1 - y) / 2)) keeps the series argument small.
        const std::int64_t w = ((std::int64_t{1} << 62) - y) / 2;
        const auto z = static_cast<std::int64_t>(FixedMath::ISqrt(static_cast<U128>(w) << 62));
        r = static_cast<I128>(kPiOver2Q62) - 2 * static_cast<I128>(AsinSeriesQ62(z));
    }
    return negative ? -r : r;
}

// Reduces to [-pi/4, pi/4) and the quadrant 0..3: the quadrant count is the
// floor of (a + pi/4) / (pi/2); a double estimate of it is at most one off,
// and the remainder's range settles it.
void Reduce(FP radians, std::int64_t& x, int& quadrant) {
    const I128 a = static_cast<I128>(radians.RawValue()) * (static_cast<I128>(1) << 30);
    const double est = std::floor(
        (static_cast<double>(radians.RawValue()) * 1073741824.0 + static_cast<double>(kPiOver4Q62)) /
        static_cast<double>(kPiOver2Q62));
    auto n = static_cast<std::int64_t>(est);
    I128 rem = a - static_cast<I128>(n) * kPiOver2Q62;
    if (rem < -static_cast<I128>(kPiOver4Q62)) {
        --n;
        rem += kPiOver2Q62;
    } else if (rem >= static_cast<I128>(kPiOver4Q62)) {
        ++n;
        rem -= kPiOver2Q62;
    }
    x = static_cast<std::int64_t>(rem);
    quadrant = static_cast<int>(n & 3);
}

}  // namespace

U128 FixedMath::ISqrtWide(U128 v) {
    // From 2^100 up the estimate is within 2^-51 of the root, so one integer
    // Newton step lands on the floor or one above it (such a step never
    // falls below the floor).
    const auto hi = static_cast<std::uint64_t>(v >> 64);
    const auto lo = static_cast<std::uint64_t>(v);
    const double d = static_cast<double>(hi) * 18446744073709551616.0 + static_cast<double>(lo);
    const double approx = std::sqrt(d);
    const U128 r0 = approx >= 18446744073709551615.0 ? static_cast<U128>(UINT64_MAX)
                                                     : static_cast<U128>(static_cast<std::uint64_t>(approx));
    U128 r = (r0 + v / r0) / 2;
    if (r > UINT64_MAX) r = UINT64_MAX;
    if (r * r > v) --r;
    return r;
}

FP FixedMath::Sin(FP radians) {
    std::int64_t x;
    int q;
    Reduce(radians, x, q);
    switch (q) {
        case 0:
            return FromQ62(SeriesQ62<1>(x));
        case 1:
            return FromQ62(SeriesQ62<0>(x));
        case 2:
            return FromQ62(-static_cast<I128>(SeriesQ62<1>(x)));
        default:
            return FromQ62(-static_cast<I128>(SeriesQ62<0>(x)));
    }
}

FP FixedMath::Cos(FP radians) {
    std::int64_t x;
    int q;
    Reduce(radians, x, q);
    switch (q) {
        case 0:
            return FromQ62(SeriesQ62<0>(x));
        case 1:
            return FromQ62(-static_cast<I128>(SeriesQ62<1>(x)));
        case 2:
            return FromQ62(-static_cast<I128>(SeriesQ62<0>(x)));
        default:
            return FromQ62(SeriesQ62<1>(x));
    }
}

FP FixedMath::Asin(FP v) {
    return FromQ62(AsinQ62(v));
}

FP FixedMath::Acos(FP v) {
    return FromQ62(static_cast<I128>(kPiOver2Q62) - AsinQ62(v));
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

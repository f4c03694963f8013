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
    // The quotient is below 2^31 in magnitude and the estimate within 2^-20
    // of it, so the estimate's floor (a truncation, one step down below
    // zero) is the exact floor or a neighbour of it.
    const double est =
        static_cast<double>(radians.RawValue()) * (1073741824.0 / static_cast<double>(kPiOver2Q62)) + 0.5;
    auto n = static_cast<std::int64_t>(est);
    n -= static_cast<double>(n) > est ? 1 : 0;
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

// ---- Double estimates of the series above, rounded as FromQ62 rounds and
// taken only where no error within a proven bound could change the rounding.
// Plain IEEE double without libm (std::sqrt is correctly rounded), and the
// build keeps every operation unfused, so each machine gets the same bits.

constexpr double kTwo62 = 4611686018427387904.0;

// If every value within slack of est (Q62) rounds to the same raw step, that
// step; otherwise false, and the caller takes the exact series.
bool RoundClear(I128 est, std::int64_t slack, FP::Raw& raw) {
    const I128 biased = est + (static_cast<I128>(1) << 29);
    const auto low = static_cast<std::uint64_t>(biased) & ((std::uint64_t{1} << 30) - 1);
    raw = static_cast<FP::Raw>(biased >> 30);
    return low - static_cast<std::uint64_t>(slack) <
           (std::uint64_t{1} << 30) - 2 * static_cast<std::uint64_t>(slack);
}

// sin x = x S(x^2) (row 0) and cos x = C(x^2) (row 1) for |x| <= pi/4:
// Chebyshev fits in 60-digit arithmetic, within 1e-17 of each once rounded.
constexpr double kSinCosPoly[2][8] = {
    {0x1.0000000000000p+0, -0x1.5555555555555p-3, 0x1.111111111110ap-7, -0x1.a01a01a018885p-13,
     0x1.71de3a5313911p-19, -0x1.ae64526fdee39p-26, 0x1.61207cce04331p-33, -0x1.aa9bc9f405673p-41},
    {0x1.0000000000000p+0, -0x1.0000000000000p-1, 0x1.5555555555536p-5, -0x1.6c16c16c13a05p-10,
     0x1.a01a019b1e24dp-16, -0x1.27e4f727f10b7p-22, 0x1.1ee96d0192650p-29, -0x1.8f762711e61e0p-37},
};

// How far (in Q62 units, 2^-53 being 512) the estimate may lie from
// SeriesQ62's value: the argument's conversion, the square, the three
// roundings that reach the top of the polynomial and the product with x
// each err by at most 2^-53 of values below 1, under 6 x 2^-53 in all with
// the smaller terms' roundings; the fits add under 50 units, the truncation
// to Q62 one, and the series' floors and truncations under 3 a term, 40 in
// all: under 3,200 units.
constexpr std::int64_t kSinCosSlack = std::int64_t{1} << 12;

// sin (even quadrant) or cos (odd) of the reduced argument in Q62, negated
// in the upper half turn: the value SinCosQuadrant's series give to within
// kSinCosSlack.
std::int64_t SinCosEstimateQ62(std::int64_t x, int quadrant) {
    const double xd = static_cast<double>(x) / kTwo62;
    const double t = xd * xd;
    const double* c = kSinCosPoly[quadrant & 1];
    // Estrin's order: the chains are short and the calls overlap.
    const double t2 = t * t;
    const double p = ((c[0] + c[1] * t) + (c[2] + c[3] * t) * t2) +
                     ((c[4] + c[5] * t) + (c[6] + c[7] * t) * t2) * (t2 * t2);
    // Cosine times an exact 1: a select by the quadrant's parity is as
    // likely taken as not, and a branch on it mispredicts half the time.
    const double factor[2] = {xd, 1.0};
    const double v = p * factor[quadrant & 1];
    const auto est = static_cast<std::int64_t>(v * kTwo62);
    return (quadrant & 2) ? -est : est;
}

FP SinCosQuadrant(std::int64_t x, int quadrant) {
    FP::Raw raw;
    if (__builtin_expect(RoundClear(SinCosEstimateQ62(x, quadrant), kSinCosSlack, raw), 1))
        return FP::FromRaw(raw);
    const I128 s = (quadrant & 1) ? SeriesQ62<0>(x) : SeriesQ62<1>(x);
    return FromQ62((quadrant & 2) ? -s : s);
}

// asin y = y + y t R(t), t = y^2, for 0 <= y <= 1/2: a Chebyshev fit in
// 60-digit arithmetic, within 3e-17 once rounded.
constexpr double kAsinPoly[12] = {
    0x1.555555555554fp-3, 0x1.3333333336da5p-4, 0x1.6db6db684b6a1p-5,  0x1.f1c71f95269afp-6,
    0x1.6e8b2b3b10be4p-6, 0x1.1c593c7b1d958p-6, 0x1.c87265d47ef49p-7,  0x1.8522ddffa6208p-7,
    0x1.ff5fc4d14c735p-8, 0x1.06b9d26d10838p-6, -0x1.603991d6060e0p-7, 0x1.cd864394d2ff2p-6,
};

// How far (in Q62 units) AsinEstimateQ62 may lie from AsinQ62: up to 1/2
// the argument is exact, the polynomial's roundings and fit stay under
// 2^-51 (2,048 units), the truncation to Q62 one and the series' floors and
// truncations under 128; above 1/2 the argument is a correctly rounded root,
// within 2^-54 of the exact one that AsinQ62 floors (296 units through
// asin' <= 1.16, one more for the floor), and the whole is doubled: under
// 5,000 units.
constexpr std::int64_t kAsinSlack = std::int64_t{1} << 13;

// The same value as AsinQ62 to within kAsinSlack. Inline in both callers:
// the call cost Acos about 8%.
[[gnu::always_inline]] inline std::int64_t AsinEstimateQ62(FP v) {
    const FP c = FP::Clamp(v, -FP::One, FP::One);
    const FP::Raw r = c.RawValue();
    const FP::Raw y = r < 0 ? -r : r;
    const bool small = y <= (FP::Raw{1} << 31);
    // Above 1/2 the square of the argument, (1 - y) / 2, is exact and the
    // root runs beside the polynomial; below, the argument is exact.
    const double ys = static_cast<double>(y) / 4294967296.0;
    const double t = small ? ys * ys : static_cast<double>(FP::kOneRaw - y) / 8589934592.0;
    const double* k = kAsinPoly;
    const double t2 = t * t, t4 = t2 * t2;
    const double p =
        ((k[0] + k[1] * t) + (k[2] + k[3] * t) * t2) +
        (((k[4] + k[5] * t) + (k[6] + k[7] * t) * t2) + ((k[8] + k[9] * t) + (k[10] + k[11] * t) * t2) * t4) *
            t4;
    const double s = small ? ys : std::sqrt(t);
    const auto e = static_cast<std::int64_t>((s + s * (t * p)) * kTwo62);
    const std::int64_t a = small ? e : kPiOver2Q62 - 2 * e;
    return r < 0 ? -a : a;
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
    return SinCosQuadrant(x, q);
}

FP FixedMath::Cos(FP radians) {
    std::int64_t x;
    int q;
    Reduce(radians, x, q);
    return SinCosQuadrant(x, q + 1);
}

FP FixedMath::Asin(FP v) {
    FP::Raw raw;
    if (__builtin_expect(RoundClear(AsinEstimateQ62(v), kAsinSlack, raw), 1)) return FP::FromRaw(raw);
    return FromQ62(AsinQ62(v));
}

FP FixedMath::Acos(FP v) {
    FP::Raw raw;
    if (__builtin_expect(RoundClear(static_cast<I128>(kPiOver2Q62) - AsinEstimateQ62(v), kAsinSlack, raw), 1))
        return FP::FromRaw(raw);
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

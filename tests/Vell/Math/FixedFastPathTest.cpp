// The fast division, square root and trigonometry against the plain 128-bit
// forms they replace: the battle's hashes depend on every bit.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Vell/Async/Parallel.h"
#include "Vell/Math/FixedMath.h"
#include "Vell/Math/FixedPoint.h"
#include "Vell/Math/FixedVector.h"

namespace Vell {
namespace {

using I128 = Int128;
using U128 = UInt128;

// ---- The reference forms, straight 128-bit arithmetic with no estimates.

FP RefDiv(FP a, FP b) {
    const FP::Raw ar = a.RawValue(), br = b.RawValue();
    if (br == 0) return -FP::One;
    const bool negative = (ar < 0) != (br < 0);
    const U128 mag = static_cast<U128>(ar < 0 ? -static_cast<I128>(ar) : ar);
    const U128 den = static_cast<U128>(br < 0 ? -static_cast<I128>(br) : br);
    const U128 num = mag << 32;
    U128 q = num / den;
    const U128 r = num % den;
    if (r >= den - r) ++q;
    const U128 limit = negative ? (static_cast<U128>(1) << 63) : static_cast<U128>(FP::kMaxRaw);
    if (q > limit) return negative ? FP::MinValue : FP::MaxValue;
    return FP::FromRaw(negative ? static_cast<FP::Raw>(-static_cast<I128>(q)) : static_cast<FP::Raw>(q));
}

// Bit by bit, two bits of the argument per step.
U128 RefISqrt(U128 v) {
    U128 root = 0, rem = v, bit = static_cast<U128>(1) << 126;
    while (bit > v) bit >>= 2;
    while (bit != 0) {
        if (rem >= root + bit) {
            rem -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return root;
}

constexpr I128 kOne62 = static_cast<I128>(1) << 62;
constexpr I128 kPiOver2Q62 = static_cast<I128>(7244019458077122842LL);
constexpr I128 kPiOver4Q62 = static_cast<I128>(3622009729038561421LL);

I128 Mul62(I128 a, I128 b) {
    return (a * b) >> 62;
}
FP FromQ62(I128 v) {
    return FP::FromRaw(static_cast<FP::Raw>((v + (static_cast<I128>(1) << 29)) >> 30));
}
I128 RefSeries(I128 x, bool odd) {
    const I128 x2 = Mul62(x, x);
    I128 term = odd ? x : kOne62, sum = term;
    for (int k = 1; k <= 12 && term != 0; ++k) {
        term = -Mul62(term, x2) / (odd ? (2 * k) * (2 * k + 1) : (2 * k - 1) * (2 * k));
        sum += term;
    }
    return sum;
}
FP RefSinCos(FP radians, bool cosine) {
    const I128 a = static_cast<I128>(radians.RawValue()) * (static_cast<I128>(1) << 30);
    const I128 s = a + kPiOver4Q62;
    I128 n = s / kPiOver2Q62;
    if (s % kPiOver2Q62 != 0 && s < 0) --n;
    const I128 x = a - n * kPiOver2Q62;
    const int q = static_cast<int>((((n % 4) + 4) % 4 + (cosine ? 1 : 0)) % 4);
    const I128 v = q % 2 == 0 ? RefSeries(x, true) : RefSeries(x, false);
    return FromQ62(q >= 2 ? -v : v);
}
I128 RefAsinSeries(I128 y) {
    const I128 y2 = Mul62(y, y);
    I128 power = y, sum = y;
    for (int n = 1; n <= 64 && power != 0; ++n) {
        power = Mul62(power, y2) * (2 * n - 1) / (2 * n);
        sum += power / (2 * n + 1);
    }
    return sum;
}
I128 RefAsinQ62(FP v) {
    const FP c = FP::Clamp(v, -FP::One, FP::One);
    const bool negative = c < FP::Zero;
    const I128 y = static_cast<I128>(negative ? -c.RawValue() : c.RawValue()) << 30;
    I128 r;
    if (y <= kOne62 / 2) {
        r = RefAsinSeries(y);
    } else {
        const I128 z = static_cast<I128>(RefISqrt(static_cast<U128>((kOne62 - y) / 2) << 62));
        r = kPiOver2Q62 - 2 * RefAsinSeries(z);
    }
    return negative ? -r : r;
}

// ---- Inputs: every magnitude, both signs, the edges of each.

struct Mix {
    std::uint64_t s = 0x9E3779B97F4A7C15u;
    std::uint64_t Next() {
        std::uint64_t z = (s += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // A raw value of a random bit length and sign.
    FP::Raw Raw() {
        const int bits = static_cast<int>(Next() % 64);
        const auto v = static_cast<FP::Raw>(Next() >> (63 - bits) >> 1);
        return Next() & 1 ? -v : v;
    }
};

std::vector<FP::Raw> EdgeRaws() {
    std::vector<FP::Raw> v = {0, 1, -1, 2, FP::kMaxRaw, FP::kMinRaw, FP::kMaxRaw - 1, FP::kMinRaw + 1};
    for (int b = 0; b < 63; ++b) {
        const FP::Raw p = FP::Raw{1} << b;
        for (FP::Raw x : {p - 1, p, p + 1}) {
            v.push_back(x);
            v.push_back(-x);
        }
    }
    return v;
}

TEST(FixedFastPathTest, DivisionMatchesTheWideDivisionBitForBit) {
    const std::vector<FP::Raw> edges = EdgeRaws();
    for (FP::Raw a : edges)
        for (FP::Raw b : edges) {
            const FP x = FP::FromRaw(a), y = FP::FromRaw(b);
            ASSERT_EQ((x / y).RawValue(), RefDiv(x, y).RawValue()) << a << " / " << b;
        }
    Mix mix;
    for (int i = 0; i < 400000; ++i) {
        const FP x = FP::FromRaw(mix.Raw()), y = FP::FromRaw(mix.Raw());
        ASSERT_EQ((x / y).RawValue(), RefDiv(x, y).RawValue()) << x.RawValue() << " / " << y.RawValue();
        // Whole divisors and the exact halves between two quotients.
        const FP w = FP::FromInt64(static_cast<std::int32_t>(mix.Next()) >> (mix.Next() % 31));
        ASSERT_EQ((x / w).RawValue(), RefDiv(x, w).RawValue()) << x.RawValue() << " / " << w.RawValue();
        const FP half = FP::FromRaw(static_cast<FP::Raw>(mix.Next() >> 40) * 2 + 1);
        ASSERT_EQ((half / FP::FromRaw(2)).RawValue(), RefDiv(half, FP::FromRaw(2)).RawValue());
    }
    // Both operands beyond a double's 53 bits and the dividend a step either
    // side of the half between two quotients: where the estimate errs most.
    for (int i = 0; i < 20000; ++i) {
        const int bits = 54 + static_cast<int>(mix.Next() % 9);
        const auto b = static_cast<FP::Raw>(mix.Next() >> (64 - bits)) | 1;
        const int qbits = 94 - bits - static_cast<int>(mix.Next() % 4);
        const std::uint64_t q = (mix.Next() >> (64 - qbits)) | (std::uint64_t{1} << (qbits - 1));
        const auto half = static_cast<FP::Raw>((static_cast<U128>(2 * q + 1) * static_cast<U128>(b)) >> 33);
        for (FP::Raw a : {half - 1, half, half + 1})
            for (const FP x : {FP::FromRaw(a), FP::FromRaw(-a)})
                for (const FP y : {FP::FromRaw(b), FP::FromRaw(-b)})
                    ASSERT_EQ((x / y).RawValue(), RefDiv(x, y).RawValue())
                        << x.RawValue() << " / " << y.RawValue();
    }
    // Constant divisors fold into their own path.
    for (FP::Raw a : edges) {
        const FP x = FP::FromRaw(a);
        ASSERT_EQ((x / FP(100)).RawValue(), RefDiv(x, FP(100)).RawValue()) << a;
        ASSERT_EQ((x / FP(-3)).RawValue(), RefDiv(x, FP(-3)).RawValue()) << a;
        ASSERT_EQ((x / FP::Pi).RawValue(), RefDiv(x, FP::Pi).RawValue()) << a;
    }
}

TEST(FixedFastPathTest, NormalisingDividesEachComponentByTheLengthBitForBit) {
    // Components of every length and sign, at the edges and at random,
    // including lengths beyond the shared estimate's reach.
    const std::vector<FP::Raw> edges = EdgeRaws();
    Mix mix;
    const auto check = [](const TSVector& v) {
        const FP len = v.magnitude();
        const TSVector want =
            len == FP::Zero ? TSVector::zero : TSVector{RefDiv(v.x, len), RefDiv(v.y, len), RefDiv(v.z, len)};
        ASSERT_EQ(v.normalized(), want) << v.x.RawValue() << " " << v.y.RawValue() << " " << v.z.RawValue();
    };
    for (FP::Raw a : edges)
        for (FP::Raw b : edges) {
            check({FP::FromRaw(a), FP::FromRaw(b), FP::Zero});
            check({FP::FromRaw(a), FP::FromRaw(b), FP::FromRaw(a >> 3)});
        }
    for (int i = 0; i < 200000; ++i)
        check({FP::FromRaw(mix.Raw()), FP::FromRaw(mix.Raw()), FP::FromRaw(mix.Raw())});
    // Normalised once already: the length is One or a step either side of it.
    for (int i = 0; i < 200000; ++i)
        check(TSVector{FP::FromRaw(mix.Raw()), FP::FromRaw(mix.Raw()), FP::FromRaw(mix.Raw())}.normalized());
    // Lengths a step below One with a component on either side of one half,
    // and lengths at the very bounds of the unit band.
    const FP::Raw half = FP::Raw{1} << 31;
    for (FP::Raw x = half - 2; x <= half + 2; ++x) {
        const U128 rest = static_cast<U128>(FP::kOneRaw - 1) * (FP::kOneRaw - 1) - static_cast<U128>(x) * x;
        const auto y = static_cast<FP::Raw>(RefISqrt(rest));
        for (FP::Raw dy = -1; dy <= 2; ++dy) {
            check({FP::FromRaw(x), FP::FromRaw(y + dy), FP::Zero});
            check({FP::FromRaw(-x), FP::Zero, FP::FromRaw(-(y + dy))});
        }
    }
    for (FP::Raw a : {FP::kOneRaw - 2, FP::kOneRaw - 1, FP::kOneRaw, FP::kOneRaw + 1, FP::kOneRaw + 2}) {
        check({FP::FromRaw(a), FP::Zero, FP::Zero});
        check({FP::Zero, FP::FromRaw(-a), FP::FromRaw(1)});
    }
}

TEST(FixedFastPathTest, SquareRootsMatchTheBitwiseRootOnEitherSideOfEverySquare) {
    // Each root length, at the squares and one either side, where an estimate
    // one step off would show; then random values of every length.
    Mix mix;
    for (int bits = 1; bits <= 64; ++bits) {
        for (int i = 0; i < 200; ++i) {
            std::uint64_t root = mix.Next() >> (64 - bits);
            if (i == 0) root = bits == 64 ? UINT64_MAX : (std::uint64_t{1} << bits) - 1;
            const U128 sq = static_cast<U128>(root) * root;
            for (U128 v : {sq, sq - 1, sq + 1, sq + 2 * static_cast<U128>(root)}) {
                if (root == 0 && v != sq) continue;
                ASSERT_EQ(FixedMath::ISqrt(v), RefISqrt(v))
                    << static_cast<std::uint64_t>(v >> 64) << ":" << static_cast<std::uint64_t>(v);
            }
        }
    }
    for (int i = 0; i < 200000; ++i) {
        const int shift = static_cast<int>(mix.Next() % 128);
        const U128 v = ((static_cast<U128>(mix.Next()) << 64) | mix.Next()) >> shift;
        ASSERT_EQ(FixedMath::ISqrt(v), RefISqrt(v)) << shift;
        const FP f = FP::FromRaw(mix.Raw());
        const FP expected =
            f.RawValue() <= 0
                ? FP::Zero
                : FP::FromRaw(static_cast<FP::Raw>(RefISqrt(static_cast<U128>(f.RawValue()) << 32)));
        ASSERT_EQ(FixedMath::Sqrt(f), expected) << f.RawValue();
    }
    for (FP::Raw r : EdgeRaws()) {
        const FP f = FP::FromRaw(r);
        const FP expected =
            r <= 0 ? FP::Zero : FP::FromRaw(static_cast<FP::Raw>(RefISqrt(static_cast<U128>(r) << 32)));
        ASSERT_EQ(FixedMath::Sqrt(f), expected) << r;
    }
}

TEST(FixedFastPathTest, TrigonometryMatchesTheWideSeriesBitForBit) {
    // The quadrant edges (multiples of pi/4 and one raw step either side) are
    // where a reduction one off would show.
    std::vector<FP::Raw> raws = EdgeRaws();
    const FP::Raw quarter = FP::PiOver2.RawValue() / 2;
    for (FP::Raw k = -40; k <= 40; ++k)
        for (FP::Raw d = -2; d <= 2; ++d) raws.push_back(k * quarter + d);
    for (FP::Raw k = 1; k < 20; ++k) raws.push_back(FP::kMaxRaw / k);
    Mix mix;
    for (int i = 0; i < 100000; ++i) raws.push_back(mix.Raw());
    for (FP::Raw r : raws) {
        const FP a = FP::FromRaw(r);
        ASSERT_EQ(FixedMath::Sin(a), RefSinCos(a, false)) << r;
        ASSERT_EQ(FixedMath::Cos(a), RefSinCos(a, true)) << r;
    }
    // Every argument of the arc functions within [-1, 1], in steps that cover
    // both series branches and their meeting point at 1/2.
    for (FP::Raw r = -FP::kOneRaw - 5; r <= FP::kOneRaw + 5; r += 4099) {
        const FP v = FP::FromRaw(r);
        ASSERT_EQ(FixedMath::Asin(v), FromQ62(RefAsinQ62(v))) << r;
        ASSERT_EQ(FixedMath::Acos(v), FromQ62(kPiOver2Q62 - RefAsinQ62(v))) << r;
    }
    for (FP::Raw d = -3; d <= 3; ++d) {
        const FP v = FP::FromRaw(FP::kOneRaw / 2 + d);
        ASSERT_EQ(FixedMath::Asin(v), FromQ62(RefAsinQ62(v))) << d;
    }
}

TEST(FixedFastPathTest, TrigonometryTakesTheSeriesWhereItsEstimateCrossesAHalfStep) {
    // Arguments whose double estimate lands up to 742 Q62 units past the half
    // step the series' value lies short of: an error bound tighter than that
    // returns the neighbouring step.
    const FP::Raw sines[] = {4817099383, 359934906950082402, 378505563645343920, -2888377168, -3559499987};
    const FP::Raw cosines[] = {-4481910439, 2399453537, -32906439175473145, 5050454132580868, -4823241285};
    const FP::Raw arcsines[] = {-2186619309, 2164002620, 2872102729, 2236229542};
    const FP::Raw arccosines[] = {-2307386507, -2149842185, -2325982693, -2248873684};
    const auto raw = [](FP::Raw r) { return FP::FromRaw(r); };
    for (FP::Raw r : sines)
        EXPECT_EQ(FixedMath::Sin(raw(r)).RawValue(), RefSinCos(raw(r), false).RawValue()) << r;
    for (FP::Raw r : cosines)
        EXPECT_EQ(FixedMath::Cos(raw(r)).RawValue(), RefSinCos(raw(r), true).RawValue()) << r;
    for (FP::Raw r : arcsines)
        EXPECT_EQ(FixedMath::Asin(raw(r)).RawValue(), FromQ62(RefAsinQ62(raw(r))).RawValue()) << r;
    for (FP::Raw r : arccosines)
        EXPECT_EQ(FixedMath::Acos(raw(r)).RawValue(), FromQ62(kPiOver2Q62 - RefAsinQ62(raw(r))).RawValue())
            << r;
}

// Long (a minute on eight threads): run it with --gtest_also_run_disabled_tests after changing
// an estimate or its error bound.
TEST(FixedFastPathTest, DISABLED_TrigonometryMatchesTheSeriesOverAWideSweep) {
    std::atomic<std::uint64_t> mismatches{0};
    std::atomic<FP::Raw> first{0};
    const auto miss = [&](FP::Raw r) {
        if (mismatches++ == 0) first = r;
    };
    constexpr std::size_t kChunks = 512;
    const FP::Raw quarter = FP::PiOver2.RawValue() / 2;
    Vell::ParallelFor(kChunks, [&](std::size_t chunk) {
        Mix mix{0x9E3779B97F4A7C15u * (chunk + 1)};
        // Angles of every size, near the quadrant edges and small ones.
        for (int i = 0; i < 400000; ++i) {
            FP::Raw r = mix.Raw();
            if (i % 4 == 1) r = static_cast<FP::Raw>(mix.Next() % (1ull << 31)) * quarter + (i % 7) - 3;
            if (i % 4 == 2) r = static_cast<FP::Raw>(mix.Next() % (1ull << 34)) - (FP::Raw{1} << 33);
            const FP a = FP::FromRaw(r);
            if (FixedMath::Sin(a) != RefSinCos(a, false) || FixedMath::Cos(a) != RefSinCos(a, true)) miss(r);
        }
        // Every 13th argument of the arc functions and every one near 0,
        // +-1/2 and +-1, where the two series meet and the root is smallest.
        const FP::Raw span = 2 * FP::kOneRaw + 1, from = -FP::kOneRaw - 8;
        const auto check = [&](FP::Raw r) {
            const FP v = FP::FromRaw(r);
            const I128 asin = RefAsinQ62(v);
            if (FixedMath::Asin(v) != FromQ62(asin) || FixedMath::Acos(v) != FromQ62(kPiOver2Q62 - asin))
                miss(r);
        };
        for (FP::Raw r = from + static_cast<FP::Raw>(chunk) * 13; r < from + span + 16; r += 13 * kChunks)
            check(r);
        for (FP::Raw centre : {FP::Raw{0}, FP::kOneRaw / 2, FP::kOneRaw}) {
            const FP::Raw lo = centre - (FP::Raw{1} << 16) + static_cast<FP::Raw>(chunk) * 256;
            for (FP::Raw r = lo; r < lo + 256; ++r) {
                check(r);
                check(-r);
            }
        }
    });
    EXPECT_EQ(mismatches.load(), 0u) << "first at raw " << first.load();
}

}  // namespace
}  // namespace Vell

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "Vell/Math/FixedMath.h"
#include "Vell/Math/FixedPoint.h"
#include "Vell/Math/FixedQuaternion.h"
#include "Vell/Math/FixedVector.h"

namespace Vell {
namespace {

constexpr std::int64_t kOne = std::int64_t{1} << 32;

TEST(FixedPointTest, ConversionsFollowTheNumberRules) {
    struct Case {
        double in;
        std::int64_t raw;
    } cases[] = {
        {0.034, 146028888},                                 // the logic tick: truncated, not rounded
        {-0.034, -146028888},                               // toward zero, not floor
        {1.5, kOne + kOne / 2}, {1e30, INT64_MAX},          // saturates
        {-1e30, INT64_MIN},     {std::nan(""), INT64_MIN},  // the fixed NaN
        {INFINITY, INT64_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(FP::FromDouble(c.in).RawValue(), c.raw) << c.in;

    EXPECT_EQ(FP(-3).RawValue(), -3 * kOne);
    EXPECT_EQ(FP::FromRaw(-1).AsInt(), -1);  // floor, not truncation
    EXPECT_EQ(FP::FromDouble(-2.5).AsInt(), -3);
    EXPECT_EQ(FP::FromDouble(-2.5).Floor(), FP(-3));
    EXPECT_EQ(FP::FromInt64(std::int64_t{1} << 31).RawValue(), INT64_MIN);  // wraps past 31 integer bits
    EXPECT_FLOAT_EQ(FP::FromDouble(0.25).AsFloat(), 0.25f);
}

TEST(FixedPointTest, ArithmeticWrapsRoundsAndSaturatesAsDocumented) {
    // Addition and multiplication wrap rather than trap.
    EXPECT_EQ((FP::MaxValue + FP::FromRaw(1)).RawValue(), INT64_MIN);
    EXPECT_EQ((FP::FromRaw(3) * FP::FromDouble(0.5)).RawValue(), 1);    // 1.5 floored
    EXPECT_EQ((FP::FromRaw(-3) * FP::FromDouble(0.5)).RawValue(), -2);  // floor, toward -inf

    struct Div {
        FP a, b;
        std::int64_t raw;
    } divs[] = {
        {FP(1), FP(3), 1431655765},  // 0.333.. rounded down
        {FP(2), FP(3), 2863311531},  // 0.666.. rounded up
        {FP::FromRaw(1), FP(2), 1},  // exact half goes away from zero
        {FP::FromRaw(-1), FP(2), -1},
        {FP(5), FP::Zero, -kOne},                   // division by zero gives -1
        {FP::MaxValue, FP::FromRaw(1), INT64_MAX},  // overflow saturates by sign
        {FP::MaxValue, FP::FromRaw(-1), INT64_MIN},
        {FP::Pi, FP(180), 74961321},
        {FP::FromRaw(-150), FP(100), -2},  // whole divisors round the same way
        {FP::FromRaw(149), FP(-100), -1},
        {FP::MinValue, FP(-1), INT64_MAX},
        {FP::MinValue, FP::MinValue, kOne},
    };
    for (const Div& d : divs)
        EXPECT_EQ((d.a / d.b).RawValue(), d.raw) << d.a.ToString() << " / " << d.b.ToString();

    EXPECT_EQ((FP(-7) % FP(3)), FP(-1));  // sign of the dividend
    EXPECT_EQ(FP::Deg2Rad.RawValue(), 74961321);
    EXPECT_EQ(FP::FromDouble(1.5).ToString(), "1.5");
    EXPECT_EQ(FP(-2).ToString(), "-2");
}

TEST(FixedMathTest, SqrtIsTheExactFloor) {
    EXPECT_EQ(FixedMath::Sqrt(FP(4)), FP(2));
    EXPECT_EQ(FixedMath::Sqrt(FP(2)).RawValue(), 6074000999);  // floor(sqrt(2) * 2^32)
    EXPECT_EQ(FixedMath::Sqrt(FP::FromRaw(1)).RawValue(), 65536);
    EXPECT_EQ(FixedMath::Sqrt(FP(-4)), FP::Zero);
    EXPECT_EQ(FixedMath::Sqrt(FP::MaxValue).RawValue(), 199032864766430);
}

TEST(FixedMathTest, IntegerSqrtIsTheFloorOnEitherSideOfEverySquare) {
    // Roots across the regimes of the estimate: small, near 2^52 where the
    // Newton step starts, beyond 2^53 where doubles lose integers, and the top.
    using U128 = UInt128;
    const std::uint64_t roots[] = {1,
                                   2,
                                   3,
                                   65535,
                                   4294967295u,
                                   (std::uint64_t{1} << 52) - 1,
                                   std::uint64_t{1} << 52,
                                   (std::uint64_t{1} << 53) + 1,
                                   3037000499u,
                                   0x9E3779B97F4A7C15u,
                                   UINT64_MAX - 1,
                                   UINT64_MAX};
    for (const std::uint64_t root : roots) {
        const U128 sq = static_cast<U128>(root) * root;
        EXPECT_EQ(FixedMath::ISqrt(sq), root) << root;
        EXPECT_EQ(FixedMath::ISqrt(sq - 1), root - 1) << root;
        if (root < UINT64_MAX) {
            EXPECT_EQ(FixedMath::ISqrt(sq + 2 * static_cast<U128>(root)), root) << root;
        }
    }
    EXPECT_EQ(FixedMath::ISqrt(0), 0u);
    EXPECT_EQ(FixedMath::ISqrt(~static_cast<U128>(0)), UINT64_MAX);
}

TEST(FixedMathTest, TrigonometryStaysWithinAFewStepsOfTheTrueValue) {
    // A wide sweep including several turns in both directions.
    for (int i = -4000; i <= 4000; ++i) {
        const FP a = FP::FromRaw(static_cast<std::int64_t>(i) * 19471003);  // ~0.0045 rad steps
        const double ad = a.AsDouble();
        EXPECT_NEAR(FixedMath::Sin(a).AsDouble(), std::sin(ad), 8e-10) << ad;
        EXPECT_NEAR(FixedMath::Cos(a).AsDouble(), std::cos(ad), 8e-10) << ad;
    }
    for (int i = -1000; i <= 1000; ++i) {
        const FP v = FP::FromRaw(static_cast<std::int64_t>(i) * (kOne / 1000));
        EXPECT_NEAR(FixedMath::Acos(v).AsDouble(), std::acos(v.AsDouble()), 2e-9) << v.AsDouble();
    }
    // The battle's fan test leans on acos(-1) being pi (a division by zero gives -1).
    EXPECT_NEAR(FixedMath::Acos(-FP::One).AsDouble(), M_PI, 1e-9);
    EXPECT_EQ(FixedMath::Acos(FP(5)), FixedMath::Acos(FP::One));  // clamped
    EXPECT_EQ(FixedMath::Acos(FP::One), FP::Zero);
}

TEST(FixedMathTest, PowIsExactForIntegerExponentsAndCloseOtherwise) {
    EXPECT_EQ(FixedMath::Pow(FP(2), FP(10)), FP(1024));
    EXPECT_EQ(FixedMath::Pow(FP(-3), FP(3)), FP(-27));
    EXPECT_EQ(FixedMath::Pow(FP(2), FP(-2)), FP::FromDouble(0.25));
    EXPECT_EQ(FixedMath::Pow(FP(7), FP::Zero), FP::One);
    struct Case {
        double b, e;
    } cases[] = {{2, 0.5}, {10, 1.5}, {0.5, 2.25}, {1.0001, 1000.5}, {100, -0.5}};
    for (const Case& c : cases) {
        const FP b = FP::FromDouble(c.b), e = FP::FromDouble(c.e);
        // Against the inputs as they are representable, not the decimal literals.
        const double expected = std::pow(b.AsDouble(), e.AsDouble());
        EXPECT_NEAR(FixedMath::Pow(b, e).AsDouble(), expected, 1e-8 * std::max(1.0, expected))
            << c.b << "^" << c.e;
    }
    EXPECT_EQ(FixedMath::Pow(FP(-2), FP::FromDouble(0.5)), FP::Zero);
    EXPECT_EQ(FixedMath::Pow(FP(1000), FP::FromDouble(3.5)), FP::MaxValue);
}

TEST(FixedVectorTest, LengthsDoNotWrapForLargeCoordinates) {
    // Squared components above ~46341 units would wrap in 64-bit arithmetic.
    const TSVector far(60000, 80000, 0);
    EXPECT_EQ(far.magnitude(), FP(100000));
    const TSVector n = TSVector(30000, 40000, 0).normalized();
    EXPECT_NEAR(n.x.AsDouble(), 0.6, 1e-9);
    EXPECT_NEAR(n.y.AsDouble(), 0.8, 1e-9);
    EXPECT_EQ(TSVector::zero.normalized(), TSVector::zero);
    EXPECT_EQ(TSVector(3, 4, 12).magnitude(), FP(13));
    EXPECT_EQ(TSVector(1, 2, 3).sqrMagnitude(), FP(14));
}

TEST(FixedVectorTest, MagnitudeBelowAgreesWithTheRootAtEveryBoundary) {
    const FP tiny = FP::FromRaw(1);
    const TSVector vs[] = {TSVector(3, 4, 12), TSVector(3, 4, 0), TSVector::zero, TSVector(60000, 80000, 0),
                           TSVector(FP::MaxValue, FP::MaxValue, FP::MaxValue), TSVector(tiny, tiny, tiny),
                           TSVector(-3, 4, -12)};
    const FP rs[] = {FP(13), FP(13) + tiny, FP(13) - tiny, FP(5), FP::Zero, FP(-1), tiny, FP(2) * tiny,
                     FP(100000), FP(100000) + tiny, FP::MaxValue};
    for (const TSVector& v : vs)
        for (const FP r : rs)
            EXPECT_EQ(v.MagnitudeBelow(r), v.magnitude() < r) << v.ToString() << " < " << r.ToString();
}

TEST(FixedVectorTest, AnglesAndRotations) {
    EXPECT_NEAR(TSVector::Angle(TSVector::up, TSVector::right).AsDouble(), 90.0, 1e-6);
    EXPECT_NEAR(TSVector::Angle(TSVector::up, -TSVector::up).AsDouble(), 180.0, 1e-6);
    EXPECT_NEAR(TSVector::Angle(TSVector::up, TSVector::up).AsDouble(), 0.0, 1e-6);
    EXPECT_NEAR(TSVector2::Angle(TSVector2::up, TSVector2(1, 1)).AsDouble(), 45.0, 1e-6);

    // The engine's convention: a yaw of 90 degrees turns +x to -z; a roll of 90 turns +x to +y.
    const TSVector a = TSQuaternion::Euler(FP::Zero, FP(90), FP::Zero) * TSVector::right;
    EXPECT_NEAR(a.x.AsDouble(), 0.0, 1e-8);
    EXPECT_NEAR(a.z.AsDouble(), -1.0, 1e-8);
    const TSVector b = TSQuaternion::Euler(FP::Zero, FP::Zero, FP(90)) * TSVector::right;
    EXPECT_NEAR(b.y.AsDouble(), 1.0, 1e-8);
    // Roll first, then pitch, then yaw.
    const TSVector c = TSQuaternion::Euler(FP(90), FP(90), FP::Zero) * TSVector::up;
    EXPECT_NEAR(c.x.AsDouble(), 1.0, 1e-8);
    EXPECT_NEAR(c.y.AsDouble(), 0.0, 1e-8);
}

}  // namespace
}  // namespace Vell

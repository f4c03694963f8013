/*
 * Checks the fixed-point arithmetic, geometry and time helpers used by battle logic. Two small
 * helpers build FP values, from a raw integer or from a double, and most results are compared
 * exactly because FP is an integer with 32 fraction bits. Angles and rotated or normalised vectors
 * get a small tolerance instead. The timing tests move time forward themselves, either by setting
 * the global delta time or by running frames of a given length.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Utils/BattleGameUtil.h"
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"
#include "App/Runtime/Battle/Logic/Utils/MathUtil.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using Vell::FP;

class MathUtilTest : public Vell::Test::EngineTest {};

// 2^32 raw units make 1, so Raw(5) is about 1.2e-9, far below the epsilon of roughly 0.001.
FP Raw(FP::Raw r) {
    return FP::FromRaw(r);
}
FP D(double v) {
    return FP::FromDouble(v);
}

// A difference counts only once it reaches a full epsilon. Five raw units therefore read as
// equality: 2 + Raw(5) is not greater than 2, while 2 - Raw(5) still passes as greater or equal.
TEST_F(MathUtilTest, EpsilonComparisonsAreStrictAtEpsilon) {
    EXPECT_FALSE(MathUtil::IsZero(FP::Epsilon));
    EXPECT_TRUE(MathUtil::IsZero(Raw(4294967 - 1)));
    EXPECT_FALSE(MathUtil::IsZero(-FP::Epsilon));
    EXPECT_FALSE(MathUtil::IsEqual(FP(2) + FP::Epsilon, FP(2)));
    EXPECT_TRUE(MathUtil::IsGreater(FP(2) + FP::Epsilon, FP(2)));
    EXPECT_FALSE(MathUtil::IsGreater(FP(2) + Raw(5), FP(2)));
    EXPECT_TRUE(MathUtil::IsGreaterEqual(FP(2) - Raw(5), FP(2)));
    EXPECT_TRUE(MathUtil::IsLEZero(Raw(5)));
    EXPECT_FALSE(MathUtil::IsGTZero(Raw(5)));
    // The tolerance here is 0.1, much wider than epsilon, and a gap of 0.1 itself is already too
    // far.
    EXPECT_TRUE(MathUtil::IsNear(FP(1), FP(1) + D(0.0999)));
    EXPECT_FALSE(MathUtil::IsNear(FP(1), FP(1) + D(0.1)));
    EXPECT_TRUE(MathUtil::FGreat(1.0f, 1.0001f));
}

TEST_F(MathUtilTest, HitTestShapes) {
    const TSVector up{0, 1, 0};
    // The offset runs from the anchor to the tested point, and unused parameters stay 0. For
    // circles the squared distance is floored before it is compared with the squared radius: (2.0,
    // 1.6733) gives 6.79, floored to 6, which is under 2.5 * 2.5 = 6.25, so the point is inside.
    // At 65536 the square is 2^32, beyond the integer part of FP, and a wrapped result would look
    // close. A third parameter other than 0 also limits the sideways distance.
    struct Case {
        const char* what;
        TSVector offset;
        cfg::EShape shape;
        FP p1, p2, p3;
        bool inside;
    } cases[] = {
        {"circle edge is outside", {3, 4, 0}, cfg::EShape::Circle, FP(5), 0, 0, false},
        {"circle just inside", {D(2.9994), FP(4), 0}, cfg::EShape::Circle, FP(5), 0, 0, true},
        {"floored square distance", {D(2.0), D(1.6733), 0}, cfg::EShape::Circle, D(2.5), 0, 0, true},
        {"far point does not wrap in", {65536, 0, 0}, cfg::EShape::Circle, FP(5), 0, 0, false},
        {"height is ignored", {1, 0, 900}, cfg::EShape::Circle, FP(2), 0, 0, true},
        {"semicircle beside anchor", {2, 0, 0}, cfg::EShape::SemiCircle, FP(5), 0, 0, false},
        {"semicircle in front", {0, 2, 0}, cfg::EShape::SemiCircle, FP(5), 0, 0, true},
        {"quadrant diagonal", {3, 3, 0}, cfg::EShape::Quadrant, FP(5), 0, 0, false},
        {"quadrant inside", {3, 2, 0}, cfg::EShape::Quadrant, FP(4), 0, 0, true},
        {"rect behind edge pivot", {0, -1, 0}, cfg::EShape::Rectangle, FP(10), FP(4), 0, false},
        {"rect in front", {1, 9, 0}, cfg::EShape::Rectangle, FP(10), FP(4), 0, true},
        {"rect too wide", {3, 9, 0}, cfg::EShape::Rectangle, FP(10), FP(4), 0, false},
        {"anchor itself", {0, 0, 5}, cfg::EShape::Rectangle, FP(10), FP(4), 0, true},
        {"sector inside", {1, 5, 0}, cfg::EShape::Sector, FP(10), FP(90), 0, true},
        {"sector off angle", {5, 1, 0}, cfg::EShape::Sector, FP(10), FP(90), 0, false},
        {"sector 360 means half 0", {1, 5, 0}, cfg::EShape::Sector, FP(10), FP(360), 0, false},
        {"sector zero ground", {0, 0, 3}, cfg::EShape::Sector, FP(10), FP(90), 0, false},
        {"strip limit", {3, 4, 0}, cfg::EShape::Circle, FP(10), 0, FP(2), false},
        {"strip inside", {1, 4, 0}, cfg::EShape::Circle, FP(10), 0, FP(2), true},
    };
    for (const Case& c : cases) {
        const FP p[3] = {c.p1, c.p2, c.p3};
        EXPECT_EQ(MathUtil::HitTest(c.offset, up, c.shape, p, EPivotType::Edge), c.inside) << c.what;
    }
    const FP p[3] = {FP(10), FP(10), 0};
    // With the pivot at the centre, a length of 10 reaches 5 both ways, so a point 4 behind is
    // inside; an edge pivot covers only the front.
    EXPECT_TRUE(MathUtil::HitTest({0, -4, 0}, up, cfg::EShape::Rectangle, p, EPivotType::Center));
    // A shape outside the enum hits nothing and leaves an error in the log.
    EXPECT_FALSE(MathUtil::HitTest({0, 0, 0}, up, static_cast<cfg::EShape>(9), p, EPivotType::Edge));
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "Area Type Error: '9'"));
}

TEST_F(MathUtilTest, AnglesAndRotations) {
    const auto near = [](FP a, double b) { return std::abs(a.AsDouble() - b) < 1e-4; };
    // Angles are signed, clockwise positive: up to right is 90, up to left is -90. Exactly
    // opposite vectors give -180, not 180.
    EXPECT_TRUE(near(MathUtil::VectorToAngle(TSVector::up, TSVector::right), 90));
    EXPECT_TRUE(near(MathUtil::VectorToAngle(TSVector::up, TSVector{-1, 0, 0}), -90));
    EXPECT_TRUE(near(MathUtil::VectorToAngle(TSVector::right, TSVector{-1, 0, 0}), -180));
    // Up is the neutral heading, so a position one unit ahead ends one unit along the new
    // direction. Height passes through unchanged.
    const TSVector r = MathUtil::RotatePosition(TSVector{0, 1, 7}, TSVector{1, 0, 0});
    EXPECT_TRUE(near(r.x, 1) && near(r.y, 0)) << r.ToString();
    EXPECT_EQ(r.z, FP(7));
    // The squares add up to 2.5e9, more than the 2^31 limit of FP, yet the direction must still
    // come out as (0.6, 0.8).
    const TSVector n = MathUtil::TSNormalized({30000, 40000, 0});
    EXPECT_TRUE(near(n.x, 0.6) && near(n.y, 0.8)) << n.ToString();
    EXPECT_EQ(MathUtil::TSMagnitude({20000, 0, 0}, MathUtil::MagnThreshold), MathUtil::MagnThreshold);
    EXPECT_TRUE(MathUtil::IsGreater(TSVector{0, 0, 11}, FP(10)));
}

TEST_F(MathUtilTest, LinesAndWithin) {
    // The line has no ends: measured to the segment from 0 to 1, the distance would be about 4.47
    // instead of 4.
    EXPECT_EQ(MathUtil::PointToLineDist({3, 4, 0}, {0, 0, 0}, {1, 0, 0}), FP(4));
    EXPECT_TRUE(MathUtil::PointBeforeFinal({1, 0, 0}, {0, 0, 0}, {2, 0, 0}));
    EXPECT_FALSE(MathUtil::PointBeforeFinal({3, 0, 0}, {0, 0, 0}, {2, 0, 0}));
    // Both lengths are compared from the start point, and the end itself still counts as within.
    EXPECT_TRUE(MathUtil::IsWithin({500, 0, 0}, {0, 0, 0}, {500, 0, 0}));
    EXPECT_FALSE(MathUtil::IsWithin({-1, 0, 0}, {0, 0, 0}, {500, 0, 0}));
    EXPECT_FALSE(MathUtil::IsWithin({501, 0, 0}, {0, 0, 0}, {500, 0, 0}));
    // Far coordinates do not wrap: both lengths cap at the threshold.
    EXPECT_TRUE(MathUtil::IsWithin({60000, 0, 0}, {0, 0, 0}, {50000, 0, 0}));
}

TEST_F(MathUtilTest, ListsBecomeVectorsWithMissingItemsCountingZero) {
    const std::vector<std::int32_t> ints{3, -4};
    const std::vector<float> floats{1.5f};
    EXPECT_EQ(MathUtil::ListToTSVector(ints), (TSVector{3, -4, 0}));
    EXPECT_EQ(MathUtil::ListToTSVector({}), TSVector::zero);
    EXPECT_EQ(MathUtil::ListToVector(ints), (Vell::Vector3{3, -4, 0}));
    EXPECT_EQ(MathUtil::ListToVector(floats), (Vell::Vector3{1.5f, 0, 0}));
    // The typed span picks the float overload, which a bare pair of braces would not name.
    EXPECT_EQ(MathUtil::ListToVector(std::span<const float>{}), (Vell::Vector3{0, 0, 0}));
}

TEST_F(MathUtilTest, LogicTimeAlignmentAndTableNumbers) {
    // Times snap to whole logic steps of 0.034 s: 0.1 is 2.94 steps and becomes 3, while 0.0345 is
    // 1.01 steps and becomes 1, so this is not a plain round up.
    EXPECT_EQ(BattleGameUtil::AlignLogicTime(D(0.1)), Const::FixedDeltaTime * FP(3));
    EXPECT_EQ(BattleGameUtil::AlignLogicTime(D(0.0345)), Const::FixedDeltaTime);
    EXPECT_EQ(BattleGameUtil::AlignLogicTime(FP::Zero), FP::Zero);
    EXPECT_EQ(Const::FixedDeltaTime.RawValue(), static_cast<FP::Raw>(0.034 * 4294967296.0));

    EXPECT_EQ(BattleNumber::MsToSeconds(34), FP(34) / FP(1000));
    EXPECT_EQ(BattleNumber::MsToSeconds(-1500), -(FP(3) / FP(2)));
    // Beyond 2^31 ms the value stays exact instead of wrapping; beyond the
    // number's range it saturates.
    EXPECT_EQ(BattleNumber::MsToSeconds(3'000'000'000LL), FP(3'000'000));
    EXPECT_EQ(BattleNumber::MsToSeconds(INT64_MAX), FP::MaxValue);
    EXPECT_EQ(BattleNumber::SecondsToMs(FP(3) / FP(2)), 1500);
    EXPECT_EQ(BattleNumber::FromTableFloat(0.5f), FP::Half);
}

TEST_F(MathUtilTest, BattleTimerFiresAfterItsPeriod) {
    BattleTimer t;
    t.fTotalTime = 1.0f;
    int calls = 0;
    Vell::Time::deltaTime = 0.25f;
    while (!t.HaveSleptFor(0.0f)) {
        ++calls;
        // Ends the test if the timer never fires, instead of looping forever.
        ASSERT_LT(calls, 20);
    }
    // Four steps of 0.25 make up the period of 1.0, yet the fifth call is the first to return
    // true.
    EXPECT_EQ(calls, 5);
    EXPECT_TRUE(t.HaveSleptFor(100.0f));
}

}  // namespace
}  // namespace App::Runtime::Battle

#include "App/Runtime/Battle/Logic/Utils/DelayInvoker.h"
#include "Oru/Core/Singleton/SingletonCreator.h"

namespace App::Runtime::Battle {
namespace {

TEST_F(MathUtilTest, DelayedCallsReplaceAndCountFrames) {
    Oru::Singleton::SingletonCreator::IsUnitTestMode(true);
    int calls = 0;
    // The address identifies the delayed call, so the value is irrelevant but the variable has to
    // keep its place while the call is pending.
    const int key = 0;
    const auto bump = [&] { ++calls; };
    DelayInvoker::DelayInvoke(&key, bump, FP::Half);
    Frames(10, 0.02f);  // 0.2 s
    DelayInvoker::DelayInvoke(&key, bump, FP::Half);
    Frames(20, 0.02f);  // 0.6 s: the first call would have run by now
    EXPECT_EQ(calls, 0);
    // The second request was made at 0.2 s and falls due at 0.7 s. By 0.8 s exactly one call has
    // run, which shows that the same key replaced the first request.
    Frames(10, 0.02f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(DelayInvoker::IsPending(&key));

    int framed = 0;
    // A delay of 0 frames runs the callback before NextFrameInvoke returns; a delay of 2 runs it
    // on the second frame.
    DelayInvoker::NextFrameInvoke([&] { ++framed; }, 0);
    EXPECT_EQ(framed, 1);
    DelayInvoker::NextFrameInvoke([&] { ++framed; }, 2);
    Frames(1);
    EXPECT_EQ(framed, 1);
    Frames(1);
    EXPECT_EQ(framed, 2);
}

}  // namespace
}  // namespace App::Runtime::Battle

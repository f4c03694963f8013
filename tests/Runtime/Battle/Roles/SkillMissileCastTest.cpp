/*
 * Checks the geometry and timing with which SkillMissileCast spreads missiles: fans, rings, timed
 * throws, splits and turned directions. Results come back as a value or in a vector the caller
 * passes, whose old contents are replaced. Of these calls the timed throw alone is given the
 * random source, so its test counts draws as well as shots.
 */
#include <gtest/gtest.h>

#include <vector>

#include "App/Runtime/Battle/Logic/Skill/SkillMissileCast.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using Vell::FP;

// Directions come out of fixed-point trigonometry, so they are compared within 0.001; what names
// the failing case.
void ExpectDir(const TSVector& v, double x, double y, double z, const char* what) {
    EXPECT_NEAR(v.x.AsDouble(), x, 1e-3) << what;
    EXPECT_NEAR(v.y.AsDouble(), y, 1e-3) << what;
    EXPECT_NEAR(v.z.AsDouble(), z, 1e-3) << what;
}

class SkillMissileCastTest : public Vell::Test::EngineTest {
protected:
    BattleRandom random;
};

TEST_F(SkillMissileCastTest, FanAlternatesRightAndLeftInStepsOf45) {
    const TSVector up{0, 1, 0};
    ExpectDir(SkillMissileCast::GetMissileFlyDir(up, 0, false), 0, 1, 0, "0");
    // Index 0 flies straight, odd ones turn right and even ones left, by 45 degrees more for each
    // pair, so 3 and 4 are at 90. 0.7071 is the sine and cosine of 45.
    ExpectDir(SkillMissileCast::GetMissileFlyDir(up, 1, false), 0.7071, 0.7071, 0, "1");
    ExpectDir(SkillMissileCast::GetMissileFlyDir(up, 2, false), -0.7071, 0.7071, 0, "2");
    ExpectDir(SkillMissileCast::GetMissileFlyDir(up, 3, false), 1, 0, 0, "3");
    ExpectDir(SkillMissileCast::GetMissileFlyDir(up, 4, false), -1, 0, 0, "4");
    const TSVector rising{0, 1, 1};
    EXPECT_EQ(SkillMissileCast::GetMissileFlyDir(rising, 0, false).z, FP(1));
    // The flag flattens the direction by dropping its z part.
    EXPECT_EQ(SkillMissileCast::GetMissileFlyDir(rising, 0, true).z, FP::Zero);
}

TEST_F(SkillMissileCastTest, RingCountsUntilTheAngleSumIsReached) {
    std::vector<TSVector> dirs;
    cfg::RoundCast ring;
    SkillMissileCast::RoundScatterDirections(ring, {1, 0, 0}, dirs);
    EXPECT_EQ(dirs.size(), 36u);
    ExpectDir(dirs.front(), 1, 0, 0, "first along the facing");
    ring.InterAngle = 50;
    ring.AngleSum = 120;
    SkillMissileCast::RoundScatterDirections(ring, {1, 0, 0}, dirs);
    // Angles 0, 50 and 100 lie below 120 while 150 does not. The sum itself is left out: 90 with
    // 180 gives 0 and 90, two directions.
    EXPECT_EQ(dirs.size(), 3u);
    // A caster facing left turns the other way.
    ring.InterAngle = 90;
    ring.AngleSum = 180;
    std::vector<TSVector> left;
    SkillMissileCast::RoundScatterDirections(ring, {-1, 0, 0}, left);
    SkillMissileCast::RoundScatterDirections(ring, {1, 0, 0}, dirs);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_NEAR(left[1].z.AsDouble(), dirs[1].z.AsDouble(), 1e-3);
    EXPECT_NEAR(left[1].x.AsDouble(), -dirs[1].x.AsDouble(), 1e-3);
}

TEST_F(SkillMissileCastTest, RoundThrowReleasesGroupsPerTickOrNothingWhenSpreadThin) {
    cfg::RoundThrow t;
    t.ScatterCount = 20;
    t.ScatterTime = 200;
    t.ScatterDist = 300;
    EXPECT_EQ(SkillMissileCast::RoundThrowPerTick(t), 3);
    std::vector<ThrowShot> shots;
    random.SetTSRandomSeed(2);
    SkillMissileCast::RoundThrowShots(random, t, {}, {}, {1, 0, 0}, shots);
    ASSERT_EQ(shots.size(), 20u);
    // Two draws per missile, made here although no random spread is set.
    EXPECT_EQ(random.TSDrawCount(), 40u);
    // The delay is the index divided by the group size of 3, so the last missile, index 19, waits
    // 6 ticks and its group has two.
    const std::vector<int> expected = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6};
    for (std::size_t i = 0; i < shots.size(); ++i) EXPECT_EQ(shots[i].delayTicks, expected[i]) << i;
    // Without random spread the points lie on the circle.
    EXPECT_NEAR(shots[0].dest.magnitude().AsDouble(), 300.0, 0.01);

    // Fewer missiles than ticks, or a spread under one tick: nothing is
    // thrown, and nothing is drawn.
    for (const int time : {1000, 20}) {
        SCOPED_TRACE(time);
        t.ScatterTime = time;
        EXPECT_EQ(SkillMissileCast::RoundThrowPerTick(t), 0);
        const auto draws = random.TSDrawCount();
        SkillMissileCast::RoundThrowShots(random, t, {}, {}, {1, 0, 0}, shots);
        // shots still held the 20 from before, so the call must clear it even when it throws
        // nothing.
        EXPECT_TRUE(shots.empty());
        EXPECT_EQ(random.TSDrawCount(), draws);
    }
    t.ScatterTime = 0;
    t.ScatterCount = 0;
    // Zero in both fields still gives a group of 20, so an unset count does not mean an empty
    // throw.
    EXPECT_EQ(SkillMissileCast::RoundThrowPerTick(t), 20);
}

TEST_F(SkillMissileCastTest, SplitTakesTheNearestWithTiesInOrder) {
    std::vector<int> chosen;
    SkillMissileCast::ChooseSplitTargets({FP(500), FP(100), FP(300)}, 2, chosen);
    EXPECT_EQ(chosen, (std::vector<int>{1, 2}));
    SkillMissileCast::ChooseSplitTargets({FP(500), FP(100), FP(300)}, 5, chosen);
    // When all fit they come in input order, not by distance, which would be 1, 2, 0.
    EXPECT_EQ(chosen, (std::vector<int>{0, 1, 2}));
    SkillMissileCast::ChooseSplitTargets({FP(7), FP(7), FP(7)}, 2, chosen);
    EXPECT_EQ(chosen, (std::vector<int>{0, 1}));
    SkillMissileCast::ChooseSplitTargets({FP(7), FP(7)}, 0, chosen);
    EXPECT_TRUE(chosen.empty());
    SkillMissileCast::ChooseSplitTargets({}, 3, chosen);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(SkillMissileCastTest, DirectionCastTurnsTheFacing) {
    cfg::DirectionCast cast;
    cast.Rotatez = 90;
    // A positive angle turns clockwise in the x-y plane, from up to right.
    ExpectDir(SkillMissileCast::DirectionCastDir({0, 1, 0}, cast), 1, 0, 0, "z 90");
    cast.Rotatez = 0;
    ExpectDir(SkillMissileCast::DirectionCastDir({0, 1, 0}, cast), 0, 1, 0, "none");
}

}  // namespace
}  // namespace App::Runtime::Battle

/*
 * Checks the arithmetic that SkillEffectValues applies to a chance, a condition or a hit, passing
 * plain numbers in place of roles. Rates are in basis points, where 10000 is 100%. Modes arrive as
 * bare integers, and an unhandled one refuses a condition or returns the value unchanged. The
 * random source matters to the chance test alone, which counts draws because a needless one would
 * shift later results from the same seed.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Skill/SkillEffectValues.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

class SkillEffectValuesTest : public Vell::Test::EngineTest {
protected:
    BattleRandom random;
};

TEST_F(SkillEffectValuesTest, ChanceAndDecisions) {
    random.SetTSRandomSeed(4);
    // A rate of 0 hits just as 10000 does, and both are settled without a draw.
    EXPECT_TRUE(SkillEffectValues::RandomHit(random, 0));
    EXPECT_TRUE(SkillEffectValues::RandomHit(random, 10000));
    EXPECT_EQ(random.TSDrawCount(), 0u);
    SkillEffectValues::RandomHit(random, 1);
    EXPECT_EQ(random.TSDrawCount(), 1u);

    // The bounds are joined by or: 0% passes under 7000 and 100% passes over 3000, so the outer
    // values hold too.
    for (std::int64_t hp : {0, 5000, 10000})
        EXPECT_TRUE(SkillEffectValues::HPRateHolds(hp, 10000, 3000, 7000));
    // Full HP does not reach a lower bound of 10001, which leaves the upper bound, and that is
    // inclusive: 3000 passes, 3001 fails.
    EXPECT_TRUE(SkillEffectValues::HPRateHolds(3000, 10000, 10001, 3000));
    EXPECT_FALSE(SkillEffectValues::HPRateHolds(3001, 10000, 10001, 3000));
    EXPECT_TRUE(SkillEffectValues::HPRateHolds(5, 0, 10001, 3000));  // no maximum reads as 0%

    EXPECT_TRUE(SkillEffectValues::CampHolds(1, false, false));
    EXPECT_FALSE(SkillEffectValues::CampHolds(1, true, false));
    EXPECT_TRUE(SkillEffectValues::CampHolds(2, true, false));
    EXPECT_TRUE(SkillEffectValues::CampHolds(3, true, true));
    EXPECT_TRUE(SkillEffectValues::CampHolds(4, true, false));
    EXPECT_FALSE(SkillEffectValues::CampHolds(9, true, true));
}

TEST_F(SkillEffectValuesTest, HurtAdditionScalesByTheAttributeRatioUpToItsMaximum) {
    bool applied = false;
    // ratio 2: x = 1 + 1 x 1000, capped at 500 basis points.
    EXPECT_EQ(SkillEffectValues::HurtAddition(1, 500, 1000, 200, 100, 1000, applied), 1050);
    EXPECT_TRUE(applied);
    // Mode 2 turns the ratio round, 300 / 100 = 3, so k = 1 + 2 x 1000 = 2001 and 1000 grows by
    // 20.01%, cut to 1200.
    EXPECT_EQ(SkillEffectValues::HurtAddition(2, 5000, 1000, 100, 300, 1000, applied),
              1200);  // ratio 3: k = 2001
    EXPECT_EQ(SkillEffectValues::HurtAddition(1, 500, 1000, 50, 100, 1000, applied), 1000);  // below 1: k 0
    // applied still held true from the calls before, so this shows it is also written when there
    // is no bonus.
    EXPECT_FALSE(applied);
    EXPECT_EQ(SkillEffectValues::HurtAddition(2, 500, 1000, 0, 100, 1000, applied), 1000);
    EXPECT_EQ(SkillEffectValues::HurtAddition(3, 500, 1000, 100, 100, 1000, applied), 1000);
}

TEST_F(SkillEffectValuesTest, CorrectionModes) {
    struct Case {
        int mode, p2, p3;
        std::int64_t hp, max, expected;
    };
    // Modes 4 and 6 are asked at exactly 30% of HP, where neither adds its 20%. Mode 7 adds 10% of
    // 5000 plus 9, and mode 8 leaves the 9 out.
    const Case cases[] = {
        {1, 5000, 0, 500, 1000, 1250},   // half HP lost half of the 50% bonus
        {2, 5000, 0, 1000, 1000, 1000},  // full HP: no bonus
        {3, 3000, 2000, 200, 1000, 1200},   {4, 3000, 2000, 300, 1000, 1000},
        {5, 3000, 2000, 400, 1000, 1200},   {6, 3000, 2000, 300, 1000, 1000},
        {7, 1000, 0, 0, 0, 1000 + 500 + 9}, {8, 1000, 0, 0, 0, 1000 + 500},
        {9, 1000, 0, 0, 0, 1000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SkillEffectValues::CorrectCalculate(c.mode, c.p2, c.p3, c.hp, c.max, 5000, 9, 1000),
                  c.expected)
            << c.mode;
    }
    // A maximum of 0 gives the whole 50% here, while HPRateHolds reads it as 0%.
    EXPECT_EQ(SkillEffectValues::CorrectCalculate(1, 5000, 0, 5, 0, 0, 0, 1000), 1500);  // no maximum
}

TEST_F(SkillEffectValuesTest, HurtCorrectionBelowAThresholdAndStability) {
    EXPECT_EQ(SkillEffectValues::HurtCorrection(5000, 3000, 200, 1000, 1000), 1500);
    EXPECT_EQ(SkillEffectValues::HurtCorrection(5000, 3000, 300, 1000, 1000), 1000);
    EXPECT_EQ(SkillEffectValues::HurtCorrection(0, 3000, 0, 1000, 1000), 1000);

    // Fully stable: the hit becomes 10% of 10000 HP whatever it was.
    EXPECT_EQ(SkillEffectValues::DamageStability(1000, 10000, 10000, 4000), 1000);
    EXPECT_EQ(SkillEffectValues::DamageStability(1000, 0, 10000, 4000), 4000);
    // Half stable: sqrt(1000 x 4000).
    EXPECT_NEAR(static_cast<double>(SkillEffectValues::DamageStability(1000, 5000, 10000, 4000)), 2000.0,
                2.0);
    EXPECT_EQ(SkillEffectValues::DamageStability(1000, 5000, 10000, 0), 0);
    EXPECT_EQ(SkillEffectValues::ScaledAttr(1000, 2500, 7), 257);
    // The share of -0.0999 is cut toward zero, not floored to -1.
    EXPECT_EQ(SkillEffectValues::ScaledAttr(-999, 1, 0), 0);
}

}  // namespace
}  // namespace App::Runtime::Battle

/*
 * Checks the chance rolls and HP arithmetic behind a role's passives, calling the static rules
 * directly with plain numbers and no role. The roll test counts draws on the fixture's random
 * source, so it pins both the outcome and how far the shared sequence advances. The HP tests pass
 * a running sum by reference and check the casts returned together with the remainder left in it.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Role/RolePassiveRules.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

class RolePassiveRulesTest : public Vell::Test::EngineTest {
protected:
    BattleRandom random;
};

TEST_F(RolePassiveRulesTest, RollBoundsDifferPerTrigger) {
    random.SetTSRandomSeed(9);
    int attackAt1 = 0, hitAt1 = 0;
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(RolePassiveRules::AttackRoll(random, 10000));
        ASSERT_TRUE(RolePassiveRules::HitRoll(random, 9999));
        attackAt1 += RolePassiveRules::AttackRoll(random, 1) ? 1 : 0;
        hitAt1 += RolePassiveRules::HitRoll(random, 1) ? 1 : 0;
    }
    // At a chance of 1 in about 10000, 3000 rolls succeed 0.3 times on average, so ten leaves a
    // wide margin.
    EXPECT_LT(attackAt1, 10);
    EXPECT_LT(hitAt1, 10);
    // Four rolls in each of 3000 passes: a chance that is certain to succeed still uses up one
    // draw.
    EXPECT_EQ(random.TSDrawCount(), 12000u);

    // A chance below 1 never rolls and never fails; a death passive of 10000 never rolls.
    const std::uint64_t before = random.TSDrawCount();
    EXPECT_TRUE(RolePassiveRules::AttackRoll(random, 0));
    EXPECT_TRUE(RolePassiveRules::HitRoll(random, -3));
    EXPECT_TRUE(RolePassiveRules::DeathRoll(random, 10000));
    EXPECT_EQ(random.TSDrawCount(), before);
    RolePassiveRules::DeathRoll(random, 5000);
    EXPECT_EQ(random.TSDrawCount(), before + 1);
}

TEST_F(RolePassiveRulesTest, HpLossCarriesTheRemainderAndIsBounded) {
    std::int64_t sum = 0;
    // 60 is short of the step of 100, so it stays in the sum; 50 more makes 110, which pays one
    // cast and leaves 10.
    EXPECT_EQ(RolePassiveRules::AddHPLoss(sum, 60, 100), 0);
    EXPECT_EQ(RolePassiveRules::AddHPLoss(sum, 50, 100), 1);
    EXPECT_EQ(sum, 10);
    sum = 0;
    EXPECT_EQ(RolePassiveRules::AddHPLoss(sum, 250, 100), 2);
    EXPECT_EQ(sum, 50);
    // A heavy blow against a small step casts in full: only a runaway meets the bound.
    sum = 0;
    EXPECT_EQ(RolePassiveRules::AddHPLoss(sum, 500 * 100 + 5, 100), 500);
    EXPECT_EQ(sum, 5);
    // A loss beyond 2^31 neither wraps nor casts without bound.
    sum = 0;
    EXPECT_EQ(RolePassiveRules::AddHPLoss(sum, std::int64_t{5} << 40, 1), RolePassiveRules::kMaxHPLossCasts);
    // Only the casts granted are taken off, so the loss above the bound stays in the sum.
    EXPECT_EQ(sum, (std::int64_t{5} << 40) - RolePassiveRules::kMaxHPLossCasts);
    sum = 0;
    EXPECT_EQ(RolePassiveRules::AddHPLoss(sum, (std::int64_t{3} << 32) + 7, std::int64_t{1} << 32), 3);
    EXPECT_EQ(sum, 7);
}

TEST_F(RolePassiveRulesTest, HpIncreaseStartsOnlyWhenCrossingUpwards) {
    // The first number is the HP before the gain: 40 + 20 = 60 passes half of 100, while 55
    // already lies above it.
    EXPECT_TRUE(RolePassiveRules::CrossesHPIncrease(40, 20, 100, 50));
    EXPECT_FALSE(RolePassiveRules::CrossesHPIncrease(55, 15, 100, 50));
    EXPECT_TRUE(RolePassiveRules::CrossesHPIncrease(49, 1, 100, 50));  // reaching the threshold counts
    EXPECT_FALSE(RolePassiveRules::CrossesHPIncrease(40, 0, 100, 50));
    EXPECT_FALSE(RolePassiveRules::CrossesHPIncrease(40, 20, 0, 50));
    const std::int64_t big = std::int64_t{6} << 40;
    EXPECT_TRUE(RolePassiveRules::CrossesHPIncrease(big / 4, big / 2, big, 50));
}

}  // namespace
}  // namespace App::Runtime::Battle

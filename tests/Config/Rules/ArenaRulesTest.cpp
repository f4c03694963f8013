/*
 * Checks arena score changes and daily rank rewards against small tables built in code, including
 * results at the edges of the score steps and rank ranges.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "App/Config/Rules/ArenaRules.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using RulesTest::TableOf;

// Two score steps as the shipped rule: K 32 below 1500 and 24 from 1500, Elo's 400 and 10.
std::unique_ptr<cfg::ArenaIntegraltRule> ScoreRule() {
    std::vector<cfg::ArenaIntegraltRuleCfg> rows(2);
    rows[0].Id = 1, rows[0].IntegralStep.Min = 0, rows[0].IntegralStep.Max = 1499, rows[0].MMRK = 32;
    // Max is left unset on the top step, and a score of 1600 must still land here.
    rows[1].Id = 2, rows[1].IntegralStep.Min = 1500, rows[1].MMRK = 24;
    for (auto& r : rows) r.MMRSx = 400.0f, r.MMRSy = 10.0f;
    return TableOf<cfg::ArenaIntegraltRule>(rows);
}

TEST(ArenaScore, TheChangeFollowsTheStepOfOnesOwnScoreAndNeverGoesBelowNothing) {
    const auto rule = ScoreRule();
    struct Case {
        std::int64_t score, opponent;
        bool won;
        std::int32_t change;
    };
    // The expected result is 1 / (1 + 10^((opponent - score) / 400)), and the change is K times
    // the outcome minus that. Equal scores give 32 x 0.5 = 16. At 1000 against 1400 a loss costs
    // 32 / 11 = 2.9, which rounds to 3. At 2 against 2 the loss of 16 is cut to the 2 points held.
    const Case cases[] = {
        {1000, 1000, true, 16},  {1000, 1000, false, -16},
        {1000, 1400, true, 29},  // the underdog's win: 32 x (1 - 1/11)
        {1000, 1400, false, -3}, {1400, 1000, true, 3},
        {1600, 1600, true, 12},  // the upper step's K
        {2, 2, false, -2},       // a loss takes at most what is held
    };
    for (const Case& c : cases)
        EXPECT_EQ(cfg::Rules::ArenaScoreChange(*rule, c.score, c.opponent, c.won), c.change)
            << c.score << " against " << c.opponent << (c.won ? " won" : " lost");
    // Without any step there is no K, so the score stays as it is.
    const auto none = TableOf<cfg::ArenaIntegraltRule>(std::vector<cfg::ArenaIntegraltRuleCfg>{});
    EXPECT_EQ(cfg::Rules::ArenaScoreChange(*none, 1000, 1000, true), 0);
}

TEST(ArenaScore, RankRewardsComeFromTheFirstRowHoldingTheRank) {
    std::vector<cfg::ArenaRankDayRewardCfg> rows(2);
    rows[0].Id = 1, rows[0].Rank.Min = 1, rows[0].Rank.Max = 1,
    rows[0].Rewards.push_back(RulesTest::Cost(2, 100));
    // Both ends of a range count: rank 10 gets both rewards of this row, while ranks 0 and 11 fall
    // outside the table and get an empty list.
    rows[1].Id = 2, rows[1].Rank.Min = 2, rows[1].Rank.Max = 10,
    rows[1].Rewards.push_back(RulesTest::Cost(2, 50));
    rows[1].Rewards.push_back(RulesTest::Cost(1, 7));
    const auto table = TableOf<cfg::ArenaRankDayReward>(rows);
    EXPECT_TRUE(cfg::Rules::ArenaRankRewards(*table, 0).empty());
    ASSERT_EQ(cfg::Rules::ArenaRankRewards(*table, 1).size(), 1u);
    EXPECT_EQ(cfg::Rules::ArenaRankRewards(*table, 1)[0].Num, 100);
    EXPECT_EQ(cfg::Rules::ArenaRankRewards(*table, 10).size(), 2u);
    EXPECT_TRUE(cfg::Rules::ArenaRankRewards(*table, 11).empty());
}

}  // namespace

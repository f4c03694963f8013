/*
 * Checks the bonus a cheat gives by level and star, the cost of raising either, and the fetter
 * levels that a number of members activates. The bonus is worked out once as a single-precision
 * fraction and then turned into a percent for display or into a fixed-point value for battle, so
 * the tests pin exact values and not near ones.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "App/Config/Rules/CheatRules.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using cfg::TypeQuality;

// The list of star bonuses starts at star 1, while the list of rise costs is indexed by the star
// already held.
cfg::Cheatsment::CheatsQualityCfg Quality() {
    cfg::Cheatsment::CheatsQualityCfg q;
    q.StarRiseCost = {2, 3};
    q.StarAttrPer = {5, 10, 20};
    q.IntensifyAddAttrPer = 10;
    return q;
}

TEST(CheatBonus, SinglePrecisionFractionAndItsShownForms) {
    const auto q = Quality();
    // Star 2 picks the second entry, 10, and the two levels above the first add 10 percent each,
    // hence the factor 1.2.
    const float f = cfg::Rules::CheatBonusFraction(&q, 3, 2);  // 10 / 100 x 1.2
    EXPECT_EQ(f, 0.1f * 1.2f);
    EXPECT_EQ(cfg::Rules::CheatBonusPercent(f), 12);
    EXPECT_EQ(cfg::Rules::CheatBattleBonus(Vell::FP::FromFloat(f)), 1200);
    // 0.29f is 0.2899999916...: fixed point keeps 2899 where a float product rounds to 2900.
    EXPECT_EQ(cfg::Rules::CheatBattleBonus(Vell::FP::FromFloat(0.29f)), 2899);
    // Level 11 adds ten times 10 percent and doubles the 20 of star 3 to 40. Stars 0 and 4 lie
    // outside the three entries and give 0.
    const struct {
        std::int32_t level, star;
        std::int32_t percent;
    } cases[] = {{1, 1, 5}, {1, 3, 20}, {11, 3, 40}, {5, 0, 0}, {5, 4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(cfg::Rules::CheatBonusPercent(cfg::Rules::CheatBonusFraction(&q, c.level, c.star)),
                  c.percent)
            << c.level << " " << c.star;
    EXPECT_EQ(cfg::Rules::CheatBonusFraction(nullptr, 3, 2), 0.0f);
    // Broken design data: the percent saturates, and a non-finite one reads 0.
    const struct {
        float fraction;
        std::int32_t percent;
    } edges[] = {{1e30f, INT32_MAX},
                 {-1e30f, INT32_MIN},
                 {std::numeric_limits<float>::infinity(), 0},
                 {std::numeric_limits<float>::quiet_NaN(), 0},
                 {-0.049f, -4}};
    // The percent drops its fraction towards zero: -4.9 reads -4, not -5.
    for (const auto& e : edges) EXPECT_EQ(cfg::Rules::CheatBonusPercent(e.fraction), e.percent) << e.fraction;
}

TEST(CheatStars, CopiesNeededUntilTheListEnds) {
    const auto q = Quality();
    EXPECT_EQ(cfg::Rules::CheatStarNeed(&q, 0), 2);
    EXPECT_EQ(cfg::Rules::CheatStarNeed(&q, 1), 3);
    // Two rises are listed, so at star 2 the need is 0: there is no further rise.
    EXPECT_EQ(cfg::Rules::CheatStarNeed(&q, 2), 0);
}

TEST(CheatIntensify, RowCountLimitsAndSpansSum) {
    std::vector<cfg::Cheatsment::CheatsIntensifyCfg> rows(10);
    for (int l = 1; l <= 10; ++l) {
        auto& r = rows[static_cast<std::size_t>(l - 1)];
        r.Level = l;
        r.SRCost = RulesTest::Cost(77, l);
        r.CostSelfNum = 1;
    }
    const auto table = RulesTest::TableOf<cfg::Cheatsment::CheatsIntensify>(rows);
    // The number of rows is the highest level, so level 10 of 10 cannot be raised.
    EXPECT_FALSE(cfg::Rules::CheatCanIntensify(*table, 10));
    EXPECT_TRUE(cfg::Rules::CheatCanIntensify(*table, 9));
    EXPECT_EQ(cfg::Rules::IntensifyCostOf(*table->GetOrDefault(9), TypeQuality::SR)->Num, 9);
    EXPECT_EQ(cfg::Rules::IntensifyCostOf(*table->GetOrDefault(9), TypeQuality::UR2), nullptr);
    // The span stops below the last row even though 20 is asked for. The costs of 8 and 9 share
    // one item and are summed into one entry of 17, with one own copy per row.
    const auto span = cfg::Rules::IntensifySpanCost(*table, TypeQuality::SR, 8, 20);  // rows 8 and 9
    ASSERT_EQ(span.Items.size(), 1u);
    EXPECT_EQ(span.Items[0].Num, 17);
    EXPECT_EQ(span.SelfCopies, 2);
}

TEST(CheatFetters, LevelsActiveByMembers) {
    cfg::Cheatsment::CheatsFetterCfg f;
    f.FettersNum = {2, 4};
    EXPECT_EQ(cfg::Rules::ActiveFetterLevels(f, 1), 0);
    // Three members meet the threshold of 2 but not the one of 4.
    EXPECT_EQ(cfg::Rules::ActiveFetterLevels(f, 3), 1);
    EXPECT_EQ(cfg::Rules::ActiveFetterLevels(f, 4), 2);
}

}  // namespace

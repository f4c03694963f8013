/*
 * Exercises the level a hero gains inside a battle, over level tables built in memory. Gain adds
 * experience and rises by one level at most, while SetLevel jumps straight to a level; both add
 * free refreshes for the levels passed, at the rate given to the constructor. The edge cases are
 * the last row, an empty table and a missing row. The last test needs no table and reads the
 * quality ratings of a single row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "App/Config/Rules/BattleLevel.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using cfg::TypeQuality;
using cfg::Combat::FFHeroLevel;
using cfg::Combat::FFHeroLevelCfg;
using cfg::Rules::BattleLevel;

// Levels 1..30; level n needs n x 100 experience.
std::unique_ptr<FFHeroLevel> Levels(int count = 30) {
    std::vector<FFHeroLevelCfg> rows(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        rows[static_cast<std::size_t>(i)].Level = i + 1;
        rows[static_cast<std::size_t>(i)].NeedExp = (i + 1) * 100;
    }
    return RulesTest::TableOf<FFHeroLevel>(rows);
}

TEST(BattleLevel, OneLevelPerGainCarryingTheRest) {
    const auto table = Levels();
    BattleLevel level(*table, 2);
    // The steps share one BattleLevel, so their order matters. 250 - 100 leaves 150, and 50 more
    // meets the 200 of level 2 exactly. 299 misses 300 by one, and 1000 more leaves 1299 - 300 =
    // 999, which exceeds the 400 of level 4 but waits for the next gain.
    const struct {
        std::int64_t gain;
        bool rose;
        std::int32_t level;
        std::int64_t exp;
    } steps[] = {
        {250, true, 2, 150},  // 100 needed, one level only
        {50, true, 3, 0},     // 200 needed at level 2
        {299, false, 3, 299},
        {1000, true, 4, 999},  // still one level
    };
    for (const auto& s : steps) {
        EXPECT_EQ(level.Gain(s.gain), s.rose) << s.gain;
        EXPECT_EQ(level.Level(), s.level);
        EXPECT_EQ(level.Exp(), s.exp);
        ASSERT_NE(level.Row(), nullptr);
        EXPECT_EQ(level.Row()->Level, s.level);
    }
    // Three of the four gains rose, at 2 refreshes each.
    EXPECT_EQ(level.FreeRefreshes(), 3 * 2);
}

TEST(BattleLevel, TheLastRowCapsTheLevelButNotTheExperience) {
    const auto table = Levels(2);
    BattleLevel level(*table, 1);
    // Meeting the need exactly leaves 0 experience, so the 5000 read below is the whole second
    // gain.
    EXPECT_TRUE(level.Gain(100));
    EXPECT_FALSE(level.Gain(5000));
    EXPECT_EQ(level.Level(), 2);
    EXPECT_EQ(level.Exp(), 5000);
    EXPECT_EQ(level.FreeRefreshes(), 1);
}

TEST(BattleLevel, QuickBattleJumpsAndGrantsEveryLevelPassed) {
    const auto table = Levels();
    BattleLevel level(*table, 3);
    level.SetLevel(5);
    EXPECT_EQ(level.Level(), 5);
    // From level 1 to 5 is four levels at 3 refreshes each.
    EXPECT_EQ(level.FreeRefreshes(), 3 * 4);
    ASSERT_NE(level.Row(), nullptr);
    EXPECT_EQ(level.Row()->NeedExp, 500);
    // A target past the table stops at its last row, 30. The 25 further levels add 75 refreshes to
    // the 12 already granted, which makes 3 x 29.
    level.SetLevel(99);
    EXPECT_EQ(level.Level(), 30);
    EXPECT_EQ(level.FreeRefreshes(), 3 * 29);
}

TEST(BattleLevel, EmptyTableAndMissingRowsStopLevelling) {
    const auto empty = RulesTest::TableOf<FFHeroLevel>(std::vector<FFHeroLevelCfg>{});
    BattleLevel none(*empty, 1);
    EXPECT_FALSE(none.Gain(1000));
    EXPECT_EQ(none.Level(), 1);

    // Rows 1 and 3: level 2 has no row, so it is where gains stop counting.
    std::vector<FFHeroLevelCfg> rows(2);
    rows[0].Level = 1;
    rows[0].NeedExp = 10;
    rows[1].Level = 3;
    rows[1].NeedExp = 10;
    const auto gap = RulesTest::TableOf<FFHeroLevel>(rows);
    BattleLevel level(*gap, 1);
    // The rise depends on the row being left, not on the one being entered, so level 2 is reached
    // although Row() is null there.
    EXPECT_TRUE(level.Gain(10));
    EXPECT_EQ(level.Row(), nullptr);
    EXPECT_FALSE(level.Gain(100));
    EXPECT_EQ(level.Level(), 2);
}

TEST(BattleLevel, RatingsDrawOnlyPositiveQualitiesAndShowPercent) {
    FFHeroLevelCfg row;
    // SSR is listed with rating 0: it can be looked up and shown as 0%, but it is not among the
    // eligible qualities.
    for (const auto& [q, r] :
         {std::pair{TypeQuality::R, 0.6f}, {TypeQuality::SR, 0.4f}, {TypeQuality::SSR, 0.0f}}) {
        cfg::EquipRefreshPair p;
        p.Quality = q;
        p.Rating = r;
        row.RefreshRatings.push_back(std::move(p));
    }
    const auto eligible = cfg::Rules::EligibleQualities(&row);
    ASSERT_EQ(eligible.size(), 2u);
    EXPECT_EQ(eligible[0]->Quality, TypeQuality::R);
    EXPECT_EQ(eligible[1]->Quality, TypeQuality::SR);
    EXPECT_EQ(cfg::Rules::RatingPercentText(cfg::Rules::QualityRating(&row, TypeQuality::R)), "60%");
    EXPECT_EQ(cfg::Rules::RatingPercentText(cfg::Rules::QualityRating(&row, TypeQuality::SR)), "40%");
    EXPECT_EQ(cfg::Rules::RatingPercentText(cfg::Rules::QualityRating(&row, TypeQuality::SSR)), "0%");
    // A quality the row does not list and a null row both read as 0.
    EXPECT_EQ(cfg::Rules::QualityRating(&row, TypeQuality::UR), 0.0f);
    EXPECT_EQ(cfg::Rules::QualityRating(nullptr, TypeQuality::R), 0.0f);
}

}  // namespace

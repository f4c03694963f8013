/*
 * Checks how elite chapters unlock and advance, and which shop equipment step they give, on one
 * table of four chapters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "App/Config/Rules/EliteRules.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using RulesTest::TableOf;

TEST(EliteChapters, ProgressLocksAndShopSteps) {
    std::vector<cfg::EliteChapterCfg> rows(4);
    const int steps[] = {3, 3, 4, 5};
    for (int i = 0; i < 4; ++i) {
        rows[static_cast<std::size_t>(i)].ID = i + 1;
        // Chapters 1 to 4 wait for normal chapters 5, 10, 15 and 20, so chapter 2 opens at
        // progress 10 and stays locked at 9.
        rows[static_cast<std::size_t>(i)].UnlockChapterid = 5 * (i + 1);
        rows[static_cast<std::size_t>(i)].ShopEquipStep = steps[i];
    }
    const auto table = TableOf<cfg::EliteChapter>(rows);
    // Progress beyond the table is clamped: 9 reads as 4, the last row.
    EXPECT_EQ(cfg::Rules::ElitePassed(*table, 9), 4);
    EXPECT_EQ(cfg::Rules::EliteNext(*table, 2), 3);
    EXPECT_EQ(cfg::Rules::EliteNext(*table, 4), 4);
    EXPECT_EQ(cfg::Rules::EliteChallengeLock(*table, 2, 10, 1), cfg::Rules::EliteLock::Open);
    EXPECT_EQ(cfg::Rules::EliteChallengeLock(*table, 2, 9, 1), cfg::Rules::EliteLock::NeedNormalChapter);
    EXPECT_EQ(cfg::Rules::EliteChallengeLock(*table, 3, 99, 1), cfg::Rules::EliteLock::NeedPreviousElite);
    EXPECT_EQ(cfg::Rules::EliteLockToast(*table->GetOrDefault(2)), "通关普通章节第10章开启");
    EXPECT_EQ(cfg::Rules::EliteShopStep(*table, 3), 4);
    EXPECT_EQ(cfg::Rules::EliteShopStep(*table, 0), 3);  // none passed: the lowest step, no failed lookup
    // Steps 3, 3, 4, 5 collapse to three pairs; the repeated step 3 keeps chapter 1, not chapter
    // 2.
    const auto map = cfg::Rules::EliteStepFirstChapters(*table);
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map[0], (std::pair<std::int32_t, std::int32_t>{3, 1}));
    EXPECT_EQ(map[2], (std::pair<std::int32_t, std::int32_t>{5, 4}));
}

}  // namespace

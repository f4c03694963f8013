#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "App/Config/Rules/EliteRules.h"
#include "App/Config/Rules/WaveRules.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using RulesTest::TableOf;

std::unique_ptr<cfg::EliteMonsterGrowup> Windows() {
    std::vector<cfg::EliteMonsterGrowupCfg> rows(3);
    for (int i = 0; i < 3; ++i) rows[static_cast<std::size_t>(i)].Id = i + 1;
    rows[0].TimeRage = {0, 60};
    rows[0].AttkBaseGrowup = 9999;  // the first row is never added
    rows[1].TimeRage = {70, 120};   // a gap from 60 to 70
    rows[1].AttkBaseGrowup = 500, rows[1].AttkCahpterGrowup = 100;
    rows[1].HpBaseGrowup = 200;
    rows[2].TimeRage = {120, 200};
    rows[2].AttkBaseGrowup = 1;
    return TableOf<cfg::EliteMonsterGrowup>(rows);
}

TEST(EliteGrowth, WindowsChapterPartAndScaling) {
    const auto table = Windows();
    const struct {
        std::int32_t chapter;
        std::int64_t timeMs;
        std::int64_t attack;
    } cases[] = {
        {12, 60000, 10000},                        // the window's end: still the first row
        {12, 65000, 10000},                        // in the gap
        {12, 70000, 10000},                        // a window's start is outside it
        {12, 70034, 10700},                        // inside: 500 + 100 x 2
        {5, 70034, 10500},                         // chapters 1 to 5 get no chapter part
        {6, 70034, 10600},   {12, 120000, 10700},  // the end of one and start of the next
        {12, 120034, 10701},
    };
    for (const auto& c : cases) {
        cfg::Rules::EliteMonsterGrowth g(*table, c.chapter);
        for (std::int64_t t = 0; t <= c.timeMs; t += 34) g.Tick(t);
        g.Tick(c.timeMs);
        EXPECT_EQ(g.Attack(), c.attack) << c.chapter << " at " << c.timeMs;
    }
    cfg::Rules::EliteMonsterGrowth g(*table, 12);
    g.Tick(70034);
    cfg::Combat::FFMonsterLootCfg loot;
    loot.BaseAttrs.emplace_back(cfg::Role::AttrType::Attack, 1000);
    EXPECT_EQ(cfg::Rules::ChapterMonsterAttrs(loot, g, 15000, 10000)[0].Value, 1605);

    std::vector<cfg::EliteMonsterGrowupCfg> one(1);
    one[0].TimeRage = {0, 10};
    const auto single = TableOf<cfg::EliteMonsterGrowup>(one);
    cfg::Rules::EliteMonsterGrowth s(*single, 30);
    s.Tick(500000);
    EXPECT_EQ(s.Attack(), 10000);
    EXPECT_EQ(s.Hp(), 10000);
}

TEST(EliteChapters, ProgressLocksAndShopSteps) {
    std::vector<cfg::EliteChapterCfg> rows(4);
    const int steps[] = {3, 3, 4, 5};
    for (int i = 0; i < 4; ++i) {
        rows[static_cast<std::size_t>(i)].ID = i + 1;
        rows[static_cast<std::size_t>(i)].UnlockChapterid = 5 * (i + 1);
        rows[static_cast<std::size_t>(i)].ShopEquipStep = steps[i];
    }
    const auto table = TableOf<cfg::EliteChapter>(rows);
    EXPECT_EQ(cfg::Rules::ElitePassed(*table, 9), 4);
    EXPECT_EQ(cfg::Rules::EliteNext(*table, 2), 3);
    EXPECT_EQ(cfg::Rules::EliteNext(*table, 4), 4);
    EXPECT_EQ(cfg::Rules::EliteChallengeLock(*table, 2, 10, 1), cfg::Rules::EliteLock::Open);
    EXPECT_EQ(cfg::Rules::EliteChallengeLock(*table, 2, 9, 1), cfg::Rules::EliteLock::NeedNormalChapter);
    EXPECT_EQ(cfg::Rules::EliteChallengeLock(*table, 3, 99, 1), cfg::Rules::EliteLock::NeedPreviousElite);
    EXPECT_EQ(cfg::Rules::EliteLockToast(*table->GetOrDefault(2)), "通关普通章节第10章开启");
    EXPECT_EQ(cfg::Rules::EliteShopStep(*table, 3), 4);
    EXPECT_EQ(cfg::Rules::EliteShopStep(*table, 0), 3);  // none passed: the lowest step, no failed lookup
    const auto map = cfg::Rules::EliteStepFirstChapters(*table);
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map[0], (std::pair<std::int32_t, std::int32_t>{3, 1}));
    EXPECT_EQ(map[2], (std::pair<std::int32_t, std::int32_t>{5, 4}));
}

}  // namespace

/*
 * Feeds two battle controllers by hand, with no battle running, and checks what they report. The
 * first test sends a fixed list of hits into the hurt statistics and reads back one entry for each
 * source of damage. The second gives the level-up panel callbacks that log screen openings and
 * closings, then expects the log to stay empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Runtime/Battle/Controllers/BattleLevelUpPanelCtrl.h"
#include "App/Runtime/Battle/Controllers/HurtStatisticsCtrl.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle::Controllers {
namespace {

class BattleControllersTest : public Vell::Test::EngineTest {};

TEST_F(BattleControllersTest, HitsGoToTheirSourcesInTheOrderTheSourcesFirstHit) {
    HurtStatisticsCtrl stats;
    const struct {
        int skill;
        bool normal;
        cfg::SkillCategory category;
        std::int64_t hurt;
    } hits[] = {
        {0, false, cfg::SkillCategory::HERO_SKILL, 50},   // the exclusive skill
        {0, true, cfg::SkillCategory::HERO_SKILL, 7},     // a hit without a skill is a normal attack
        {12, true, cfg::SkillCategory::NORMAL_SKILL, 3},  // a normal attack
        {0, false, cfg::SkillCategory::HERO_SKILL, 25},
        {99, false, static_cast<cfg::SkillCategory>(7), 1000},  // no such category: not counted
        {99, false, cfg::SkillCategory::NORMAL_SKILL, 1000},    // no skill record: not counted
    };
    for (const auto& h : hits) stats.HurtStatistics({h.skill, h.normal, h.category, h.hurt});
    const std::vector<HurtItemData> data = stats.GetHurtData();
    // The two 1000-point hits are dropped, which leaves 50 + 25 = 75 for the exclusive skill and 7
    // + 3 = 10 for normal attacks.
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0].id, HurtStatisticsCtrl::ExclusiveSkillHurtID);
    EXPECT_EQ(data[0].HurtValue, 75);
    EXPECT_FALSE(data[0].IsNormalAttack);
    EXPECT_EQ(data[1].id, HurtStatisticsCtrl::NormalHurtID);
    EXPECT_EQ(data[1].HurtValue, 10);
    EXPECT_TRUE(data[1].IsNormalAttack);
    stats.Disable();
    EXPECT_TRUE(stats.GetHurtData().empty());
}

TEST_F(BattleControllersTest, APanelWithoutAChapterBattleOpensAndClosesNothing) {
    BattleLevelUpPanelCtrl panel;
    std::vector<std::string> calls;
    // The co_return makes this lambda a coroutine, which is how it yields the Task the callback
    // must return. The view name comes by value, so the coroutine holds its own copy.
    panel.screens.open = [&](std::string view,
                             std::shared_ptr<Oru::Core::UI::UIViewParam>) -> Vell::Task<void> {
        calls.push_back("open " + view);
        co_return;
    };
    panel.screens.close = [&](std::string view) { calls.push_back("close " + view); };
    for (int i = 0; i < 3; ++i) panel.Update(Vell::FP(34));
    panel.CloseBattleLevelUpView();
    panel.CloseBattleShowView();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(panel.IsBuyCheats());
    EXPECT_FALSE(panel.IsBuySkill());
}

}  // namespace
}  // namespace App::Runtime::Battle::Controllers

/*
 * Checks the damage statistics and the level-up panel without a running chapter battle. Hits are
 * handed straight to HurtStatistics and read back through GetHurtData, which shows how they are
 * grouped by source and which are dropped. The artifact test first installs small tables of its
 * own, because the grouping follows links from skill to hero skill and from artifact to treasure.
 * The panel test replaces the open and close hooks with a log and expects it to stay empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/BattleScreens/BattleLevelUpPanelCtrl.h"
#include "App/Runtime/BattleScreens/HurtStatisticsCtrl.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::BattleScreens {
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
    // Fed in table order, which matters because the entries come back in the order their sources
    // first hit.
    for (const auto& h : hits) stats.HurtStatistics({h.skill, h.normal, h.category, h.hurt});
    const std::vector<HurtItemData> data = stats.GetHurtData();
    // Six hits leave two entries: the exclusive skill gets 50 + 25 = 75 and the normal attack 7 +
    // 3 = 10. Either 1000 would stand out at once if it were counted.
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0].id, HurtStatisticsCtrl::ExclusiveSkillHurtID);
    EXPECT_EQ(data[0].HurtValue, 75);
    EXPECT_FALSE(data[0].IsNormalAttack);
    EXPECT_EQ(data[1].id, HurtStatisticsCtrl::NormalHurtID);
    EXPECT_EQ(data[1].HurtValue, 10);
    EXPECT_TRUE(data[1].IsNormalAttack);
    stats.Disable();
    // Disable drops the totals as well, so nothing carries over into a later battle.
    EXPECT_TRUE(stats.GetHurtData().empty());
}

// Artifact 3 at star 2 adds skill 900 by treasure 50; skills 900 and 901 are
// common skills of super skill 7, 902 has no hero-skill record.
TEST_F(BattleControllersTest, AnArtifactsSkillCountsForTheArtifactOnlyAtAStarWhoseTreasureAddsIt) {
    std::vector<cfg::Combat::FFSkillCfg> skills(3);
    std::vector<cfg::Combat::FFHeroSkillsCfg> heroSkills(1);
    heroSkills[0].ID = 70;
    heroSkills[0].SupperSkill = 7;
    for (int i = 0; i < 3; ++i) {
        skills[static_cast<std::size_t>(i)].ID = 900 + i;
        // 900 and 901 lead through hero skill 70 to super skill 7. 902 points at hero skill 0,
        // which has no row.
        skills[static_cast<std::size_t>(i)].FFHeroSkillid = i < 2 ? 70 : 0;
        skills[static_cast<std::size_t>(i)].ScatterType = std::make_unique<cfg::ScatterTypeNone>();
    }
    std::vector<cfg::Combat::FFTreasureCfg> treasures(1);
    treasures[0].Key = treasures[0].ID = 50;
    treasures[0].AddSkills = {900};
    std::vector<cfg::ArtifactCfg> artifacts(1);
    artifacts[0].Id = 3;
    artifacts[0].Skills.resize(1);
    artifacts[0].Skills[0].Star = 2;
    artifacts[0].Skills[0].TreasureId = 50;
    auto tables = std::make_shared<cfg::Tables>();
    tables->Load(ConfigTest::LoaderOf({{"combat_ffskill", cfg::WriteTable(skills)},
                                       {"combat_ffheroskills", cfg::WriteTable(heroSkills)},
                                       {"combat_fftreasure", cfg::WriteTable(treasures)},
                                       {"artifact", cfg::WriteTable(artifacts)}}));
    // Installed before the cases run, since the statistics look skills and artifacts up while hits
    // are being counted.
    Oru::App::Config::ConfigManager::SetTables(tables);
    const struct {
        std::optional<int> star;  // the artifact's, none without one
        std::vector<std::pair<int, std::int64_t>> totals;
    } cases[] = {
        {2, {{1, 100}, {7, 20}}},
        {3, {{7, 120}}},  // no skill item at this star: the artifact cannot have dealt it
        {std::nullopt, {{7, 120}}},
    };
    for (const auto& c : cases) {
        // A trace of -1 means the case without an artifact.
        SCOPED_TRACE(c.star.value_or(-1));
        HurtStatisticsCtrl stats;
        if (c.star) {
            stats.ArtifactInfo = Battle::ArtifactInfo(3);
            stats.ArtifactInfo->Star = *c.star;
        }
        for (const auto& [skill, hurt] : std::vector<std::pair<int, int>>{{900, 100}, {901, 20}, {902, 5}})
            stats.HurtStatistics({skill, false, cfg::SkillCategory::NORMAL_SKILL, hurt});
        std::vector<std::pair<int, std::int64_t>> totals;
        for (const HurtItemData& d : stats.GetHurtData()) {
            totals.emplace_back(d.id, d.HurtValue);
            EXPECT_EQ(d.IsCommonSKill, d.id == 7);
        }
        EXPECT_EQ(totals, c.totals);
    }
    // The tables are global to the process, so they are taken out again before another test runs.
    Oru::App::Config::ConfigManager::SetTables(nullptr);
}

TEST_F(BattleControllersTest, APanelWithoutAChapterBattleOpensAndClosesNothing) {
    BattleLevelUpPanelCtrl panel;
    std::vector<std::string> calls;
    panel.screens.open = [&](std::string view,
                             std::shared_ptr<Oru::Core::UI::UIViewParam>) -> Vell::Task<bool> {
        calls.push_back("open " + view);
        co_return true;
    };
    panel.screens.close = [&](std::string view) { calls.push_back("close " + view); };
    // Init is never called on this panel, so both the ticks and the close calls have to cope with
    // having no battle behind them.
    for (int i = 0; i < 3; ++i) panel.Update(Vell::FP(34));
    panel.CloseBattleLevelUpView();
    panel.CloseBattleShowView();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(panel.IsBuyCheats());
    EXPECT_FALSE(panel.IsBuySkill());
}

}  // namespace
}  // namespace App::Runtime::BattleScreens

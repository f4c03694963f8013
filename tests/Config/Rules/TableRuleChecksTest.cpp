/*
 * Loads small tables with deliberate mistakes and compares the lines the table checks report. Each
 * filled table is written with WriteTable and loaded into cfg::Tables under its block name, as the
 * rules read across tables and not single rows. The tests match fragments through Has and also fix
 * the number of lines, so a surplus report fails just like a missing one. Correct rows sit next to
 * the wrong ones to show that the limits themselves are accepted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/DataChecks.h"
#include "App/Config/Rules/TableRuleChecks.h"
#include "Vell/Core/Log.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

// Searches every line for the fragment, so the tests depend neither on the order of the reports
// nor on their full wording.
bool Has(const std::vector<std::string>& lines, const std::string& fragment) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const auto& l) { return l.find(fragment) != std::string::npos; });
}

TEST(TableRuleChecks, MaskOverflowsPositionsAndDivisorsAreNamed) {
    std::vector<cfg::Chapter::ChapterRewardCfg> rewards(2);
    rewards[0].ID = 1;
    rewards[0].FirstProcessReward.resize(32);  // exactly the mask
    rewards[1].ID = 2;
    rewards[1].FirstProcessReward.resize(33);
    std::vector<cfg::RechargeDayCfg> days(2);
    // Day 31 is the last one accepted, and 32 must be reported.
    days[0].RechargeDay = 31;
    days[1].RechargeDay = 32;
    // All 33 levels have their own ID but share dungeon 4, because the count is taken for each
    // dungeon and not for the whole table.
    std::vector<cfg::ArtifactDungeonLevelCfg> levels(33);
    for (int i = 0; i < 33; ++i)
        levels[static_cast<std::size_t>(i)].ID = i + 1, levels[static_cast<std::size_t>(i)].DungeonID = 4;
    std::vector<cfg::Talent::TalentSkillCfg> talents(1);
    talents[0].ID = 6;
    // The object keeps its default Level, and that is what the check has to report.
    talents[0].TalentSkillType = std::make_unique<cfg::Talent::UpLevelAddAttr>();
    std::vector<cfg::QuickBattleDataCfg> minutes(3);
    // 3 and 4 follow each other, then 5 is missing, so the report names 4 as the last minute
    // before the gap.
    const int m[] = {3, 4, 6};
    for (int i = 0; i < 3; ++i) minutes[static_cast<std::size_t>(i)].Minute = m[i];
    std::vector<cfg::VitalityCfg> vitality(1);
    vitality[0].ID = 1;
    // The start has three parts and the end only two. As this is also the table's only row,
    // Vitality accounts for two of the seven lines.
    vitality[0].StartTime = {12, 0, 0};
    vitality[0].EndTime = {14, 0};

    cfg::Tables tables;
    tables.Load(RulesTest::LoaderOf({
        {cfg::Chapter::ChapterReward::kBlockName, cfg::WriteTable(rewards)},
        {cfg::RechargeDay::kBlockName, cfg::WriteTable(days)},
        {cfg::ArtifactDungeonLevel::kBlockName, cfg::WriteTable(levels)},
        {cfg::Talent::TalentSkill::kBlockName, cfg::WriteTable(talents)},
        {cfg::QuickBattleData::kBlockName, cfg::WriteTable(minutes)},
        {cfg::Vitality::kBlockName, cfg::WriteTable(vitality)},
    }));
    // Cleared after loading, so that the later comparison counts only what the check itself logs,
    // one entry for each line returned.
    Vell::Log::ClearEntries();
    const auto lines = cfg::Rules::CheckTableRules(tables);
    EXPECT_EQ(lines.size(), 7u);
    EXPECT_TRUE(Has(lines, "Chapter.ChapterReward 2 milestones has 33 entries"));
    EXPECT_FALSE(Has(lines, "Chapter.ChapterReward 1 "));
    EXPECT_TRUE(Has(lines, "RechargeDay 32 is outside"));
    EXPECT_TRUE(Has(lines, "ArtifactDungeonLevel of dungeon 4 has 33"));
    EXPECT_TRUE(Has(lines, "Talent.TalentSkill 6: UpLevelAddAttr Level"));
    EXPECT_TRUE(Has(lines, "QuickBattleData minutes are not contiguous after 4"));
    EXPECT_TRUE(Has(lines, "Vitality has one row"));
    EXPECT_TRUE(Has(lines, "Vitality 1: StartTime and EndTime"));
    EXPECT_EQ(Vell::Log::Entries().size(), lines.size());
    // The load-time check reports them with the rest.
    EXPECT_TRUE(Has(cfg::Rules::CheckRuleData(tables), "RechargeDay 32 is outside"));
}

TEST(TableRuleChecks, IdsUsedWithoutATestMustExist) {
    std::vector<cfg::MallItemCfg> mall(1);
    // The only package on sale is "fund". The VeinGrowthFund row finds it, while the two rows
    // naming "gone" do not.
    mall[0].PackageId = "fund";
    std::vector<cfg::VeinGrowthFundCfg> funds(1);
    funds[0].PackageId = "fund";
    std::vector<cfg::GodWarGrowthFundCfg> tower(1);
    tower[0].PackageId = "gone";
    std::vector<cfg::VeinEveryDayGiftCfg> gifts(2);
    gifts[0].Id = 1, gifts[0].IsFree = true;  // a free gift names no package
    gifts[1].Id = 2, gifts[1].PackageId = "gone";
    std::vector<cfg::Combat::FFMonsterLootCfg> loot(1);
    // Loot exists for monster 50 alone, so the chapter's boss is accepted and its elite 51 is
    // reported.
    loot[0].ID = 50;
    std::vector<cfg::Chapter::ChaptersCfg> chapters(1);
    chapters[0].ID = 1;
    chapters[0].Boss = 50;
    chapters[0].Elites.resize(1);
    chapters[0].Elites[0].MonsterId = 51;
    cfg::Tables tables;
    tables.Load(RulesTest::LoaderOf({
        {cfg::Mall::MallItem::kBlockName, cfg::WriteTable(mall)},
        {cfg::VeinGrowthFund::kBlockName, cfg::WriteTable(funds)},
        {cfg::GodWarGrowthFund::kBlockName, cfg::WriteTable(tower)},
        {cfg::VeinEveryDayGift::kBlockName, cfg::WriteTable(gifts)},
        {cfg::Combat::FFMonsterLoot::kBlockName, cfg::WriteTable(loot)},
        {cfg::Chapter::Chapters::kBlockName, cfg::WriteTable(chapters)},
    }));
    const auto lines = cfg::Rules::CheckTableRules(tables);
    // Two missing packages and one elite; the free gift, the matching fund and the boss must add
    // nothing.
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_TRUE(Has(lines, "GodWarGrowthFund: package \"gone\""));
    EXPECT_TRUE(Has(lines, "VeinEveryDayGift: package \"gone\""));
    EXPECT_TRUE(Has(lines, "Chapter.Chapters 1: elite 51"));
}

TEST(TableRuleChecks, EmptyTablesWarnOfNothing) {
    cfg::Tables tables;
    // No table receives rows here, so checks that compare neighbours or count rows must also cope
    // with none.
    tables.Load(RulesTest::LoaderOf({}));
    EXPECT_TRUE(cfg::Rules::CheckTableRules(tables).empty());
}

}  // namespace

/*
 * Checks the pass over loaded tables that reports design data the rules cannot work with. Each
 * test writes its rows into named blocks, loads a cfg::Tables from them and looks for expected
 * fragments among the returned lines. One test starts from no data at all; the other starts from
 * nearly sound data and then adds rows with one fault each, so an exact line count shows that
 * sound rows stay silent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/DataChecks.h"
#include "App/Config/TableWriter.h"
#include "App/Config/Tables.h"
#include "Vell/Core/Log.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

namespace C = cfg::Combat;

// Searching for a part of a line keeps the tests independent of the rest of its wording.
bool Has(const std::vector<std::string>& lines, const std::string& fragment) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const auto& l) { return l.find(fragment) != std::string::npos; });
}

TEST(RuleDataChecks, EmptyDataWarnsOfEveryRuleItBreaks) {
    cfg::Tables tables;
    tables.Load(RulesTest::LoaderOf({}));
    // Emptied after loading, so that the count compared at the end holds only what the check
    // itself logs.
    Vell::Log::ClearEntries();
    const auto lines = cfg::Rules::CheckRuleData(tables);
    for (const char* f :
         {"ShopXingShangRefreshTime", "SkillShopRefreshCollegeBadge", "CheatsShopRefreshCollegeBadge",
          "EquipEnhanceQualityCount", "Shop.EquipLotteryBaoDi", "Shop.Privilege", "Combat.FFWaveRule",
          "Combat.FFMonsterGrowup", "Combat.FFHeroLevel", "ArtifacrDungeonCheatsStar 0",
          "GodWarDungeonCheatsStar 0", "ArenaCheatsStar 0"})
        EXPECT_TRUE(Has(lines, f)) << f;
    // The lines are logged as well as returned, one entry for each.
    EXPECT_EQ(Vell::Log::Entries().size(), lines.size());
}

TEST(RuleDataChecks, SoundDataPassesAndEachBadRowIsNamed) {
    std::vector<cfg::VerticalDefine> v(1);
    v[0].ShopXingShangRefreshTime.resize(3);
    for (auto* steps : {&v[0].SkillShopRefreshCollegeBadge, &v[0].CheatsShopRefreshCollegeBadge}) {
        steps->resize(2);
        (*steps)[0].Gradient = 3;
        (*steps)[1].Gradient = 6;
    }
    v[0].EquipEnhanceQualityCount = 5;
    v[0].ArtifacrDungeonCheatsStar = 1;
    v[0].GodWarDungeonCheatsStar = 3;
    // The quality row below has three star entries, so stars 1 and 3 exist and 4 does not. This is
    // one of the two faults in the first round.
    v[0].ArenaCheatsStar = 4;
    std::vector<cfg::Cheatsment::CheatsQualityCfg> qualities(1);
    qualities[0].StarAttrPer = {5, 10, 20};
    // Default rows are enough for the pity, privilege and hero level tables in this test. The
    // growth row needs its two TimeRage values.
    std::vector<cfg::Shop::EquipLotteryBaoDiCfg> pity(1);
    std::vector<cfg::Shop::PrivilegeCfg> vip(1);
    std::vector<C::FFHeroLevelCfg> levels(1);
    std::vector<C::FFMonsterGrowupCfg> growth(1);
    growth[0].TimeRage = {0, 60};
    std::vector<C::FFWaveRuleCfg> waves(2);
    waves[0].ID = 1;
    waves[0].TimeRage = {0, 60};
    waves[1].ID = 2;
    // One element where a start and an end are needed; wave 1 is the sound row beside it.
    waves[1].TimeRage = {60};
    std::vector<cfg::Shop::EquipLotteryCostCfg> costs(1);
    costs[0].Step = 4;
    // Two single costs against one cost for ten make this step the faulty one.
    costs[0].SingleCost.resize(2);
    costs[0].TenCost.resize(1);
    std::vector<cfg::Cheatsment::CheatsCfg> books(2);
    books[0].ID = books[0].ItemID = 30001;
    books[1].ID = 2;
    // The first book has equal ids and passes; this one differs from its ID 2.
    books[1].ItemID = 30002;

    // The wave, lottery cost and book blocks are left out at first. Only the missing wave table is
    // reported, so the other two may be empty.
    std::map<std::string, cfg::Bytes> blocks{
        {"vertical", cfg::WriteTable(v)},
        {cfg::Shop::EquipLotteryBaoDi::kBlockName, cfg::WriteTable(pity)},
        {cfg::Shop::Privilege::kBlockName, cfg::WriteTable(vip)},
        {C::FFHeroLevel::kBlockName, cfg::WriteTable(levels)},
        {C::FFMonsterGrowup::kBlockName, cfg::WriteTable(growth)},
        {cfg::Cheatsment::CheatsQuality::kBlockName, cfg::WriteTable(qualities)},
    };
    {
        cfg::Tables tables;
        tables.Load(RulesTest::LoaderOf(blocks));
        const auto lines = cfg::Rules::CheckRuleData(tables);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(Has(lines, "Combat.FFWaveRule has no row"));
        EXPECT_TRUE(Has(lines, "ArenaCheatsStar 4 is no star"));
    }
    // The blocks hold bytes written earlier, so a change to the row has no effect until the
    // vertical block is written again.
    v[0].ArenaCheatsStar = 2;
    blocks["vertical"] = cfg::WriteTable(v);
    blocks[C::FFWaveRule::kBlockName] = cfg::WriteTable(waves);
    blocks[cfg::Shop::EquipLotteryCost::kBlockName] = cfg::WriteTable(costs);
    blocks[cfg::Cheatsment::Cheats::kBlockName] = cfg::WriteTable(books);
    cfg::Tables tables;
    tables.Load(RulesTest::LoaderOf(blocks));
    const auto lines = cfg::Rules::CheckRuleData(tables);
    // Exactly three lines: the corrected star, wave 1 and the first book add none.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(Has(lines, "Combat.FFWaveRule 2: TimeRage needs 2 elements, has 1"));
    EXPECT_TRUE(Has(lines, "Shop.EquipLotteryCost step 4"));
    EXPECT_TRUE(Has(lines, "Cheatsment.Cheats 2: ID differs from its ItemID 30002"));
}

}  // namespace

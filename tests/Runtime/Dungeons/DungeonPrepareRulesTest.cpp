/*
 * Checks the calculations behind the preparation screens without opening a screen: budget text,
 * grid order, fetter list, offered skill level and super skill unlocking. The fixture installs the
 * tables and restores an empty selection. Tests then either pass hand-built cheats to a rule or
 * write skills straight into the model's slots with Choose(). Since no preparation system is
 * involved, costs and limits are not enforced on what a test puts there.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Config/Tables.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareModel.h"
#include "App/Runtime/Dungeons/Views/DungeonPrepareRules.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Dungeons::Test {
namespace {

using BattleModes::BattleCheats;
using BattleModes::BattleSkillInfo;
using BattleModes::DungeonBattlePrepareModel;

// Cheats 1 (R), 2 (SR), 3 (N) and 4 (R); fetters 10 (active from 2), 20 (from 3) and 30 (from 1).
// Skills: group 1 (1001-1003, row 1) and group 2 (1011-1013, row 2) pair into super skill 1021;
// the hero's group 100 has levels 1-4 (1101-1104).
class DungeonPrepareRulesTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::vector<cfg::Items::ItemCfg> items(4);
        // Position i here describes item 501 + i and so cheat i + 1. Cheats 1 and 4 share a
        // quality, which lets the grid tests see the id decide between equals.
        const std::pair<int, cfg::TypeQuality> qualities[] = {{501, cfg::TypeQuality::R},
                                                              {502, cfg::TypeQuality::SR},
                                                              {503, cfg::TypeQuality::N},
                                                              {504, cfg::TypeQuality::R}};
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i].ID = qualities[i].first;
            items[i].Quality = qualities[i].second;
        }
        std::vector<cfg::Cheatsment::CheatsCfg> cheats(4);
        // With all four cheats counted, fetters 10 and 20 would have three members each and 30
        // would have two. Fetter 20 therefore needs cheat 4 to reach its threshold of 3.
        const std::vector<std::vector<int>> fetters = {{10, 20}, {10, 20}, {30, 10}, {20, 30}};
        for (std::size_t i = 0; i < cheats.size(); ++i) {
            cheats[i].ID = static_cast<int>(i) + 1;
            cheats[i].ItemID = 501 + static_cast<int>(i);
            cheats[i].Fetter = fetters[i];
            cheats[i].DungeonCostPoint = 1;
        }
        std::vector<cfg::Cheatsment::CheatsFetterCfg> fetterRows(3);
        const std::pair<int, int> thresholds[] = {{10, 2}, {20, 3}, {30, 1}};
        for (std::size_t i = 0; i < fetterRows.size(); ++i) {
            fetterRows[i].Id = thresholds[i].first;
            // The first number is the one that makes a fetter active. The second, 6, lies beyond
            // what four cheats can reach.
            fetterRows[i].FettersNum = {thresholds[i].second, 6};
        }
        std::vector<cfg::Combat::FFHeroSkillsCfg> skills;
        auto skill = [&](int id, int group, int level, int type, int position, int super) {
            cfg::Combat::FFHeroSkillsCfg s;
            s.ID = id;
            s.GroupId = group;
            s.Level = level;
            s.SkillType = type;
            s.SkillPosition = position;
            s.SupperSkill = super;
            s.Quality = cfg::TypeQuality::R;
            skills.push_back(std::move(s));
        };
        // Both groups name 1021 as their super skill but sit in different rows, so its two halves
        // are chosen and levelled independently.
        for (int l = 1; l <= 3; ++l) {
            skill(1000 + l, 1, l, 0, 1, 1021);
            skill(1010 + l, 2, l, 0, 2, 1021);
        }
        // The super skill has its own group 3 and one level, and names itself as family. The rule
        // row below states which two groups it is made of.
        skill(1021, 3, 1, 2, 0, 1021);
        for (int l = 1; l <= 4; ++l) skill(1100 + l, 100, l, 1, 0, 0);
        std::vector<cfg::Combat::FFSupperSkillRuleCfg> rules(1);
        rules[0].ID = 1021;
        rules[0].SkillGroup1 = 1;
        rules[0].SkillGroup2 = 2;
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(
            ConfigTest::LoaderOf({{cfg::Items::Item::kBlockName, cfg::WriteTable(items)},
                                  {cfg::Cheatsment::Cheats::kBlockName, cfg::WriteTable(cheats)},
                                  {cfg::Cheatsment::CheatsFetter::kBlockName, cfg::WriteTable(fetterRows)},
                                  {cfg::Combat::FFHeroSkills::kBlockName, cfg::WriteTable(skills)},
                                  {cfg::Combat::FFSupperSkillRule::kBlockName, cfg::WriteTable(rules)}}));
        Oru::App::Config::ConfigManager::SetTables(tables);
        // Comes after SetTables so the model works with these rows. Nothing stored and a budget of
        // 0 give a start without chosen common skills.
        model.RestoreSkills({}, 0);
    }

    // Star and num together say whether a cheat is learned. The defaults, star 1 and num 0, make a
    // learned one; star 0 with num 0 makes an unlearned one.
    static BattleCheats Cheat(int id, int star = 1, int num = 0) {
        BattleCheats c;
        c.id = id;
        c.star = star;
        c.num = num;
        c.cfg = Oru::App::Config::ConfigManager::Tables()->Cheats()->GetOrDefault(id);
        return c;
    }
    static std::vector<int> Ids(const std::vector<ArtifactGungeonCheatsItem>& items) {
        std::vector<int> out;
        for (const auto& i : items) out.push_back(i.Data.id);
        return out;
    }
    // Copies the row's group and level into the slot and keeps a pointer to the row, so the
    // installed tables must stay in place while the slot is read. On an unknown id the assertion
    // leaves this helper with the slot unchanged and marks the test as failed, but the caller goes
    // on.
    static void Put(BattleSkillInfo* slot, int id) {
        const auto* row = Oru::App::Config::ConfigManager::Tables()->FFHeroSkills()->GetOrDefault(id);
        ASSERT_NE(row, nullptr) << id;
        slot->Id = id;
        slot->GroupId = row->GroupId;
        slot->Level = row->Level;
        slot->Cfg = row;
    }
    // Writes from the first slot of each row and leaves the others alone, so a caller that reuses
    // the model resets the slots first. A row list must not be longer than the row has slots. Hero
    // 0 leaves the hero slot untouched.
    void Choose(const std::vector<int>& row1, const std::vector<int>& row2, int hero) {
        auto& slots = model.BattleHeroSkills();
        for (std::size_t i = 0; i < row1.size(); ++i) Put(slots.CommonSkill1()[i], row1[i]);
        for (std::size_t i = 0; i < row2.size(); ++i) Put(slots.CommonSkill2()[i], row2[i]);
        if (hero) Put(slots.HeroSkill(), hero);
    }
    // Dereferences the lookup directly, so the id must be one of the rows from SetUp.
    const cfg::Combat::FFHeroSkillsCfg& Row(int id) const {
        return *Oru::App::Config::ConfigManager::Tables()->FFHeroSkills()->GetOrDefault(id);
    }

    DungeonBattlePrepareModel model;
};

TEST_F(DungeonPrepareRulesTest, TheBudgetTextShowsWhatIsUsedAndTurnsRedOnlyWhenNothingIsLeft) {
    // The rule receives the points left, but the text shows the points used: maximum 3 with 1 left
    // reads 2/3. An empty budget of 0/0 counts as nothing left and is red too.
    const struct {
        int max, left;
        const char* text;
        bool red;
    } cases[] = {{0, 0, "0/0", true}, {3, 0, "3/3", true}, {3, 1, "2/3", false}, {5, 5, "0/5", false}};
    for (const auto& c : cases) {
        const PrepareProcess p = PrepareProcessText(c.max, c.left);
        EXPECT_EQ(p.text, c.text);
        if (c.red) {
            EXPECT_EQ(p.color, Vell::Color(1, 0, 0, 1)) << c.text;
        } else {
            // The channels are compared with a tolerance, since a byte divided by 255 is not exact
            // in float. 1e-4 is still far below one colour step of about 0.004.
            EXPECT_NEAR(p.color.r, 0x80 / 255.0f, 1e-4f) << c.text;
            EXPECT_NEAR(p.color.g, 0xDA / 255.0f, 1e-4f) << c.text;
            EXPECT_NEAR(p.color.b, 0x41 / 255.0f, 1e-4f) << c.text;
        }
    }
}

// The chosen grid sorts by quality then id, highest first, and is never filtered;
// the other grid keeps only the tab's quality (tab i is quality i - 1, tab 0 all).
TEST_F(DungeonPrepareRulesTest, CheatGridsSortByQualityThenIdAndOnlyTheUnchosenGridFollowsTheTab) {
    const std::vector<BattleCheats> owned = {Cheat(1), Cheat(2), Cheat(3), Cheat(4)};
    const std::vector<BattleCheats> chosen = {Cheat(1), Cheat(2)};
    EXPECT_EQ(Ids(ChosenCheatsItems(chosen, 2, nullptr)), (std::vector<int>{2, 1}));
    // Cheats 1 and 2 are chosen, so they are missing from each expected list. Tab 2 keeps only
    // cheat 4 of the two R cheats, and tab 3 is empty because the one SR cheat is chosen.
    const struct {
        int tab;
        std::vector<int> unchosen;
    } cases[] = {{0, {4, 3}}, {1, {3}}, {2, {4}}, {3, {}}};
    for (const auto& c : cases) {
        // Tab 0 becomes -1, the value that means no filter.
        const auto items = UnchosenCheatsItems(owned, chosen, c.tab - 1, nullptr);
        EXPECT_EQ(Ids(items), c.unchosen) << "tab " << c.tab;
        for (const auto& i : items) EXPECT_EQ(i.ShowType, 1);
    }
}

// Cheat 4 is chosen but unlearned and counts for nothing; 1 and 2 share both fetters.
TEST_F(DungeonPrepareRulesTest, FetterListPutsActiveFettersFirstLatestOnTopAndCountsOnlyLearnedCheats) {
    // Cheat 1 has star 0 but num 1 and still counts, while cheat 4 has neither. Fetter 10 gets 3,
    // 1 and 2, fetter 20 gets 1 and 2, and fetter 30 gets only 3. Counting cheat 4 would wrongly
    // make 20 active.
    const std::vector<BattleCheats> chosen = {Cheat(3), Cheat(1, 0, 1), Cheat(4, 0, 0), Cheat(2)};
    std::vector<std::pair<int, int>> got;
    for (const auto& item : PrepareFetterItems(chosen)) got.emplace_back(item.cfg->Id, item.num);
    // Counted in the order 10, 20, 30: 10 (3 of 2) and 30 (1 of 1) are active, 20 (2 of 3) is not.
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{30, 1}, {10, 3}, {20, 2}}));
}

TEST_F(DungeonPrepareRulesTest, AnOfferIsTheNextLevelOfWhatIsChosenWithinItsTopLevel) {
    // The offered row only selects the group; its own level does not matter. With 1002 chosen,
    // offering 1001 gives level 3, one above the chosen 2. Common skills stop at 3 and the hero's
    // at 4, and a chosen super skill reads as its base at the top, so 1021 also gives 3.
    const struct {
        const char* name;
        std::vector<int> row1, row2;
        int hero, offered, level;
    } cases[] = {
        {"nothing of the group chosen", {}, {}, 1101, 1001, 1},
        {"level 2 chosen", {1002}, {}, 1101, 1001, 3},
        {"level 3 stays at the top", {1003}, {}, 1101, 1001, 3},
        {"replaced by its super skill", {1021}, {}, 1101, 1001, 3},
        {"row 2 reads its own row", {1002}, {1011}, 1101, 1011, 2},
        {"hero skill one up", {}, {}, 1101, 1102, 2},
        {"hero skill up to 4", {}, {}, 1103, 1102, 4},
        {"hero skill at 4 stays", {}, {}, 1104, 1102, 4},
    };
    for (const auto& c : cases) {
        // The cases share one model, and Choose() would otherwise leave the previous case's skills
        // in the slots.
        model.BattleHeroSkills().ResetData();
        Choose(c.row1, c.row2, c.hero);
        EXPECT_EQ(OfferLevel(model, Row(c.offered)), c.level) << c.name;
    }
}

TEST_F(DungeonPrepareRulesTest, TheSuperSkillOpensOnlyWithBothHalvesAtTheTopOrItselfChosen) {
    // A chosen 1021 stands in for the row 1 half that it replaced, but it does not excuse the
    // other half: with 1013 it is open, with 1012 it is not.
    const struct {
        std::vector<int> row1, row2;
        bool unlocked;
    } cases[] = {
        {{}, {}, false},        {{1003}, {1012}, false}, {{1002}, {1013}, false},
        {{1003}, {1013}, true}, {{1021}, {1013}, true},  {{1021}, {1012}, false},
    };
    // A loose skill, not one of the model's slots, so resetting the slots between cases leaves it
    // alone.
    BattleSkillInfo super;
    Put(&super, 1021);
    for (const auto& c : cases) {
        model.BattleHeroSkills().ResetData();
        Choose(c.row1, c.row2, 0);
        EXPECT_EQ(SuperSkillUnlocked(model, super), c.unlocked)
            << (c.row1.empty() ? 0 : c.row1[0]) << " / " << (c.row2.empty() ? 0 : c.row2[0]);
    }
}

}  // namespace
}  // namespace App::Runtime::Dungeons::Test

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/BattleModes/BaseBattleSystem.h"
#include "App/Runtime/BattleModes/BattleModels.h"
#include "App/Runtime/BattleModes/IBattleGrowth.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Progression::Test {
namespace {

using Skills = std::vector<std::pair<int, int>>;

class DefaultBattleGrowthTest : public Vell::Test::EngineTest {
protected:
    void Use(const std::map<std::string, cfg::Bytes>& blocks) {
        Oru::App::Config::ConfigManager::SetTables(
            ConfigTest::ContainerTablesWith(ORU_PLAYSERVER_DESIGN_DATA, blocks));
    }
    static cfg::Combat::FFHeroSkillsCfg Row(int id, int type, int level, int user,
                                            std::initializer_list<int> subIds) {
        cfg::Combat::FFHeroSkillsCfg r;
        r.ID = id;
        r.SkillType = type;
        r.Level = level;
        r.User = user;
        r.SubIds = subIds;
        return r;
    }
    const BattleModes::DefaultBattleGrowth growth{};
};

// A new account's hero is the design data's starter at level 1: its level
// row's attack and HP reach the battle, where they were 0 before.
TEST_F(DefaultBattleGrowthTest, TheStarterHeroFightsWithItsLevelOneAttackAndHP) {
    Use({});
    EXPECT_EQ(growth.GetBattleHeroId(), 1001);
    EXPECT_EQ(growth.GetFinalAttrValue(), (std::pair<std::int64_t, std::int64_t>{100, 1000}));

    // Without a level 1 row nothing is made up; the first battle hero still fights.
    Use({{"hero_herouplevel", cfg::WriteTable(std::vector<cfg::Hero::HeroUpLevelCfg>{})}});
    EXPECT_EQ(growth.GetBattleHeroId(), 1001);
    EXPECT_EQ(growth.GetFinalAttrValue(), (std::pair<std::int64_t, std::int64_t>{0, 0}));
}

// The exclusive skill of a level is the first exclusive row of the hero at
// that level; its sub skills come sorted, each at that level.
TEST_F(DefaultBattleGrowthTest, TheExclusiveSkillsAreTheFirstExclusiveRowOfTheHeroAtTheLevel) {
    std::vector<cfg::Combat::FFHeroSkillsCfg> rows;
    rows.push_back(Row(1, 1, 1, 2002, {5}));     // another hero's
    rows.push_back(Row(2, 0, 1, 1001, {6}));     // not exclusive
    rows.push_back(Row(3, 1, 1, 1001, {5, 4}));  // the one
    rows.push_back(Row(4, 1, 1, 1001, {6}));     // a later one
    rows.push_back(Row(5, 1, 2, 1001, {}));
    rows.push_back(Row(6, 0, 1, 0, {}));
    Use({{"combat_ffheroskills", cfg::WriteTable(rows)}});
    EXPECT_EQ(growth.GetBattleHeroExclusiveSkillsByLevel(1), (Skills{{4, 1}, {5, 1}}));
    EXPECT_EQ(growth.GetBattleHeroSkills(), (Skills{{4, 1}, {5, 1}}));
    EXPECT_EQ(growth.GetBattleHeroExclusiveSkillsByLevel(2), Skills{});
    EXPECT_EQ(growth.GetBattleHeroExclusiveSkillsByLevel(3), Skills{});
}

// The hero's exclusive skill is the row whose sub skills equal the hero's,
// every one of them, however many it holds.
TEST_F(DefaultBattleGrowthTest, TheExclusiveRowMatchesEverySubSkillOfTheHero) {
    std::vector<cfg::Combat::FFHeroSkillsCfg> rows;
    rows.push_back(Row(10, 1, 1, 1001, {1, 2, 3, 4, 5}));
    rows.push_back(Row(11, 1, 1, 1001, {1, 2, 3, 4, 6}));
    Use({{"combat_ffheroskills", cfg::WriteTable(rows)}});
    struct Case {
        Skills held;
        int row;
    };
    for (const Case& c : {Case{{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {6, 1}}, 11},
                          Case{{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}, 10},
                          Case{{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {7, 1}}, 0}}) {
        BattleModes::BattleSkillInfo info;
        System::BattleSystemBase::InitHeroExclusiveDataInternal(info, c.held, 1);
        EXPECT_EQ(info.Id, c.row) << c.held.back().first;
    }
}

}  // namespace
}  // namespace App::Runtime::Progression::Test

/*
 * Builds combat roles for tests without a scene or a running battle. Hero, SkillRow and Group
 * append rows with workable defaults for the test to adjust, Tables turns the row vectors into
 * tables and points logic and RoleTables at them, and Make creates roles from those tables and
 * remembers them for TearDown. The order is fixed: rows, then Tables, then Make.
 */
#pragma once
#include <memory>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableBuffer.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Role/RoleTables.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle::Test {

// Also called with empty vectors, for the tables a test puts no rows in.
template <typename Table, typename Row>
std::unique_ptr<Table> MakeTable(const std::vector<Row>& rows) {
    const cfg::Bytes bytes = cfg::WriteTable(rows);
    cfg::TableBuffer b(bytes);
    return std::make_unique<Table>(b);
}

// Roles made by Role::Create over in-code tables, outside any battle scene.
// Tests fill the row vectors, then call Tables() once before creating roles.
class RoleBehaviourTest : public Vell::Test::EngineTest {
protected:
    // Roles are parted from logic and handed back to the pool, after which the pointers in made
    // are no longer the test's to use. A derived fixture that needs the roles in its own TearDown
    // has to use them before calling this one.
    void TearDown() override {
        for (Role* r : made) {
            r->Logic = nullptr;
            RecycleToPool(r);
        }
        made.clear();
        RoleTables::ClearOverride();
        EngineTest::TearDown();
    }

    // The reference points into heroRows, so the next call may leave it dangling: finish one row
    // before starting another. SkillRow and Group follow the same rule.
    cfg::Combat::FFHeroCfg& Hero(int id) {
        heroRows.emplace_back();
        heroRows.back().ID = id;
        heroRows.back().CollideRadius = 30;
        heroRows.back().RoleHeight = 100;
        return heroRows.back();
    }
    cfg::Combat::FFSkillCfg& SkillRow(int id, cfg::SkillType type = cfg::SkillType::Active) {
        skillRows.emplace_back();
        skillRows.back().ID = id;
        skillRows.back().ActiveType = type;
        skillRows.back().MaxRange = 100;
        skillRows.back().TargetType = cfg::TargetType::Nearest;
        skillRows.back().TargetSide = -1;
        skillRows.back().ScatterType = std::make_unique<cfg::ScatterTypeNone>();
        return skillRows.back();
    }
    cfg::Combat::FFSkillGroupCfg& Group(int id, int heroId, int skillId) {
        groupRows.emplace_back();
        groupRows.back().ID = id;
        groupRows.back().HeroId = heroId;
        groupRows.back().SkillID = skillId;
        return groupRows.back();
    }
    // The tables are filled from the rows as they are now; rows added or changed later do not
    // reach them. A test that wants another gravity has to set it before this call.
    void Tables() {
        heroes = MakeTable<cfg::Combat::FFHero>(heroRows);
        skills = MakeTable<cfg::Combat::FFSkill>(skillRows);
        groups = MakeTable<cfg::Combat::FFSkillGroup>(groupRows);
        controls = MakeTable<cfg::Combat::FFSkillControl>(controlRows);
        actions = MakeTable<cfg::Combat::FFSkillAction>(actionRows);
        logic.heroTable = heroes.get();
        logic.skillTable = skills.get();
        RoleTables::Override({groups.get(), controls.get(), actions.get(), gravity});
    }
    // heroId replaces any heroTid in info. A failed creation returns null and is not entered in
    // made, so callers check the result.
    Role* Make(int heroId, cfg::SideType side = cfg::SideType::Friend, RoleConfig config = {},
               BattleRoleData info = {}) {
        info.heroTid = heroId;
        HeroAttr attr;
        attr.roleAttrs = {{cfg::Role::AttrType::HP, 1000}, {cfg::Role::AttrType::MoveSpeed, 300}};
        Role* r = Role::Create(&logic, info, side, config, attr);
        if (r != nullptr) made.push_back(r);
        return r;
    }

    std::vector<cfg::Combat::FFHeroCfg> heroRows;
    std::vector<cfg::Combat::FFSkillCfg> skillRows;
    std::vector<cfg::Combat::FFSkillGroupCfg> groupRows;
    std::vector<cfg::Combat::FFSkillControlCfg> controlRows;
    std::vector<cfg::Combat::FFSkillActionCfg> actionRows;
    int gravity = 3000;
    std::unique_ptr<cfg::Combat::FFHero> heroes;
    std::unique_ptr<cfg::Combat::FFSkill> skills;
    std::unique_ptr<cfg::Combat::FFSkillGroup> groups;
    std::unique_ptr<cfg::Combat::FFSkillControl> controls;
    std::unique_ptr<cfg::Combat::FFSkillAction> actions;
    // Declared after the tables it points to, so it is destroyed before them.
    Battle::Logic logic;
    std::vector<Role*> made;
};

}  // namespace App::Runtime::Battle::Test

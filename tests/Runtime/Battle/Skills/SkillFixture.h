/*
 * Builds a small battle by hand for the skill tests: one caster, two foes and an ally with fixed
 * positions, and a skill record kept in code. A test adjusts the record, adds an action or missile
 * table if it needs one, and calls Make last to set the spy skill up from it. The parts refer to
 * each other by raw pointers into the fixture's members, so the order of teardown and of the
 * member declarations matters.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableBuffer.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Missile/Missile.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Role/RoleTables.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/Const.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle::SkillTest {

using Vell::FP;
using AT = cfg::Role::AttrType;

// The rows are written to bytes and the table is built by reading them back, so a later change to
// a row does not reach the table. The caller has to keep the table alive, as the logic and
// RoleTables get raw pointers to it.
template <typename Table, typename Row>
std::unique_ptr<Table> MakeTable(const std::vector<Row>& rows) {
    const cfg::Bytes bytes = cfg::WriteTable(rows);
    cfg::TableBuffer b(bytes);
    return std::make_unique<Table>(b);
}

// A skill whose hits are counted instead of resolved.
class SpySkill : public Skill {
public:
    // Targets in the order they were hit, null ones included. Hits pile up over several casts
    // unless a test clears the list.
    std::vector<Element*> hits;
    void HitOne(Element* target, Element*) override { hits.push_back(target); }
};

inline const FP kTick = Const::FixedDeltaTime;

// A caster and its foes on the field of a battle without a scene; the skill
// under test is a spy, set up from an in-code record.
class SkillFixture : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fixed seed makes the random draws the same on every run.
        logic.Random().SetTSRandomSeed(1);

        heroRow.ID = 1001;
        heroRow.RoleHeight = 100;
        heroRow.CollideRadius = 30;
        for (Role* r : {&caster, &foe, &foe2, &ally}) {
            r->Logic = &logic;
            r->CurrState = RoleState::Idle;
            r->Side = cfg::SideType::Friend;
            r->BaseData = &heroRow;
            r->Radius = 30;
            r->ID = 1001;
            // The caster has a set of its own; the other three share the second, so a change to
            // attrs[1] reaches all of them.
            r->Attributes = &attrs[r == &caster ? 0 : 1];
        }
        foe.Side = foe2.Side = cfg::SideType::Enemy;
        caster.FaceDirection({1, 0, 0});
        foe.FaceDirection({-1, 0, 0});
        foe2.FaceDirection({-1, 0, 0});
        foe.CurrPosition = {300, 0, 0};
        foe2.CurrPosition = {600, 0, 0};
        ally.CurrPosition = {-100, 0, 0};
        logic.AllRoleList = {&caster, &foe, &foe2, &ally};
        logic.AliveRoles(cfg::SideType::Enemy) = {&foe, &foe2};
        logic.AliveRoles(cfg::SideType::Friend) = {&caster, &ally};
        data.ID = 7;
        data.TargetType = cfg::TargetType::Nearest;
        // -1 stands for the side opposing the caster; 1 would be its friends.
        data.TargetSide = -1;
        data.AffectedSide = -1;
        data.AttackType = cfg::HurtType::PAtt;
        data.ScatterType = std::make_unique<cfg::ScatterTypeNone>();
    }
    void TearDown() override {
        // Missiles go first, while the skill, the roles and the missile table they came from are
        // all still in place.
        logic.RemoveAllMissile();
        if (made) skill.Recycle();
        logic.AllRoleList.clear();
        for (auto& l : logic.aliveRoles) l.clear();
        // The override is global and points into this fixture's action table, so it must not last
        // into the next test.
        RoleTables::ClearOverride();

        // attrs is declared after the roles and so is destroyed before them; no role may still
        // point at it by then.
        for (Role* r : {&caster, &foe, &foe2, &ally}) r->Attributes = nullptr;
        EngineTest::TearDown();
    }
    // Tests that call this twice recycle the skill in between. The flag is not reset by that, so
    // TearDown may recycle a skill a test has already recycled.
    SpySkill& Make() {
        skill.InitSkill(nullptr, &data, &caster, &logic);
        made = true;
        return skill;
    }
    // An action of the caster's template for the record's action name.
    void SetAction(std::vector<cfg::ActionEvent> events, int totalMs) {
        std::vector<cfg::Combat::FFSkillActionCfg> rows(1);
        // The hero id and the action name have to match the caster's template and data.ActionName
        // for the lookup to find this row. That is why the record's name is set below, and why
        // Make comes after this call.
        rows[0].HeroId = heroRow.ID;
        rows[0].ActionName = "Atk";
        rows[0].ActionDuration.TotalTime = totalMs;
        rows[0].Events = std::move(events);
        actions = MakeTable<cfg::Combat::FFSkillAction>(rows);
        RoleTables::Set set;
        set.skillActions = actions.get();
        RoleTables::Override(set);
        data.ActionName = "Atk";
    }
    // The records are move-only, so the lists are built by moves.
    template <class... E>
    static std::vector<cfg::ActionEvent> Events(E&&... events) {
        // An initializer list would copy its elements, so they are pushed one by one; the comma
        // fold runs left to right and keeps the order of the arguments.
        std::vector<cfg::ActionEvent> out;
        (out.push_back(std::move(events)), ...);
        return out;
    }
    template <class T>
    static cfg::ActionEvent Event(int timeMs, T type) {
        cfg::ActionEvent e;
        e.Action = "e";
        e.Time = timeMs;
        e.ActionType = std::make_unique<T>(std::move(type));
        return e;
    }
    // One tick of the cast as the caster's current skill.
    void Tick() {
        // The frame number moves on before the update, so the skill already sees the new frame.
        ++logic.LogicFrameCount;
        skill.OnLogicUpdate(kTick, kTick, kTick);
    }
    // A missile record for the skill's casts.
    void SetMissile() {
        std::vector<cfg::Combat::FFMissileCfg> rows(1);
        rows[0].Id = 50;
        rows[0].FlySpeed = 100;
        rows[0].FlyMode = std::make_unique<cfg::FlyMode0>();
        missiles = MakeTable<cfg::Combat::FFMissile>(rows);
        logic.missileTable = missiles.get();
        data.MissileId = 50;
    }

    // Declared first and so destroyed last, after the roles and the skill that point to it.
    Logic logic;
    cfg::Combat::FFHeroCfg heroRow;
    Role caster, foe, foe2, ally;
    AttributeDataRoleBase attrs[2];
    cfg::Combat::FFSkillCfg data;
    SpySkill skill;
    bool made = false;
    std::unique_ptr<cfg::Combat::FFSkillAction> actions;
    std::unique_ptr<cfg::Combat::FFMissile> missiles;
};

}  // namespace App::Runtime::Battle::SkillTest

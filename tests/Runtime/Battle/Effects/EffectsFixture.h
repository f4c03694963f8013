/*
 * Lets a test write design rows in code and run battle logic against them without drawing. Rows
 * collect in the fixture's vectors until Install serialises them, loads them as tables and points
 * the logic at them; roles and skills are then made on that logic. Popups, hurts and frame freezes
 * the logic reports land in the scene's fields for the test to read. TearDown hands the pooled
 * objects back and removes the tables.
 */
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/TableWriter.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Battle/Logic/Buff/Buff.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Role/RolePassiveRules.h"
#include "App/Runtime/Battle/Logic/Scene/IBattleScene.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Skill/SkillEffectValues.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Battle/Logic/ViewFakes.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle::EffectsTest {

using AT = cfg::Role::AttrType;
using CE = cfg::ControlEffect;
using Vell::FP;

// The role pointer is borrowed: the fixture recycles its roles in TearDown, so read records before
// then.
struct Popup {
    cfg::PopupType type;
    std::string text;
    Role* actor;
    std::string front;
};

struct HurtEvent {
    Role* target;
    Role* caster;
    std::int64_t hurt;
};

// The scene as the logic sees it: popups are recorded, nothing is drawn.
class PopupScene : public Test::QuietScene {
public:
    std::vector<Popup> popups;
    std::vector<HurtEvent> hurts;
    // Stays -1 until a freeze is reported, then holds the latest ratio only.
    int freezeShow = -1;
    void RaisePopupTextEvent(cfg::PopupType type, const std::string& front, const std::string& str,
                             Role* actor, Role*, FP, bool, Buff*, const std::string&, Skill*) override {
        // Member order differs from parameter order: the main text comes second and the front text
        // last.
        popups.push_back({type, str, actor, front});
    }
    void RaiseRoleHurtEvent(Role* target, Role* caster, FP, std::int64_t hurt, Skill*) override {
        hurts.push_back({target, caster, hurt});
    }
    void FreezeFrameShow(int speedRatio) override { freezeShow = speedRatio; }

    // Returns copies in the order they were raised, or an empty list when none match.
    std::vector<Popup> Of(cfg::PopupType type) const {
        std::vector<Popup> out;
        for (const Popup& p : popups)
            if (p.type == type) out.push_back(p);
        return out;
    }
};

// Design data for the role-effect tests: the rows each test puts in, written
// through the generated writers and installed as the loaded tables; roles are
// pooled roles in a battle that is in progress.
class EffectsFixture : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        logic.BattleInstance = &scene;
        logic.m_currBattleState = BattleState::InBattle;
        // A fixed seed makes random draws repeat from run to run, as long as the logic draws in
        // the same order.
        logic.Random().SetTSRandomSeed(11);
    }
    void TearDown() override {
        for (Role* r : roles) RecycleToPool(r);
        roles.clear();
        for (Skill* s : skillsMade) RecycleToPool(s);
        ::Oru::App::Config::ConfigManager::SetTables(nullptr);
        // The base teardown comes last, mirroring SetUp, where the base goes first.
        EngineTest::TearDown();
    }

    // Installs every row given so far.
    void Install() {
        // Every table gets a block even when its vector is empty, so a test adds only the rows it
        // needs.
        std::map<std::string, cfg::Bytes> blocks;
        blocks["combat_ffbuff"] = cfg::WriteTable(buffs);
        blocks["combat_ffskilleffect"] = cfg::WriteTable(effects);
        blocks["combat_ffskill"] = cfg::WriteTable(skills);
        blocks["combat_fftreasure"] = cfg::WriteTable(treasures);
        blocks["combat_fftrait"] = cfg::WriteTable(traits);
        blocks["combat_ffchangeskill"] = cfg::WriteTable(changes);
        blocks["combat_ffhitmode"] = cfg::WriteTable(hitModes);
        blocks["combat_ffhitdetail"] = cfg::WriteTable(hitDetails);
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
        ::Oru::App::Config::ConfigManager::SetTables(tables);
        // The logic has its own handles on these two tables, so each Install must set them again.
        logic.skillTable = tables->FFSkill();
        logic.skillEffectTable = tables->FFSkillEffect();
    }

    // The reference points into the vector, and adding another buff row may reallocate it. Finish
    // filling one row before adding the next; the effect and skill helpers follow the same rule.
    cfg::Combat::FFBuffCfg& AddBuffRow(int id) {
        buffs.emplace_back();
        buffs.back().ID = id;
        return buffs.back();
    }
    static void GiveAttr(cfg::Combat::FFBuffCfg& b, AT type, std::int32_t value) {
        // Appends without looking for the type, so giving one type twice leaves two entries.
        b.BaseAttrs.emplace_back();
        b.BaseAttrs.back().Type = type;
        b.BaseAttrs.back().Value = value;
    }
    cfg::Combat::FFSkillEffectCfg& AddEffectRow(int id) {
        effects.emplace_back();
        effects.back().ID = id;
        effects.back().DecisionType = std::make_unique<cfg::DecisionTypeNone>();
        return effects.back();
    }
    // An effect row of type `T` at the formula point `point`; its type record
    // is returned for its parameters.
    template <class T>
    T& Effect(int id, int point) {
        // Set the returned parameters before Install, which writes the rows out as bytes; later
        // changes do not reach the loaded tables.
        auto& e = AddEffectRow(id);
        e.OccursNode = point;
        auto t = std::make_unique<T>();
        // Taken before the move empties t. The move hands over only the pointer, so the reference
        // stays good.
        T& ref = *t;
        e.EffectType = std::move(t);
        return ref;
    }
    // The loaded effect row of `id` (after Install).
    const cfg::Combat::FFSkillEffectCfg* Rec(int id) const {
        return logic.skillEffectTable->GetOrDefault(id);
    }
    cfg::Combat::FFSkillCfg& AddSkillRow(int id) {
        skills.emplace_back();
        skills.back().ID = id;
        skills.back().ScatterType = std::make_unique<cfg::ScatterTypeNone>();
        return skills.back();
    }

    Role* MakeRole(cfg::SideType side, std::int64_t hp, std::int64_t attack = 100) {
        Role* r = SpawnFromPool<Role>(logic.Pools());
        r->Logic = &logic;
        r->Side = side;
        // Ids follow creation order: the first role is 100, the second 101.
        r->ID = 100 + static_cast<int>(roles.size());
        // Must precede the two Init calls, which set the role up from its attributes.
        r->ExtraAttr.roleAttrs = {{AT::HP, hp}, {AT::Attack, attack}};
        r->InitAttributes();
        r->InitStartHPMP();
        r->CurrState = RoleState::Idle;
        logic.AddRole(r);
        roles.push_back(r);
        return r;
    }

    // A skill instance of `id` owned by `caster`, kept as one of its passive skills when asked.
    Skill* MakeSkill(int id, Role* caster, bool passive) {
        const cfg::Combat::FFSkillCfg* rec = Skill::GetSkillData(id, &logic);
        Skill* s = Skill::Create(nullptr, rec, caster, &logic);
        // A failed creation is not recorded, so the caller has to check for null.
        if (s == nullptr) return nullptr;
        if (passive) {
            // A passive skill ends up in two lists: the role's, and skillsMade, which TearDown
            // recycles from.
            caster->PassiveSkills.push_back(s);
        }
        skillsMade.push_back(s);
        return s;
    }

    // Declared before logic, which points to it, so it is destroyed after logic.
    PopupScene scene;
    Logic logic;
    std::vector<Role*> roles;
    std::vector<Skill*> skillsMade;
    std::vector<cfg::Combat::FFBuffCfg> buffs;
    std::vector<cfg::Combat::FFSkillEffectCfg> effects;
    std::vector<cfg::Combat::FFSkillCfg> skills;
    // These last five lists have no Add helper; a test fills them directly before Install.
    std::vector<cfg::Combat::FFTreasureCfg> treasures;
    std::vector<cfg::Combat::FFTraitCfg> traits;
    std::vector<cfg::Combat::FFChangeSkillCfg> changes;
    std::vector<cfg::Combat::FFHitModeCfg> hitModes;
    std::vector<cfg::Combat::FFHitDetailCfg> hitDetails;
};

}  // namespace App::Runtime::Battle::EffectsTest

/*
 * Builds battle records in code with fixed defaults, so a caller passes only the values that
 * differ between scenarios. Each function returns a new row by value, and rows refer to one
 * another by id alone, with no check here that the id exists.
 */
#pragma once
// Row builders shared by the scenario battles.
#include <memory>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"

namespace App::Runtime::Battle::Scenario {

// Assigning the list replaces whatever the attributes held, so Attrs(400, 10, 300) carries exactly
// three entries.
inline HeroAttr Attrs(std::int64_t hp, std::int64_t attack, std::int64_t moveSpeed) {
    HeroAttr a;
    a.roleAttrs = {{cfg::Role::AttrType::HP, hp},
                   {cfg::Role::AttrType::Attack, attack},
                   {cfg::Role::AttrType::MoveSpeed, moveSpeed}};
    return a;
}

inline cfg::Combat::FFHeroCfg HeroRow(int id, std::vector<int> basic) {
    cfg::Combat::FFHeroCfg r;
    r.ID = id;
    r.BasicSkill = std::move(basic);
    r.CollideRadius = 30;
    r.RoleHeight = 100;
    r.ModelScale = 1;
    r.FindEnemyRange = 1500;
    return r;
}

inline cfg::Combat::FFSkillCfg SkillRow(int id, int cd, int maxRange) {
    cfg::Combat::FFSkillCfg s;
    s.ID = id;
    s.ActiveType = cfg::SkillType::Active;
    s.TriggerType = cfg::TriggerType::Auto;
    s.CD = cd;
    s.MaxRange = maxRange;
    s.TargetType = cfg::TargetType::Nearest;
    s.TargetSide = -1;
    s.AffectedSide = -1;
    s.AttackType = cfg::HurtType::PAtt;
    s.AttackNum = 1;
    s.BaseRatio = 10000;
    // Each row gets a scatter object of its own, so code that inspects its type finds an object,
    // not a null pointer.
    s.ScatterType = std::make_unique<cfg::ScatterTypeNone>();
    return s;
}

inline cfg::Combat::FFSkillGroupCfg GroupRow(int id, int hero, int skill, int priority) {
    cfg::Combat::FFSkillGroupCfg g;
    g.ID = id;
    g.HeroId = hero;
    g.SkillID = skill;
    g.Priority = priority;
    g.Weight = 1;
    return g;
}

}  // namespace App::Runtime::Battle::Scenario

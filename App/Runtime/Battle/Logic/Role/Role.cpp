#include "App/Runtime/Battle/Logic/Role/Role.h"

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Role/RoleAttr.h"
#include "App/Runtime/Battle/Logic/Role/RoleAttrCalc.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

void Role::Recycle() {
    for (Skill* s : ActiveSkills) RecycleToPool(s);
    ActiveSkills.clear();
    BasicSkill = CurrentSkill = nullptr;
    BasicSkillID = 0;
    if (Attributes != nullptr) RecycleToPool(Attributes);
    StateParam = 0;
    ActionPlayedTime = ActionTotalTime = CountTime = CommonCooldown = FP::Zero;
    SpeedRatio = FP::One;
    IsStatic = isDisapear = LowHP = false;
    freezeFrameNo = delayFreezeFrame = 0;
    frameFreezed = IsFreezed = false;
    MinAttackRange = MaxAttackRange = FP::Zero;
    SkillTargetElem = nullptr;
    Element::Recycle();
    ElemType = cfg::ElementType::Role;
    ID = 0;
    HeroInfo = BattleRoleData{};
    RoleData = nullptr;
    roleConfig = RoleConfig{};
    hasRoleConfig = false;
    TeamIdx = WaveIdx = 0;
    roleCreatType = 1;
    CurrState = RoleState::Default;
    rand = 0.0;
    childNum = 0;
    delayCollect = CanRemove = false;
    IsGamePlayer = IsPlayerControlled = ManualControlEnabled = AutoCastManualSkill = AutoAttack = IsAI =
        false;
    highlight = dead = invisible = hidden = false;
    FriendCanHit = 0;
    HP = MaxHP = 0;
    MasterRole = nullptr;
    MP = 0;
    Attributes = nullptr;
    LastAttacker = nullptr;
    LastAttackTarget = nullptr;
    filterRolesList.clear();
    moveDestPos = {};
    lockTargetRole = nullptr;
    buffEffectData = BuffEffectData{};
    RangeRadius = 0;
    ExtraAttr.roleAttrs.clear();
}

Role* Role::Create(Battle::Logic* logic, const BattleRoleData& heroInfo, cfg::SideType side,
                   const RoleConfig& config, const HeroAttr& attr) {
    const cfg::Combat::FFHeroCfg* data =
        logic != nullptr ? logic->GetHeroTemplate(heroInfo.heroTid) : nullptr;
    if (data == nullptr) {
        Vell::Log::Error("No Such Hero Data Found: " + std::to_string(heroInfo.heroTid));
        return nullptr;
    }
    Role* role = SpawnFromPool<Role>();
    role->Logic = logic;
    role->HeroInfo = heroInfo;
    role->RoleData = data;
    role->ID = data->ID;
    role->Side = side;
    role->roleConfig = config;
    role->hasRoleConfig = true;
    role->Radius = data->CollideRadius;
    role->ExtraAttr = attr;
    role->FaceDirection = side == cfg::SideType::Enemy ? TSVector{-1, 0, 0} : TSVector{1, 0, 0};
    role->Attributes = SpawnFromPool<AttributeDataRoleBase>();
    RoleAttrCalc::ApplyExtraAttr(*role->Attributes, attr);
    role->MaxHP = role->Attributes->HP();
    role->HP = role->MaxHP;
    // Skills: ids without a record are logged by the lookup and skipped.
    for (int id : data->BasicSkill) {
        const cfg::Combat::FFSkillCfg* rec = Skill::GetSkillData(id, logic);
        if (rec == nullptr) continue;
        Skill* skill = Skill::Create(nullptr, rec, role, logic);
        if (skill == nullptr) continue;
        role->ActiveSkills.push_back(skill);
    }
    if (!data->BasicSkill.empty()) role->BasicSkillID = data->BasicSkill.front();
    for (Skill* s : role->ActiveSkills) {
        if (s->ID == role->BasicSkillID) {
            role->BasicSkill = s;
            role->MinAttackRange = FP::FromFloat(s->MinRange);
            role->MaxAttackRange = FP::FromFloat(s->MaxRange);
            break;
        }
    }
    role->CurrState = RoleState::Default;
    role->ChangeState(RoleState::None, data->BirthTime, false);
    return role;
}

void Role::Revive(std::int64_t hp, Role*) {
    dead = false;
    HP = hp < MaxHP || MaxHP == 0 ? hp : MaxHP;
}

}  // namespace App::Runtime::Battle

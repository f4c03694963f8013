#include "App/Runtime/Battle/Logic/Role/Role.h"

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

void Role::Recycle() {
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
    role->CurrState = RoleState::None;
    return role;
}

void Role::OnLogicUpdate(FP) {}

void Role::Revive(std::int64_t hp, Role*) {
    dead = false;
    HP = hp < MaxHP || MaxHP == 0 ? hp : MaxHP;
}

void Role::ChangeState(RoleState state, int, bool) {
    CurrState = state;
    if (state == RoleState::Dead || state == RoleState::Disappear) dead = true;
}

}  // namespace App::Runtime::Battle

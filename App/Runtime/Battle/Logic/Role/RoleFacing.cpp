/*
 * Turns roles and aims them, gathers the visible roles of a side, and starts forced moves, delayed
 * entry and the end of the show state.
 */
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Role/RoleSkillCalls.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"

namespace App::Runtime::Battle {

TSVector Role::DefaultFaceDir() const {
    return hasRoleConfig && RoleConfig.IsMonster ? TSVector{0, -1, 0} : TSVector{0, 1, 0};
}

void Role::SetFaceDirection(const TSVector& direction, bool lerp) {
    TSVector dir = direction;
    // A direction with a z part is flattened first: (3, 4, 5) becomes (0.6, 0.8, 0). One that
    // points along z alone leaves nothing, so the present facing is kept.
    if (dir.z != FP::Zero) {
        dir = MathUtil::TSNormalized(TSVector{dir.x, dir.y, FP::Zero});
        if (MathUtil::IsZero(dir)) return;
    }
    Element::SetFaceDirection(dir, lerp);
}

TSVector Role::CalculateBehindPos() const {
    return {CurrPosition.x, FP(Side == cfg::SideType::Friend ? -400 : 400), CurrPosition.z};
}

// The result refers to filterRolesList itself, refilled on each call, so a later call overwrites
// what an earlier caller still holds.
std::vector<Element*>& Role::FilterRoles(cfg::SideType side) {
    filterRolesList.clear();
    if (Logic == nullptr) return filterRolesList;
    for (Role* r : Logic->AllRoleList) {
        if (r == nullptr || r->CurrState == RoleState::None || r->Side != side || r->IsDead()) continue;
        const bool seen = !r->IsInvisible() && !r->IsHiden();
        if (seen || (r->FriendCanHit > 0 && r->Side == Side)) filterRolesList.push_back(r);
    }
    return filterRolesList;
}

void Role::SetForceMoveDest(const TSVector& destPos) {
    forceDest = destPos;
    isForceMove = true;
    // A cast in progress is broken before the move destination is set.
    if (CurrentSkill != nullptr && CurrentSkill->Casting) RoleSkillCalls::Break(*this, CurrentSkill);
    SetMoveDest(destPos);
}

void Role::DelayEnterBattle(const TSVector& battlePos) {
    EnterPos = battlePos;
    ChangeState(RoleState::None, BaseData != nullptr ? BaseData->EntryTiming : 0, false);
}

void Role::FinishShowState() {
    // Outside Show nothing happens, so a repeated call cannot set the ShowDone time again.
    if (CurrDetailState != RoleDetailState::Show) return;
    ActionTotalTime = GetActionTotalTime("ShowDone" + weapAnimSuffix);
    CurrDetailState = RoleDetailState::ShowDone;
}

}  // namespace App::Runtime::Battle

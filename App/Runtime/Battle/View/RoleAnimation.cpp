// The role view's animation: what each detail state shows and plays.
#include "App/Runtime/Battle/View/RoleAnimation.h"

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/View/RoleController.h"

namespace App::Runtime::Battle {

namespace {

bool IsFlagState(RoleDetailState s) {
    switch (s) {
        case RoleDetailState::Move:
        case RoleDetailState::Dizz:
        case RoleDetailState::Tour:
        case RoleDetailState::Weak:
        case RoleDetailState::Dead:
        case RoleDetailState::Cheer:
        case RoleDetailState::Charge:
        case RoleDetailState::Show:
        case RoleDetailState::Run:
        case RoleDetailState::Fly:
            return true;
        default:
            return false;
    }
}

bool IsDirectPlay(RoleDetailState from, RoleDetailState to) {
    switch (to) {
        case RoleDetailState::IdleAirBack:
        case RoleDetailState::IdleFallBack:
        case RoleDetailState::Attack:
        case RoleDetailState::Damaged:
        case RoleDetailState::ShowDone:
            return true;
        case RoleDetailState::IdleNormal:
            return from != RoleDetailState::Move && from != RoleDetailState::Run;
        default:
            return false;
    }
}

}  // namespace

void RoleController::OnStateChange(RoleDetailState state) {
    OnEnterState(lastDetailState, state);
    lastDetailState = state;
}

void RoleController::OnEnterState(RoleDetailState from, RoleDetailState to) {
    using S = RoleDetailState;
    const bool bound = IsBound();
    bool leave = true;
    if (from == S::Default && to == S::None) leave = false;
    if (leave) {
        switch (from) {
            case S::Default:
            case S::None:
                ShowThisPlayer();
                ShowFloatingBar();
                break;
            case S::Birth:
            case S::Show:
            case S::ShowDone:
                ShowFloatingBar();
                break;
            case S::Dead:
                ShowThisPlayer();
                break;
            default:
                break;
        }
    }
    switch (to) {
        case S::None:
            if (!bound || (!role->IsGamePlayer && !(role->Logic != nullptr && role->Logic->IsNetworkMode())))
                HideThisPlayer();
            HideFloatingBar();
            StopAllEffects();
            BattleStartShow();
            currDetailState = S::None;
            return;
        case S::Birth:
            ShowThisPlayer();
            break;
        case S::IdleNormal:
            showShadowModel();
            break;
        case S::Dead:
            HideFloatingBar();
            HideCountTimeFloatingBar();
            StopHideObject();
            ResetRoleShader();
            StopAllEffects();
            break;
        case S::Disappear:
            RemoveAllSkillEffect();
            break;
        case S::Show:
            if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
            HideFloatingBar();
            ShowThisPlayer();
            showShadowModel();
            break;
        default:
            break;
    }
    PlayAnimation(from, to);
    currDetailState = to;
}

std::string RoleController::GetAnimationName(RoleDetailState state) const {
    using S = RoleDetailState;
    std::string name;
    switch (state) {
        case S::Birth:
            name = "Born";
            break;
        case S::IdleAirCome:
            name = "AirCome";
            break;
        case S::IdleAirBack:
            name = "AirBack";
            break;
        case S::IdleFallCome:
            name = "FallCome";
            break;
        case S::IdleFallBack:
            name = "FallBack";
            break;
        case S::Move:
        case S::Run:
            name = "Move";
            break;
        case S::Attack:
            return GetCurrentSkillAnim();
        case S::Damaged:
            name = "Damaged";
            break;
        case S::Dizz:
            name = "Stun";
            break;
        case S::Tour:
            name = "Run2";
            break;
        case S::Weak:
            name = "Weak";
            break;
        case S::Dead:
            name = "Death";
            break;
        case S::Cheer:
            name = "Cheer";
            break;
        case S::Charge:
            name = "Charge";
            break;
        case S::Show:
            name = "Show";
            break;
        case S::ShowDone:
            name = "ShowDone";
            break;
        case S::Fly:
            name = "Flymove";
            break;
        case S::FlyJump:
            name = "Flyjump";
            break;
        case S::TransforLeave:
            name = "WalkOff";
            break;
        case S::TransforEnter:
            name = "ShowUp";
            break;
        case S::ReadyIdle:
            name = "ReadyIdle";
            break;
        default:
            name = "Idle";
            break;
    }
    if (role != nullptr) name += role->weapAnimSuffix;
    return name;
}

std::string RoleController::GetCurrentSkillAnim() const {
    if (role == nullptr || role->CurrentSkill == nullptr) return "Atk";
    const std::string& action = role->CurrentSkill->ActionName();
    return action.empty() ? "Idle" : action;
}

void RoleController::SetAnimatorParam(const std::string& name, bool isTrigger, bool value, bool immediately) {
    if (!animator_.IsAlive() || animParamDict_.find(name) == animParamDict_.end()) return;
    if (isTrigger) {
        animator_->SetTrigger(name);
    } else {
        animator_->SetBool(name, value);
    }
    if (immediately) animator_->CrossFadeInFixedTime(name, 0.05f, 0);
}

void RoleController::PlayAnimation(const std::string& action, bool isTrigger, bool bv, bool immediately) {
    playingAnimName = action;
    SetAnimatorParam(action, isTrigger, bv, immediately);
}

void RoleController::PlayAnimation(RoleDetailState from, RoleDetailState to) {
    if (!animator_.IsAlive()) return;
    const bool dead = to == RoleDetailState::Dead;
    if (from != to && IsFlagState(from)) SetAnimatorParam(GetAnimationName(from), false, false, dead);
    if (dead && role != nullptr && role->RoleData != nullptr && role->RoleData->NoPlayDeath) return;
    const std::string name = GetAnimationName(to);
    if (name.empty()) return;
    if (IsDirectPlay(from, to)) {
        if (to != currDetailState) {
            playingAnimName = name;
            animator_->Play(name, 0);
            return;
        }
        if (to == RoleDetailState::Damaged && role != nullptr && role->StateAlmostDone()) return;
    }
    PlayAnimation(name, !IsFlagState(to), true, dead);
}

void RoleController::InitStateStatus() {
    if (role != nullptr && !role->IsGamePlayer &&
        (role->CurrDetailState == RoleDetailState::Default ||
         role->CurrDetailState == RoleDetailState::None)) {
        HideThisPlayer();
        HideFloatingBar();
    }
    ResetControlState();
}

void RoleController::ResetControlState() {
    SetAnimatorParam("Death" + (role != nullptr ? role->weapAnimSuffix : std::string()), false, false, false);
    lastDetailState = RoleDetailState::None;
}

void RoleController::BattleStartShow() {
    if (role != nullptr && role->roleConfig.IsPlayer && animator_.IsAlive())
        animator_->Play("Show" + role->weapAnimSuffix, 0);
}

}  // namespace App::Runtime::Battle

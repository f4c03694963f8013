// The role view's animation: what each detail state shows and plays.
#include "App/Runtime/Battle/View/RoleAnimation.h"

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/View/BattleObjectPoolManager.h"
#include "App/Runtime/Battle/View/EffectController.h"
#include "App/Runtime/Battle/View/Pool.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"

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
                HideBirthEffect();
                ShowFloatingBar();
                break;
            case S::Show:
                if (playingParticleSystem.IsAlive()) {
                    particleHideTimeDict[playingParticleSystem->name()] = Vell::Time::realtimeSinceStartup;
                    playingParticleSystem->Stop();
                    if (playingParticleSystem->gameObject()->activeSelf())
                        playingParticleSystem->gameObject()->SetActive(false);
                }
                playingParticleSystem = {};
                ShowFloatingBar();
                break;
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
            ShowBirthEffect();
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
    if (!ChangeActionName.empty()) return ChangeActionName;
    if (role == nullptr || role->CurrentSkill == nullptr) return "Atk";
    const std::string& action = role->CurrentSkill->ActionName();
    if (action.empty()) return "Idle";
    const cfg::Combat::FFSkillActionCfg* record = role->CurrentSkill->GetActionRecord();
    if (record == nullptr) {
        Vell::Log::Warning("No Skill Action Duration Configured For Role: " + std::to_string(role->ID) +
                           ", Action Name: " + action);
        return action;
    }
    if (record->ActionDuration.Animation.empty()) {
        Vell::Log::Error("No Animation Name Configured In Duration Table, Role: " + std::to_string(role->ID) +
                         ", Skill Action: " + action);
        return action;
    }
    return record->ActionDuration.Animation.str();
}

void RoleController::SavePlayingAnimName(const std::string& animName) {
    if (animName == playingAnimName) return;
    // The effects the last animation started end with it.
    if (auto it = playingEffectDict.find(playingAnimName); it != playingEffectDict.end()) {
        for (const Vell::Ref<Vell::ParticleSystem>& ps : it->second) {
            if (!ps.IsAlive()) continue;
            if (ps->isPlaying()) ps->Stop();
            if (ps->gameObject()->activeSelf()) ps->gameObject()->SetActive(false);
        }
        it->second.clear();
    }
    playingAnimName = animName;
}

void RoleController::AnimatorPlay(const std::string& name) {
    if (!animator_.IsAlive()) return;
    try {
        if (animParamDict_.find(name) != animParamDict_.end()) animator_->SetTrigger(name);
    } catch (const std::exception&) {
        Vell::Log::Error("Play animation is null! Name:" + name);
    }
}

void RoleController::ShowBirthEffect() {
    if (!IsBound() || role->RoleData == nullptr || role->RoleData->BirthEffect.empty()) return;
    BirthEffectObj = AddEffect(role->RoleData->BirthEffect.str(), "e_Body", Vell::Vector3::zero(), true, {});
}

void RoleController::HideBirthEffect() {
    auto* agent = dynamic_cast<Hepler::ObjectAgent*>(BirthEffectObj);
    BirthEffectObj = nullptr;
    if (agent == nullptr) return;
    const Vell::Ref<Vell::GameObject> loaded = agent->GameObject;
    if (const Vell::Ref<EffectController> view =
            loaded.IsAlive() ? loaded->GetComponent<EffectController>() : Vell::Ref<EffectController>{};
        view.IsSet()) {
        RemoveEffect(static_cast<IEffectController*>(view.get()));
        return;
    }
    BattleObjectPoolManager::Unspawn(agent, nullptr);
}

void RoleController::ShowDeathEffect() {
    if (!IsBound() || role->RoleData == nullptr || role->RoleData->DeathEffect.empty()) return;
    AddEffect(role->RoleData->DeathEffect.str(), "e_Body", Vell::Vector3::zero(), false, {});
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
    SavePlayingAnimName(action);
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
            SavePlayingAnimName(name);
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

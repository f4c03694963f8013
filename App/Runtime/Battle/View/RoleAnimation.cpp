// The role view's animation: what each detail state shows and plays.
#include "App/Runtime/Battle/View/RoleAnimation.h"

#include <algorithm>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "App/Runtime/Battle/View/BattleObjectPoolManager.h"
#include "App/Runtime/Battle/View/EffectController.h"
#include "App/Runtime/Battle/View/Pool.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"

namespace App::Runtime::Battle {

namespace {

// States driven by an animator bool that is set on entry and must be cleared on leaving; the rest
// use triggers. PlayAnimation relies on this for both steps, so a state added here needs a bool
// parameter under its animation name.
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

// Tells which changes start the animation by name at once rather than through an animator
// parameter. Idle is started directly except after Move or Run, where it goes through its trigger.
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

// The generator the pieces' flights draw from. It is the views' own: the
// battle's presentation generator also rolls the drops, and a drawn battle
// must roll them as a headless one does.
BattleRandom& BreakRandom() {
    static BattleRandom random;
    return random;
}

}  // namespace

void RoleController::OnStateChange(RoleDetailState state) {
    // The old state has to be passed on before lastDetailState is overwritten, since it decides
    // what is undone.
    OnEnterState(lastDetailState, state);
    lastDetailState = state;
}

// Undoes what the old state showed, sets up the new one, then plays its animation. The None case
// and the break-apart death return early without PlayAnimation, so they set currDetailState
// themselves.
void RoleController::OnEnterState(RoleDetailState from, RoleDetailState to) {
    using S = RoleDetailState;
    const bool bound = IsBound();
    bool leave = true;
    // The first step from Default to None skips the leave part, which would show the body and the
    // bar just before the None entry.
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
                    // Notes by name when the effect was stopped, before the reference to it is
                    // dropped.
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
            // An unbound view is hidden, and so is a bound role that is neither a game player nor
            // in a network battle. The bound test comes first because the rest reads through role.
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
            // Flying pieces take the place of the death animation once CollectDeadBreakParts has
            // run.
            if (PlayDeadBreak) {
                PlayDeadBreakEffect();
                currDetailState = S::Dead;
                return;
            }
            break;
        case S::Damaged:
            StopSound();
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
    // Must run before currDetailState changes: PlayAnimation compares the two to tell a fresh
    // entry from a repeat of the same state.
    PlayAnimation(from, to);
    currDetailState = to;
}

// The result serves both as the animator state to play and as the parameter to set, so the two
// must share a name in the controller. The weapon suffix is appended to the fixed names: Move with
// suffix "_a" gives "Move_a". Attack returns early and gets no suffix here.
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
        // Move and Run share one bool; changing between them clears it and then sets it again, so
        // it ends up on.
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

// Picks the first name that applies: the override in ChangeActionName, "Atk" without a role or
// skill, "Idle" for a skill without an action name, then the animation from the action's record. A
// missing record or an empty animation name is logged and falls back to the action name itself.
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
    // Replaying the current animation keeps its effects running.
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
    if (!animator.IsAlive()) return;
    try {
        // A name the animator has no parameter for is skipped silently; an exception from the
        // trigger call is logged and goes no further.
        if (animParamDict.find(name) != animParamDict.end()) animator->SetTrigger(name);
    } catch (const std::exception&) {
        Vell::Log::Error("Play animation is null! Name:" + name);
    }
}

void RoleController::ShowBirthEffect() {
    if (!IsBound() || role->BaseData == nullptr || role->BaseData->BirthEffect.empty()) return;
    // The handle is kept so that HideBirthEffect can take the effect away when the birth state
    // ends.
    BirthEffectObj = AddEffect(role->BaseData->BirthEffect.str(), "e_Body", Vell::Vector3::zero(), true, {});
}

void RoleController::HideBirthEffect() {
    auto* agent = dynamic_cast<Hepler::ObjectAgent*>(BirthEffectObj);
    // Cleared before the effect is given back, so a second call finds nothing to do.
    BirthEffectObj = nullptr;
    if (agent == nullptr) return;
    const Vell::Ref<Vell::GameObject> loaded = agent->GameObject;
    // An instance that has loaded and carries an EffectController is removed through RemoveEffect.
    // If it is still loading or has no controller, the holder goes straight back to its pool.
    if (const Vell::Ref<EffectController> view =
            loaded.IsAlive() ? loaded->GetComponent<EffectController>() : Vell::Ref<EffectController>{};
        view.IsSet()) {
        RemoveEffect(static_cast<IEffectController*>(view.get()));
        return;
    }
    Hepler::BattleObjectPoolManager::Unspawn(agent, nullptr);
}

void RoleController::ShowDeathEffect() {
    if (!IsBound() || role->BaseData == nullptr || role->BaseData->DeathEffect.empty()) return;
    AddEffect(role->BaseData->DeathEffect.str(), "e_Body", Vell::Vector3::zero(), false, {});
}

// Sets one parameter, ignoring names the animator does not have. A trigger disregards the value.
// With immediately set, it also crossfades over 0.05 seconds on layer 0 to the state of the same
// name instead of leaving the change to the controller's transitions.
void RoleController::SetAnimatorParam(const std::string& name, bool isTrigger, bool value, bool immediately) {
    if (!animator.IsAlive() || animParamDict.find(name) == animParamDict.end()) return;
    if (isTrigger) {
        animator->SetTrigger(name);
    } else {
        animator->SetBool(name, value);
    }
    if (immediately) animator->CrossFadeInFixedTime(name, 0.05f, 0);
}

void RoleController::PlayAnimation(const std::string& action, bool isTrigger, bool bv, bool immediately) {
    // Runs first so that the effects of the previous animation are stopped before the new one
    // begins.
    SavePlayingAnimName(action);
    SetAnimatorParam(action, isTrigger, bv, immediately);
}

// Clears the old state's bool, then starts the new animation directly or by parameter. Attack to
// IdleNormal plays "Idle" by name; Move to IdleNormal clears the "Move" bool and fires the "Idle"
// trigger. Names here are without a weapon suffix.
void RoleController::PlayAnimation(RoleDetailState from, RoleDetailState to) {
    if (!animator.IsAlive()) return;
    const bool dead = to == RoleDetailState::Dead;
    if (from != to && IsFlagState(from)) SetAnimatorParam(GetAnimationName(from), false, false, dead);
    // Tested after the old bool is cleared, so a role without a death animation still stops moving
    // or charging.
    if (dead && role != nullptr && role->BaseData != nullptr && role->BaseData->NoPlayDeath) return;
    const std::string name = GetAnimationName(to);
    if (name.empty()) return;
    if (IsDirectPlay(from, to)) {
        // Re-entering the same direct state falls through to the trigger instead of a new Play. A
        // second hit during Damaged thus fires the "Damaged" trigger, unless the state is almost
        // over, when nothing is replayed.
        if (to != currDetailState) {
            SavePlayingAnimName(name);
            animator->Play(name, 0);
            return;
        }
        if (to == RoleDetailState::Damaged && role != nullptr && role->StateAlmostDone()) return;
    }
    // Death is the case that asks for the immediate crossfade.
    PlayAnimation(name, !IsFlagState(to), true, dead);
}

void RoleController::InitStateStatus() {
    // A role that is not a game player and has not left Default or None yet starts out hidden,
    // body and bar alike.
    if (role != nullptr && !role->IsGamePlayer &&
        (role->CurrDetailState == RoleDetailState::Default ||
         role->CurrDetailState == RoleDetailState::None)) {
        HideThisPlayer();
        HideFloatingBar();
    }
    ResetControlState();
}

void RoleController::ResetControlState() {
    // Built the same way as GetAnimationName builds the Dead name, so it clears the bool a death
    // had set.
    SetAnimatorParam("Death" + (role != nullptr ? role->weapAnimSuffix : std::string()), false, false, false);
    // The next state change is then treated as coming from None, whose leave step shows the body
    // and the bar.
    lastDetailState = RoleDetailState::None;
}

void RoleController::BattleStartShow() {
    // Played directly, because the role is still in None and no state change would start it.
    if (role != nullptr && role->RoleConfig.IsPlayer && animator.IsAlive())
        animator->Play("Show" + role->weapAnimSuffix, 0);
}

// ---- break-apart death ------------------------------------------------------

void RoleController::CollectDeadBreakParts() {
    // Sorts the model's nodes by name into flying pieces, parts to hide and the body, starting
    // each list afresh. The search uses its own stack and begins at the role's transform.
    boneBreakTransList.clear();
    boneDisappearTransList.clear();
    boneBodyTrans = {};
    std::vector<Vell::Ref<Vell::Transform>> open{transform()};
    while (!open.empty()) {
        const Vell::Ref<Vell::Transform> t = open.back();
        open.pop_back();
        const std::string name = t->gameObject()->name();
        // The first "Body" found wins, and its children are still searched, as pieces may sit
        // below it.
        if (name == "Body" && !boneBodyTrans.IsSet()) boneBodyTrans = t;
        if (name.rfind("Break", 0) == 0) {
            boneBreakTransList.push_back(t);
            // The search stops at a piece: its children move along with it, so a nested "Break"
            // node must not fly on its own. The same goes for the hidden parts below.
            continue;
        }
        if (name.rfind("Disappear", 0) == 0) {
            boneDisappearTransList.push_back(t);
            continue;
        }
        // Depth first in child order: the first child is searched next.
        for (int i = t->childCount(); i-- > 0;) open.push_back(t->GetChild(i));
    }
    // Set even when no piece was found; from then on the Dead state skips its normal animation.
    PlayDeadBreak = true;
}

void RoleController::PlayDeadBreakEffect() {
    // The animator is halted before the check for a running break, so a repeated call halts it
    // again but does not restart the pieces.
    if (animator.IsAlive()) {
        animator->speed = 0.0f;
        animator->StopPlayback();
    }
    if (PlayingDeadBreak) {
        Vell::Log::Warning("Dead Break Already Playing");
        return;
    }
    PlayingDeadBreak = true;
    if (playingParticleSystem.IsAlive()) {
        playingParticleSystem->Stop();
        playingParticleSystem->gameObject()->SetActive(false);
    }
    playingParticleSystem = {};
    if (!boneBreakTransList.empty()) {
        boneBreakMoveInfoList.clear();
        // The knockback is divided by 100 and added to the sideways speed of the pieces: a repel
        // of 250 adds 2.5.
        const float repel = IsBound() ? role->deathRepelVec.x.AsFloat() / 100.0f : 0.0f;
        for (const Vell::Ref<Vell::Transform>& piece : boneBreakTransList) {
            BattleRandom& random = BreakRandom();
            const auto r1 = static_cast<float>(random.Rand());
            const auto r2 = static_cast<float>(random.Rand());
            const auto r3 = static_cast<float>(random.Rand());
            // An entry is stored even for a piece that is gone, so that index i means the same
            // piece in both lists.
            BreakMoveInfo info;
            info.BounceTimes = random.RandInRange(2, 4);
            if (piece.IsAlive()) {
                // The world position is the start of the flight; the local position and rotation
                // are kept for RestoreDeadBreak.
                info.InitTransPos = piece->position();
                info.SavedInitPos = piece->localPosition();
                info.SavedRotation = piece->localRotation();
            }
            // Draws of 0.5 give no sideways speed beyond the knockback, 8.5 upward and no spin.
            info.FlyVelocity = {r1 * 7.0f - 3.5f + repel, r2 * 7.0f + 5.0f, 0.0f};
            info.RotateSpeed = r3 * 360.0f - 180.0f;
            info.FlyTime = 0.0f;
            boneBreakMoveInfoList.push_back(info);
        }
    }
    for (const Vell::Ref<Vell::Transform>& t : boneDisappearTransList)
        if (t.IsAlive()) t->gameObject()->SetActive(false);
    if (boneBodyTrans.IsAlive()) boneBodyTrans->gameObject()->SetActive(false);
}

// Moves the pieces by one frame. Positions are computed from the start of the current arc and the
// time since then, not added up step by step, so InitTransPos, FlyVelocity and FlyTime must change
// together at a bounce.
void RoleController::UpdateDeadBreak(float dt) {
    if (!PlayingDeadBreak || boneBreakMoveInfoList.empty()) return;
    const float ground = BattleMapManager::GroundOffsetHeight;
    bool moving = false;
    // The piece list can be collected anew after the flight data was made, so the loop stays
    // within both.
    const std::size_t n = std::min(boneBreakTransList.size(), boneBreakMoveInfoList.size());
    for (std::size_t i = 0; i < n; ++i) {
        BreakMoveInfo& info = boneBreakMoveInfoList[i];
        const Vell::Vector3 v = info.FlyVelocity;
        const float t = info.FlyTime + dt;
        const float x = info.InitTransPos.x + v.x * t;
        // The factor 10 is half the downward pull of 20. A speed of 8.5 peaks about 1.81 above the
        // start at 0.425 seconds and is back at the start height at 0.85.
        float y = info.InitTransPos.y + v.y * t - 10.0f * t * t;
        bool bounced = false;
        if (y <= ground && info.BounceTimes <= 0) {
            // Out of bounces: with zero speed the piece is left alone from the next frame on, and
            // it no longer counts as moving.
            info.FlyVelocity = Vell::Vector3::zero();
            y = ground;
        } else if (y <= ground) {
            // Starts a new arc at the landing point with half the upward speed and the spin
            // reversed at 67 percent: 8.5 becomes 4.25, and a spin of 90 becomes -60.3.
            info.InitTransPos = {x, ground, info.InitTransPos.z};
            --info.BounceTimes;
            info.FlyTime = 0.0f;
            info.FlyVelocity = {v.x, v.y * 0.5f, 0.0f};
            info.RotateSpeed *= -0.67f;
            y = ground;
            bounced = true;
            moving = true;
        } else {
            moving = true;
        }
        // Tests the speed from before this frame's landing, so a piece that has just come to rest
        // is still placed on the ground once.
        if (v.y > 0.0f) {
            const Vell::Ref<Vell::Transform>& piece = boneBreakTransList[i];
            if (piece.IsAlive()) {
                piece->position({x, y, info.InitTransPos.z});
                piece->Rotate({0.0f, info.RotateSpeed * dt, 0.0f});
            }
            // A bounce has already reset the time to zero, and writing t here would start the new
            // arc partway through.
            if (!bounced) info.FlyTime = t;
        }
    }
    // Once no piece moves, later calls return at the top and the pieces stay where they lie.
    if (!moving) PlayingDeadBreak = false;
}

// Puts the pieces back to the local pose saved when the break began, and shows the hidden parts
// and the body again. Local values are used so that the pieces fit the model wherever it now
// stands.
void RoleController::RestoreDeadBreak() {
    const std::size_t n = std::min(boneBreakTransList.size(), boneBreakMoveInfoList.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!boneBreakTransList[i].IsAlive()) continue;
        boneBreakTransList[i]->localPosition(boneBreakMoveInfoList[i].SavedInitPos);
        boneBreakTransList[i]->localRotation(boneBreakMoveInfoList[i].SavedRotation);
    }
    for (const Vell::Ref<Vell::Transform>& t : boneDisappearTransList)
        if (t.IsAlive()) t->gameObject()->SetActive(true);
    if (boneBodyTrans.IsAlive()) boneBodyTrans->gameObject()->SetActive(true);
    if (animator.IsAlive()) animator->StartPlayback();
    lastTimeScale = 0.0f;
}

}  // namespace App::Runtime::Battle

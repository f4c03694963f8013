/*
 * Turns a buff's control effects into changes on a role and takes them back when the buff goes.
 * ApplyControlEffect raises per-effect counters, records on the buff what it raised, then switches
 * state, look or facing. RemoveControlEffect walks that record and lowers the counters, so several
 * buffs can hold one effect together. Stuns, sitting, tours and charges all end in ChangeState.
 * The rest keeps the camera offset from buff shakes and starts upward launches.
 */
#include <string>

#include "App/Runtime/Battle/Logic/Buff/Buff.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Role/RoleSkillCalls.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "App/Runtime/Battle/Logic/Utils/Const.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"
#include "Vell/Math/FixedMath.h"

namespace App::Runtime::Battle {

using CE = cfg::ControlEffect;

namespace {

// Clears the pointer after the break, so a later test of CurrentSkill finds nothing left to break.
void BreakCurrentSkill(Role& role) {
    if (role.CurrentSkill != nullptr) RoleSkillCalls::Break(role, role.CurrentSkill);
    role.CurrentSkill = nullptr;
}

bool IsTourEffect(CE e) {
    return e == CE::RunWild || e == CE::RunBehind || e == CE::XCross || e == CE::StormCross;
}

int TourModeOf(CE e) {
    switch (e) {
        case CE::RunWild:
            return static_cast<int>(TourMode::RUN_WILD);
        case CE::RunBehind:
            return static_cast<int>(TourMode::RUN_BEHIND);
        case CE::XCross:
            return static_cast<int>(TourMode::X_CROSS);
        default:
            return static_cast<int>(TourMode::STORM_CROSS);
    }
}

// Wipes the counters however many buffs raised them. Those buffs still list the effects as
// applied, which is why RemoveControlEffect tests a counter before lowering it.
void ZeroKeys(BuffEffectData& data, const ControlEffectDict& keys) {
    for (const auto& entry : keys) data.Set(static_cast<int>(entry.first), 0);
}

}  // namespace

// An effect that fails the range, immunity or tour test leaves no counter and no record. Two buffs
// that each name Stone raise its counter by 2, so the effect stays active when one of them leaves.
void Role::ApplyControlEffect(Buff* buff) {
    if (buff == nullptr || buff->ControlEffects.empty()) return;
    bool counted = false;
    for (std::size_t k = 0; k < buff->ControlEffects.size(); ++k) {
        const CE e = buff->ControlEffects[k];
        const int ei = static_cast<int>(e);
        if (ei < 1 || ei > 40) continue;
        if (IsAllImmune() && Const::ImmutedBuffsDict.contains(e)) continue;
        if (IsUnaffected() && Const::UnaffectedBuffsDict.contains(e)) continue;
        if (CurrState == RoleState::Tour && Const::VertigoBuffSet.contains(e)) continue;
        counted = true;
        buffEffectData.Add(e, 1);
        strictBuffEffect.Add(e, 1);
        buff->RecordAppliedControlEffect(e);
        // Nested effects raise buffEffectData but not strictBuffEffect, and the switch below runs
        // for e alone, so they bring no state change or look of their own.
        if (const auto nested = Const::NestedBuffs.find(e); nested != Const::NestedBuffs.end()) {
            for (CE n : nested->second) {
                buffEffectData.Add(n, 1);
                buff->RecordAppliedControlEffect(n);
            }
        }
        switch (e) {
            case CE::Unaffected:
                ZeroKeys(buffEffectData, Const::UnaffectedBuffsDict);
                if (IRoleView* view = View()) view->EnableUnaffectedShader();
                break;
            case CE::Charm:
                CommonCooldown = FP::Zero;
                // Takes off all the time the basic skill has left, so neither its own nor the
                // common cooldown holds back the charmed role's basic attack.
                if (BasicSkill != nullptr) BasicSkill->cooldown.ReduceCDTime(BasicSkill->cooldown.CDTime);
                charmSide = true;
                break;
            case CE::Sleep:
                Stun(buff->CDTime);
                break;
            case CE::Solidify:
                IsStatic = true;
                if (IRoleView* view = View()) view->ApplyFreezeShader();
                break;
            case CE::Stone:
                IsStatic = true;
                if (IRoleView* view = View()) view->ApplyStoneShader();
                break;
            case CE::Invisible:
                if (IRoleView* view = View()) view->Invisible(false);
                break;
            case CE::Banish:
                if (IRoleView* view = View()) view->ApplyBanishShader();
                break;
            case CE::RunWild:
            case CE::RunBehind:
            case CE::XCross:
            case CE::StormCross:
                ChangeState(RoleState::Tour, TourModeOf(e), true);
                break;
            case CE::SitDown:
                SitDown(buff);
                break;
            case CE::Charge:
                ChangeToChargeState();
                break;
            case CE::AllImmune:
                ZeroKeys(buffEffectData, Const::ImmutedBuffsDict);
                break;
            case CE::ReverseOperate:
                ReverseOperation = true;
                break;
            case CE::GoStraight:
                // Without a caster there is no side to face; the facing stays.
                if (buff->CasterRole != nullptr) {
                    // With the role at x 100 and the caster at 300 the difference is 200 and the
                    // role faces right. Equal x counts as left.
                    const bool right = buff->CasterRole->CurrPosition.x - CurrPosition.x > FP::Zero;
                    SetFaceDirection(right ? TSVector{1, 0, 0} : TSVector{-1, 0, 0}, false);
                }
                break;
            default:
                break;
        }
        if (Const::VertigoBuffSet.contains(e)) CheckOnControlDeleteBuff();
    }
    if (counted) {
        if (buff->FriendCanHit()) ++FriendCanHit;
        // Read after the loop, because Sleep and SitDown may already have broken the skill and
        // cleared CurrentSkill.
        const Skill* cur = CurrentSkill;
        if (cur != nullptr && cur->Cfg != nullptr && cur->Cfg->AttackType != cfg::HurtType::None) {
            const bool physical = cur->Cfg->AttackType == cfg::HurtType::PAtt;
            // A disabling effect stops physical skills, an inhibiting one the other damaging
            // skills, and mind control whatever is not the basic skill. The counters are totals,
            // so effects from earlier buffs count here too.
            if ((physical && buffEffectData.Disabled()) || (!physical && buffEffectData.Inhibited()) ||
                (cur != BasicSkill && buffEffectData.BeMindControlled())) {
                BreakCurrentSkill(*this);
            }
        }
    }
    if (IsGamePlayer && buff->ShakeCamera() != 0) SetCameraFollowOffset(buff->ShakeCamera());
}

void Role::RemoveControlEffect(Buff* buff) {
    if (buff == nullptr || buff->AppliedEffects.empty()) return;
    for (std::size_t k = 0; k < buff->AppliedEffects.size(); ++k) {
        const CE e = buff->AppliedEffects[k];
        bool dropped = false;
        // ZeroKeys may have wiped the counter since this buff raised it. Lowering it then would
        // make it negative and swallow the next application of the effect.
        if (buffEffectData.Get(e) >= 1) {
            buffEffectData.Add(e, -1);
            dropped = true;
        }
        if (strictBuffEffect.Get(e) > 0) strictBuffEffect.Add(e, -1);
        const bool active = buffEffectData.Get(e) > 0;
        IRoleView* view = View();
        switch (e) {
            case CE::Unaffected:
                if (!active && view != nullptr) view->DisableUnaffectedShader();
                break;
            case CE::Charm:
                if (!active) charmSide = false;
                break;
            case CE::Solidify:
                // The normal look returns even while other layers still hold the role.
                IsStatic = false;
                if (view != nullptr) view->ResetRoleShader();
                break;
            case CE::Invisible:
                if (view != nullptr) view->Invisible(true);
                break;
            case CE::Banish:
                if (!active && view != nullptr) view->ResetRoleShader();
                break;
            case CE::Stone:
                IsStatic = false;
                if (!active && view != nullptr) view->DisableStoneShader();
                break;
            case CE::SitDown:
                StandUp();
                break;
            case CE::ReverseOperate:
                ReverseOperation = false;
                break;
            default:
                // A tour ends only when this removal took the last count. If the counter had been
                // wiped before, dropped is false and the state is left alone.
                if (IsTourEffect(e) && dropped && !active) ChangeState(RoleState::Idle, 0, true);
                break;
        }
    }
    // With the list empty a second call returns at the top, so FriendCanHit and the camera offset
    // are not lowered twice for one application.
    buff->AppliedEffects.clear();
    if (buff->FriendCanHit()) --FriendCanHit;
    if (buff->ShakeCamera() != 0) DecreaseCameraFollowOffset(buff->ShakeCamera());
}

// Searches BuffList from its end, so of two living taunters the one whose buff stands later wins.
// It reads AppliedEffects, so a taunt refused by immunity names no source.
Role* Role::TauntSource() const {
    if (!buffEffectData.BeTaunt()) return nullptr;
    for (std::size_t i = BuffList.size(); i-- > 0;) {
        const Buff* b = BuffList[i];
        if (b == nullptr || b->CasterRole == nullptr || b->CasterRole->IsDead()) continue;
        for (CE e : b->AppliedEffects) {
            if (e == CE::Taunt) return b->CasterRole;
        }
    }
    return nullptr;
}

// ActionTotalTime is set before the state change because ChangeState is not given the duration. A
// role refused here keeps its running skill.
void Role::Stun(FP time) {
    if (IsDead() || IsHiden() || IsInvisible() || CurrState == RoleState::Weak) return;
    BreakCurrentSkill(*this);
    ActionTotalTime = time;
    ChangeState(RoleState::Dizz, 0, true);
}

void Role::SitDown(Buff* bf) {
    if (IsDead() || IsInvisible() || IsHiden()) return;
    BreakCurrentSkill(*this);
    sitBuff = bf;
    ChangeState(RoleState::Sitting, 0, true);
}

void Role::StandUp() {
    if (Global::BattleLog) Vell::Log::Info("Role: " + std::to_string(ID) + " StandUp");
    ChangeState(RoleState::Idle, 0, true);
}

void Role::ChangeToTourState(int mode) {
    ChangeState(RoleState::Tour, mode, true);
}

void Role::ChangeToChargeState() {
    ChangeState(RoleState::Charge, 0, true);
}

// Keeps the offset of greater size with its sign: 30 followed by -50 gives -50, and a later 40
// changes nothing.
void Role::SetCameraFollowOffset(int offset) {
    const int a = offset < 0 ? -offset : offset;
    const int c = CameraFollowOffset < 0 ? -CameraFollowOffset : CameraFollowOffset;
    if (a > c) CameraFollowOffset = offset;
}

// Moves the offset toward zero by the argument's size, ignoring its sign, and stops there: 50 less
// 30 leaves 20, while -20 less 30 gives 0.
void Role::DecreaseCameraFollowOffset(int offset) {
    const int a = offset < 0 ? -offset : offset;
    if (CameraFollowOffset > 0) {
        CameraFollowOffset = CameraFollowOffset > a ? CameraFollowOffset - a : 0;
    } else {
        CameraFollowOffset = CameraFollowOffset < -a ? CameraFollowOffset + a : 0;
    }
}

// A launch under way is not restarted. The start speed g*T/2 brings the role back to its starting
// height after T, which is the whole flight when it starts on the ground.
void Role::RepelUp(FP time) {
    if (RepelUpTotalTime > FP::Zero) return;
    const FP g = FP::FromFloat(Const::RepelGravity);
    RepelUpTime = FP::Zero;
    RepelUpTotalTime = time;
    FP h = CurrHeight();
    if (h < FP::Zero) h = FP::Zero;
    RepelUpInitHeight = h;
    SpeedZ = g * time / FP(2);
    if (h > FP::Zero) {
        // With the start speed g*T/2 the ground comes after T/2 + sqrt(T^2/4 + 2h/g).
        const FP half = time / FP(2);
        // With gravity 10, time 2 and height 15, half is 1 and the root of 1 + 3 is 2, so the
        // flight lasts 3. A running RepelTime grows by the extra 1 to stay in step.
        RepelUpTotalTime = half + Vell::FixedMath::Sqrt(half * half + FP(2) * h / g);
        if (RepelTime > FP::Zero) RepelTime += RepelUpTotalTime - time;
    }
}

void Role::ResetHeight() {
    SpeedZ = FP::Zero;
    SetHeight(FP::Zero, true);
}

}  // namespace App::Runtime::Battle

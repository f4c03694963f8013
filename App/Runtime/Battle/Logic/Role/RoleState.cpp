/*
 * Runs a role's None, Damaged, Tour and Dead states tick by tick and carries out its death. The
 * None, Damaged and Dead updates add dt to ActionPlayedTime and compare it with ActionTotalTime to
 * decide when to move on, while the Tour update moves the role by writing NextPosition. Finish
 * does the bookkeeping of a death and prepares the push-back that UpdateDeadState applies later.
 * Freezing or suspending a role also suspends the missiles and pitfalls it cast.
 */
#include "App/Runtime/Battle/Logic/Core/BattleContext.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Role/RoleSkillCalls.h"
#include "App/Runtime/Battle/Logic/Scene/IBattleScene.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

namespace {

// Callers with a costly text test BattleLog themselves first, because the string is built before
// this check is reached.
void Line(const Role& r, const std::string& text) {
    if (Global::BattleLog) Vell::Log::Info("Role: " + std::to_string(r.ID) + text);
}

// The conversion to float is for log text only; the state logic computes in FP.
std::string Text(FP v) {
    return std::to_string(v.AsFloat());
}

std::string Text(const TSVector& v) {
    return "(" + Text(v.x) + ", " + Text(v.y) + ", " + Text(v.z) + ")";
}

}  // namespace

// Waits out the entry time, then picks the way in. An EntryTiming below 1, or no BaseData, means
// an immediate entry: the birth state if BornAction is 1, otherwise idle.
void Role::UpdateNoneState(FP dt) {
    ActionPlayedTime += dt;
    if (ActionPlayedTime < ActionTotalTime) return;
    const bool delayed = BaseData != nullptr && BaseData->EntryTiming >= 1;
    if (!delayed) {
        if (BaseData != nullptr && BaseData->BornAction == 1) {
            ChangeState(RoleState::Birth, 0, true);
        } else {
            RestoreToIdleState();
        }
        return;
    }
    // A delayed entry: the entry skill, else a walk to the entry position.
    if (EnterSkill != nullptr) {
        EnterSkill->FindTarget();
        // The local keeps the skill for the test after the cast, whatever the cast does to
        // EnterSkill. A cast that is not instant takes over from here; an instant one is followed
        // by the walk.
        Skill* s = EnterSkill;
        CastSkill(s);
        if (!s->IsInstant()) return;
    }
    SetMoveDest(EnterPos);
    ChangeState(RoleState::Move, 1, false);
}

void Role::UpdateDamagedState(FP dt) {
    // Hit freeze. FreezeFrame(3) gives: tick 1 uses up the delay and still plays, tick 2 freezes,
    // ticks 3 and 4 count down to 1, and tick 5 unfreezes and plays on. Three ticks are held, as
    // many as were asked for. A held tick returns before ActionPlayedTime grows, so the damage
    // action is lengthened by the freeze.
    if (freezeFrameNo > 0) {
        if (frameFreezed) {
            const int was = freezeFrameNo--;
            if (was > 1) return;
            Unfreeze();
            frameFreezed = false;
        } else if (delayFreezeFrame < 1) {
            Freeze();
            frameFreezed = true;
            return;
        } else {
            --delayFreezeFrame;
        }
    }
    ActionPlayedTime += dt;
    // Counted down before the early return below, so a skill in preparation goes on preparing
    // while the role is still in its damage action.
    const FP remaining = PreparingSkill != nullptr ? PreparingSkill->DecreasePrepareTime(dt) : FP(10);
    if (ActionPlayedTime <= ActionTotalTime) return;
    // A role under the player's control goes to idle and picks no skill by itself.
    if (IsGamePlayer && IsPlayerControlled) {
        ChangeState(RoleState::Idle, 0, false);
        return;
    }
    if (PreparingSkill != nullptr) {
        Skill* p = PreparingSkill;
        // The prepared skill is cast straight from the damaged state only if its prepare time has
        // run out and its target is in range. Otherwise it remains PreparingSkill and the role
        // goes to idle.
        if (MathUtil::IsLEZero(remaining) &&
            WithInAttackRange(p->TargetPos, p->TargetElem, p) == ResultCode::Success) {
            if (Global::BattleLog)
                Line(*this, ", Damaged State Done, Prepare Skill Action Played Time: " +
                                Text(ActionPlayedTime) + ", Total Time: " + Text(ActionTotalTime));
            // Set before the state change, so that the attack state finds the skill it is entered
            // for.
            CurrentSkill = p;
            ChangeState(RoleState::Attack, 0, false);
        } else {
            if (Global::BattleLog) Line(*this, ", Damaged State still in prepare time");
            ChangeState(RoleState::Idle, 0, false);
        }
        return;
    }
    Skill* ready = FindReadySkill();
    // With nothing in preparation, a ready skill that finds a target is either cast at once or
    // becomes PreparingSkill, under the same two conditions as above.
    if (ready != nullptr && ready->FindTarget()) {
        if (WithInAttackRange(ready->TargetPos, ready->TargetElem, ready) == ResultCode::Success &&
            MathUtil::IsLEZero(ready->PrepareTime)) {
            if (Global::BattleLog)
                Line(*this, ", Damaged State Done, Ready Skill Action Played Time: " +
                                Text(ActionPlayedTime) + ", Total Time: " + Text(ActionTotalTime));
            CurrentSkill = ready;
            ChangeState(RoleState::Attack, 0, false);
        } else {
            PreparingSkill = ready;
            ChangeState(RoleState::Idle, 0, false);
        }
        return;
    }
    if (Global::BattleLog) Line(*this, ", Damaged Time Out Change to Idle");
    ChangeState(RoleState::Idle, 0, false);
}

// The state parameter is read as a TourMode and decides the first destination or velocity.
// UpdateTourState reads the mode again from StateParam.
void Role::OnEnterTourState(int param) {
    ActionPlayedTime = ActionTotalTime = FP::Zero;
    CurrDetailState = RoleDetailState::Tour;
    switch (static_cast<TourMode>(param)) {
        case TourMode::RUN_WILD:
            SetMoveDest(SelectRandomMovePos(100));
            break;
        case TourMode::RUN_BEHIND:
            SetMoveDest(CalculateBehindPos());
            SpeedRatio = FP(2);
            MoveVelocity = MoveVelocity * FP(2);
            break;
        case TourMode::X_CROSS:
            // The crossing aims at the origin of the battlefield coordinates.
            moveDestPos = TSVector{};
            break;
        case TourMode::STORM_CROSS:
            // Has no destination: the role runs straight along y, up if it faces up and down
            // otherwise, and UpdateTourState keeps this velocity.
            MoveVelocity =
                (FaceDirection().y > FP::Zero ? TSVector{0, 1, 0} : TSVector{0, -1, 0}) * MoveSpeed;
            break;
        default:
            break;
    }
    SetFlyHeight(true);
}

void Role::UpdateTourState(FP dt) {
    const auto mode = static_cast<TourMode>(StateParam);
    if (mode == TourMode::STORM_CROSS) {
        NextPosition = CurrPosition + MoveVelocity * dt;
    } else if (mode == TourMode::RUN_WILD || mode == TourMode::RUN_BEHIND || mode == TourMode::X_CROSS) {
        const TSVector d = moveDestPos - CurrPosition;
        MoveSpeed = GetMoveSpeed();
        MoveVelocity = MathUtil::TSNormalized(d) * MoveSpeed;
        const TSVector step = MoveVelocity * dt;
        // Squared lengths avoid a square root. If what is left is no more than one step, the role
        // lands exactly on the destination: with 3 left and a step of 5, 9 <= 25, so it does not
        // overshoot and turn back.
        if (d.sqrMagnitude() <= step.sqrMagnitude()) {
            NextPosition = moveDestPos;
            if (Global::BattleLog) Line(*this, ", Move Dest Pos: " + NextPosition.ToString());
            if (mode == TourMode::X_CROSS) {
                // The destination stays the origin, so the role remains there once it has arrived.
                moveDestPos = TSVector{};
            } else if (mode == TourMode::RUN_BEHIND) {
                // From the first arrival on, the role crosses from side to side at normal speed,
                // turned towards its skill's target. Without a target it faces the middle line,
                // along y.
                moveDestPos = SelectBehindTourPos();
                SpeedRatio = FP::One;
                if (CurrentSkill != nullptr && CurrentSkill->FoundTarget) {
                    if (!MathUtil::IsNearPoint(CurrentSkill->TargetPos, CurrPosition)) {
                        SetFaceDirection(MathUtil::TSNormalized(CurrentSkill->TargetPos - CurrPosition),
                                         true);
                    }
                } else {
                    SetFaceDirection(CurrPosition.y < FP::Zero ? TSVector{0, 1, 0} : TSVector{0, -1, 0},
                                     true);
                }
            } else {
                moveDestPos = SelectRandomMovePos(200);
            }
        } else {
            NextPosition = CurrPosition + step;
        }
    } else {
        return;
    }
    if (Global::BattleLog) Line(*this, ", Tour Pos: " + Text(NextPosition));
}

// Picks a point dist beyond a random opponent, on the line from this role through it: from (0, 0)
// with the opponent at (300, 0) and dist 100, the result is (400, 0). If no opponent is found, the
// point lies dist away in a random direction on the ground plane.
TSVector Role::SelectRandomMovePos(int dist) {
    std::vector<Element*>& roles = FilterRoles(AntiSide());
    if (!RandomSelector) RandomSelector.emplace();
    Element* target = RandomSelector->FindTarget(roles);
    if (target != nullptr) {
        return target->CurrPosition + MathUtil::TSNormalized(target->CurrPosition - CurrPosition) * FP(dist);
    }
    const int x = Logic->Random().TSRandInRange(-10000, 10000);
    const int y = Logic->Random().TSRandInRange(-10000, 10000);
    return CurrPosition + MathUtil::TSNormalized(TSVector{x, y, 0}) * FP(dist);
}

// The other side of the field at the same y and height: x = 120 gives -250, while x = -120 or 0
// gives 250.
TSVector Role::SelectBehindTourPos() const {
    return {FP(CurrPosition.x > FP::Zero ? -250 : 250), CurrPosition.y, CurrPosition.z};
}

void Role::OnEnterDeadState() {
    // Done before the freeze fields are cleared, because Unfreeze also resumes the missiles and
    // pitfalls that were suspended with the role.
    if (frameFreezed || IsFreezed) Unfreeze();
    freezeFrameNo = 0;
    frameFreezed = false;
    ActionPlayedTime = FP::Zero;
    ActionTotalTime = GetActionTotalTime("Death" + weapAnimSuffix);
    CurrDetailState = RoleDetailState::Dead;
    dead = true;
    // Roles other than the player's lose all their buffs, and AI ones also their pitfalls and
    // pets. The player's role goes through ClearDeathBuff instead.
    if (!IsGamePlayer) {
        ClearAllBuffs(nullptr);
        if (IsAI && Logic != nullptr) {
            Logic->StopPitfallByRole(this);
            Logic->StopPetByRole(this);
        }
    } else {
        ClearDeathBuff();
    }
    if (BaseData != nullptr && BaseData->DeathMode == 1) {
        if (IRoleView* view = View()) view->ClearShadowParts();
    }
    SetHeight(FP::Zero, true);
    SetPosition(CurrPosition, true);
}

void Role::UpdateDeadState(FP dt) {
    if (BaseData != nullptr && BaseData->DeathMode == 2) {
        // The skin fades with the time left, which is held at 0 so that alpha never turns
        // negative. With 0.2 left, alpha is 0.5.
        deathTime -= dt.AsFloat();
        if (deathTime < 0.0f) deathTime = 0.0f;
        if (IRoleView* view = View()) view->setSkinAlpha(deathTime / 0.4f);
    } else if (BaseData != nullptr && BaseData->NoPlayDeath) {
        // Puts the time at the limit checked below, so adding any positive dt passes it and the
        // role can disappear in this same tick.
        ActionPlayedTime = ActionTotalTime + FP::One;
    }
    ActionPlayedTime += dt;
    // The body stays for one more time unit after the death action. The player's role never
    // disappears this way.
    if (ActionPlayedTime > ActionTotalTime + FP::One && !IsGamePlayer) {
        ChangeState(RoleState::Disappear, 0, false);
    }
    // The push-back prepared by Finish is applied once, guarded by deathRepeled. The time is
    // divided by 1000, so 300 becomes 0.3, and the upward part is zero unless DeathRepelUp is set.
    if (MathUtil::IsGTZero(deathRepelTime) && !deathRepeled && !MathUtil::IsZero(deathRepelVec)) {
        const FP back = deathRepelTime / FP(1000);
        const FP up = BaseData != nullptr && BaseData->DeathRepelUp ? back : FP::Zero;
        Repel(up, back, deathRepelVec);
        deathRepeled = true;
        if (Global::BattleLog)
            Line(*this, ", Death Repel, up time: " + Text(up) + ", back time: " + Text(back) +
                            ", death Repel Vec: " + deathRepelVec.ToString());
    }
    fallDownToGround(dt);
}

// Does everything a death entails, in an order that matters: the role is marked dead before any
// event goes out, and it leaves the alive lists before others are told. A role already dead is
// left alone, so the counts and events are not repeated.
void Role::Finish(Role* attacker, bool mayRevive) {
    if (IsDead()) return;
    dead = true;
    HeroSidQueue.clear();
    if (Logic != nullptr) {
        auto& bus = Logic->Events();
        // One of three events is sent. A player's role sends the normal one even if it is a boss
        // or an elite.
        if (IsBoss() && !IsGamePlayer) {
            Logic->IsBossfightEnd = true;
            bus.Send(BossDieEvent{ID});
        } else if (IsGamePlayer || !IsElite()) {
            bus.Send(NormalMonsterDieEvent{});
        } else {
            bus.Send(EliteDieEvent{this});
        }
    }
    if (!IsSummon()) {
        // Summons die with their summoner, with mayRevive false. The walk goes backwards and
        // checks the index again, because finishing one summon may shorten the list. Entries that
        // are null or have no role config are dropped on the way.
        for (std::size_t i = SummonList.size(); i-- > 0;) {
            if (i >= SummonList.size()) continue;
            Role* s = SummonList[i];
            if (s == nullptr || !s->hasRoleConfig) {
                SummonList.erase(SummonList.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (!s->IsDead()) {
                s->Finish(attacker, false);
            }
        }
    }
    // A manual cast in progress is closed and Logic resumed, since this role can no longer
    // complete it.
    if (isManualCasting) {
        isManualCasting = false;
        CastingManualSkill = nullptr;
        if (Logic != nullptr) Logic->Resume(false);
    }
    if (CurrentSkill != nullptr) RoleSkillCalls::Break(*this, CurrentSkill);
    MoveVelocity = {};
    SetHP(0);
    if (Logic != nullptr) {
        // Removes the first match and stops; the order of the remaining roles is kept.
        auto drop = [this](RoleList& list) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (list[i] == this) {
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                    return;
                }
            }
        };
        drop(Logic->AliveRoles(Side));
        drop(Logic->AliveRoles(cfg::SideType::Both));
        // Summons are in the alive lists but not in the counts, so only other roles move from
        // AliveCount to DeadCount.
        if (!IsSummon()) {
            --Logic->AliveCount[Side];
            ++Logic->DeadCount[Side];
        }
    }
    if (BaseData != nullptr && !BaseData->DeathBackTime.empty() && attacker != nullptr && attacker != this) {
        // The push goes away from the attacker, or along its facing when both stand on nearly the
        // same point, where the difference gives no usable direction. With the attacker at (0, 0),
        // the role at (30, 40) and a distance of 100, the vector is (60, 80).
        TSVector dir = attacker->FaceDirection();
        if (!MathUtil::IsNearPoint(CurrPosition, attacker->CurrPosition)) {
            dir = MathUtil::TSNormalized(CurrPosition - attacker->CurrPosition);
        }
        deathRepelVec = dir * FP(Logic->Random().TSRandInRange(&BaseData->DeathBackDist));
        deathRepelTime = FP(Logic->Random().TSRandInRange(&BaseData->DeathBackTime));
    }
    // The role has already left this list, so it gets no OnRoleDeath for its own death.
    if (Logic != nullptr) {
        // By index: a death reaction may shorten the list.
        RoleList& alive = Logic->AliveRoles(cfg::SideType::Both);
        for (std::size_t i = 0; i < alive.size(); ++i) alive[i]->OnRoleDeath(this, attacker);
    }
    OnDeathControl();
    if (Logic != nullptr) {
        Logic->HandleMonsterDie(this, attacker, mayRevive);
        if (Logic->BattleInstance != nullptr)
            Logic->BattleInstance->RaiseMonsterDieEvent(this, Logic->CurrRoundId);
    }
    if (BaseData != nullptr && BaseData->CameraAdjust != 0 && Logic->Views().camera != nullptr)
        Logic->Views().camera->RestoreBattleSize();
}

// Only sets the counters; UpdateDamagedState does the freezing, after one tick of delay. Bosses
// are never held.
void Role::FreezeFrame(int frame) {
    if (IsBoss()) return;
    freezeFrameNo = frame;
    delayFreezeFrame = 1;
}

void Role::ClearFreezeFrame() {
    // Unfreeze, not a plain resume: a role left with IsFreezed would take no
    // damage for the rest of the battle.
    if (frameFreezed || IsFreezed) Unfreeze();
    freezeFrameNo = 0;
    delayFreezeFrame = 0;
    frameFreezed = false;
}

namespace {

// Finds a role's missiles and pitfalls by CasterRole in Logic's shared lists, so those of other
// roles go on undisturbed.
void SuspendChildren(Role* role, bool suspend) {
    if (role->Logic == nullptr) return;
    for (Missile* m : role->Logic->CastEffects) {
        if (m == nullptr || m->CasterRole != role) continue;
        if (suspend) {
            m->Suspend();
        } else {
            m->Resume();
        }
    }
    for (Pitfall* p : role->Logic->CastTraps) {
        if (p == nullptr || p->CasterRole != role) continue;
        if (suspend) {
            p->Suspend();
        } else {
            p->Resume();
        }
    }
}

}  // namespace

// Sets the flag and stops what the role has cast. It does not go through Element::Suspend, which
// is what sets it apart from Suspend.
void Role::Freeze() {
    IsFreezed = true;
    SuspendChildren(this, true);
    if (Global::BattleLog) {
        Vell::Log::Info("Freeze Role Which PlayerId: " + std::to_string(PlayerId) +
                        ", Role Id: " + std::to_string(ID));
    }
}

void Role::Unfreeze() {
    IsFreezed = false;
    SuspendChildren(this, false);
    if (Global::BattleLog) {
        Vell::Log::Info("Unfreeze Role Which PlayerId: " + std::to_string(PlayerId) +
                        ", Role Id: " + std::to_string(ID));
    }
}

void Role::Suspend() {
    if (Global::BattleLog) {
        Vell::Log::Info("Suspend Role Which PlayerId: " + std::to_string(PlayerId) +
                        ", Role Id: " + std::to_string(ID));
    }
    Element::Suspend();
    SuspendChildren(this, true);
}

void Role::Resume() {
    if (Global::BattleLog) {
        Vell::Log::Info("Resume Role Which PlayerId: " + std::to_string(PlayerId) +
                        ", Role Id: " + std::to_string(ID));
    }
    Element::Resume();
    SuspendChildren(this, false);
}

// The role stores no experience itself; the amount only goes out as an event.
void Role::AddExp(int exp) {
    if (Logic != nullptr) Logic->Events().Send(BattleExpChangeEvent{exp});
}

}  // namespace App::Runtime::Battle

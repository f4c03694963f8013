#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Role/RoleAttr.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Skill/SkillHurt.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"
#include "Vell/Core/Log.h"

#include <cmath>

namespace App::Runtime::Battle {

namespace {

bool InBattle(const Battle::Logic* logic) {
    return logic != nullptr && logic->GetBattleState() == BattleState::InBattle;
}

}  // namespace

void Role::ChangeState(RoleState state, int param, bool) {
    if (state == CurrState) return;
    if (Global::BattleLog) {
        Vell::Log::Info("Role: " + std::to_string(ID) +
                        ", From State: " + std::to_string(static_cast<int>(CurrState)) +
                        ", Change To State: " + std::to_string(static_cast<int>(state)));
    }
    CurrState = state;
    switch (state) {
        case RoleState::None:
            ActionPlayedTime = FP::Zero;
            ActionTotalTime = BattleNumber::MsToSeconds(param);
            break;
        case RoleState::Birth:
            ActionPlayedTime = FP::Zero;
            break;
        case RoleState::Idle:
            OnEnterIdleState(param);
            break;
        case RoleState::Move:
            OnEnterMoveState(param);
            break;
        case RoleState::Attack:
            OnEnterAttackState();
            break;
        case RoleState::Damaged:
            ActionPlayedTime = FP::Zero;
            ActionTotalTime = FP::Zero;
            break;
        case RoleState::Dead:
            if (freezeFrameNo > 0 || IsFreezed) Unfreeze();
            freezeFrameNo = 0;
            frameFreezed = false;
            ActionPlayedTime = FP::Zero;
            ActionTotalTime = FP::Zero;
            dead = true;
            SetHeight(FP::Zero, true);
            SetPosition(CurrPosition, true);
            break;
        case RoleState::Disappear:
            isDisapear = true;
            dead = true;
            Stop();
            if (IsBoss() && Logic != nullptr && Logic->bossMonsterRole == this) Logic->ResetBossMonster();
            break;
        default:
            break;
    }
}

void Role::RestoreToIdleState() {
    ChangeState(RoleState::Idle, 0, false);
}

void Role::GoToIdle() {
    ChangeState(RoleState::Idle, 0, false);
}

void Role::OnEnterIdleState(int) {
    CurrentSkill = nullptr;
}

void Role::OnEnterMoveState(int) {
    // Walking ends a hit freeze for good, so the role is never left frozen.
    ClearFreezeFrame();
}

void Role::OnEnterAttackState() {
    ActionPlayedTime = FP::Zero;
    ActionTotalTime = FP::Zero;
    if (CurrentSkill == nullptr) return;
    ClearFreezeFrame();
    if (CurrentSkill->TargetElem == nullptr) CurrentSkill->FindTarget();
    SkillTargetElem = CurrentSkill->TargetElem;
    if (SkillTargetElem != nullptr && SkillTargetElem != this &&
        !MathUtil::IsNearPoint(SkillTargetElem->CurrPosition, CurrPosition)) {
        SetFaceDirection((SkillTargetElem->CurrPosition - CurrPosition).normalized(), true);
    }
    CurrentSkill->ParentCaster = this;
}

void Role::OnLogicUpdate(FP dt) {
    if (Logic != nullptr) FixedUpdateTime = Logic->FixedLogicTime;
    if (IsPause) return;
    NextPosition = CurrPosition;
    CountTime -= dt;
    if (Global::BattleLog) {
        Vell::Log::Info("Role: " + std::to_string(ID) + ", State: " +
                        std::to_string(static_cast<int>(CurrState)) + ", HP: " + std::to_string(HP));
    }
    if (!IsStatic) {
        switch (CurrState) {
            case RoleState::Default:
                ChangeState(RoleState::None, RoleData != nullptr ? RoleData->BirthTime : 0, false);
                break;
            case RoleState::None:
                ActionPlayedTime += dt;
                if (ActionPlayedTime >= ActionTotalTime) {
                    if (RoleData != nullptr && RoleData->BornAction == 1) {
                        ChangeState(RoleState::Birth, 0, true);
                    } else {
                        RestoreToIdleState();
                    }
                }
                break;
            case RoleState::Birth: {
                ActionPlayedTime += dt;
                const FP stop = RoleData != nullptr && RoleData->StopTime >= 1
                                    ? BattleNumber::MsToSeconds(RoleData->StopTime)
                                    : FP::Zero;
                if (ActionPlayedTime >= stop) RestoreToIdleState();
                break;
            }
            case RoleState::Idle:
                UpdateIdleState(dt);
                break;
            case RoleState::Move:
                UpdateMoveState(dt);
                break;
            case RoleState::Attack:
                UpdateAttackState(dt);
                break;
            case RoleState::Damaged:
                if (freezeFrameNo > 0) {
                    if (frameFreezed) {
                        const int was = freezeFrameNo--;
                        if (was > 1) break;
                        Unfreeze();
                        frameFreezed = false;
                    } else if (delayFreezeFrame < 1) {
                        Freeze();
                        frameFreezed = true;
                        break;
                    } else {
                        --delayFreezeFrame;
                    }
                }
                ActionPlayedTime += dt;
                if (ActionPlayedTime > ActionTotalTime) GoToIdle();
                break;
            case RoleState::Dead:
                ActionPlayedTime += dt;
                if (RoleData != nullptr && RoleData->NoPlayDeath)
                    ActionPlayedTime = ActionTotalTime + FP::One + dt;
                if (ActionPlayedTime > ActionTotalTime + FP::One && !IsGamePlayer) {
                    ChangeState(RoleState::Disappear, 0, false);
                }
                break;
            default:
                break;
        }
    }
    if (InBattle(Logic) && CurrState != RoleState::None && !IsDead()) CommonBattleUpdate(dt);
    NextPosition = BattleMapManager::CheckAirWallCollide(CurrPosition, NextPosition);
    SetPosition(NextPosition, true);
}

void Role::CommonBattleUpdate(FP dt) {
    FP cdStep = dt;
    if (CurrentSkill != nullptr && CurrentSkill->IsNormalAttack()) {
        const std::int64_t speed = Attributes != nullptr ? Attributes->AttackSpeed() : 0;
        SpeedRatio = speed == 0 ? FP::One : FP::One + FP(speed) / FP(10000);
        if (CurrentSkill->CD() == 0) cdStep = dt * SpeedRatio;
        if (SpeedRatio <= FP::Zero) SpeedRatio = FP(1) / FP(10);
        if (SpeedRatio > FP(10)) SpeedRatio = FP(10);
    } else {
        SpeedRatio = FP::One;
    }
    CommonCooldown -= dt;
    for (std::size_t i = ActiveSkills.size(); i-- > 0;) {
        Skill* s = ActiveSkills[i];
        s->UpdateDelayHitEffect(dt);
        s->cooldown.UpdateCDTime(s->IsNormalAttack() ? cdStep : dt, true);
    }
    if (Attributes != nullptr && MaxHP > 0) LowHP = MaxHP / 5 >= HP;
}

void Role::UpdateIdleState(FP) {
    if (!InBattle(Logic)) return;
    if (Skill* ready = FindReadySkill(); ready != nullptr) {
        if (WithInAttackRange(ready)) {
            CastSkill(ready);
        } else if (Attributes != nullptr && Attributes->WalkSpeed() > 0) {
            MoveToward(ready);
        } else {
            ready->cooldown.CDTime = FP::One;
        }
        return;
    }
    if (BasicSkill == nullptr || !BasicSkill->FindTarget()) return;
    if (RangeTo(BasicSkill->TargetPos, BasicSkill->TargetElem, nullptr) != ResultCode::TooFar) return;
    if (Attributes != nullptr && Attributes->WalkSpeed() > 0) MoveToward(BasicSkill);
}

void Role::MoveToward(const Skill* skill) {
    SkillTargetElem = skill->TargetElem;
    const FP range = FP::FromFloat(skill->MaxRange);
    moveDestPos = skill->TargetPos;
    if (range > FP::Zero && range < FP(10000)) {
        moveDestPos = skill->TargetPos + (CurrPosition - skill->TargetPos).normalized() * range;
    }
    ChangeState(RoleState::Move, 0, false);
}

void Role::UpdateMoveState(FP dt) {
    if (!InBattle(Logic) || Attributes == nullptr || Attributes->WalkSpeed() <= 0) {
        GoToIdle();
        return;
    }
    Skill* aim = BasicSkill;
    if (aim == nullptr || !aim->FindTarget()) {
        GoToIdle();
        return;
    }
    if (WithInAttackRange(aim)) {
        GoToIdle();
        return;
    }
    moveDestPos = aim->TargetPos;
    const TSVector d = moveDestPos - CurrPosition;
    MoveVelocity = d.normalized() * (FP(Attributes->WalkSpeed()) * SpeedRatio);
    const TSVector step = MoveVelocity * dt;
    if (d.sqrMagnitude() <= step.sqrMagnitude()) {
        NextPosition = moveDestPos;
        GoToIdle();
        return;
    }
    SetFaceDirection(d, true);
    NextPosition = CurrPosition + step;
}

void Role::UpdateAttackState(FP dt) {
    ActionPlayedTime += dt * SpeedRatio;
    if (ActionPlayedTime >= ActionTotalTime) RestoreToIdleState();
}

Skill* Role::FindReadySkill() {
    if (CommonCooldown > FP::Zero) return nullptr;
    SkillCasterState state;
    state.CommonCooldown = CommonCooldown;
    state.MP = MP;
    for (Skill* s : ActiveSkills) {
        state.IsBasicSkill = s == BasicSkill;
        if (s->CanUse(state, nullptr) != ResultCode::Success) continue;
        if (s->FindTarget()) return s;
    }
    return nullptr;
}

ResultCode Role::RangeTo(const TSVector& targetPos, const Element* target, const Skill* skill) const {
    if (skill != nullptr &&
        (std::abs(skill->MaxRange) < 0.001f || (skill->Cfg != nullptr && skill->Cfg->OutOfScreen))) {
        return ResultCode::Success;
    }
    FP dist = MathUtil::TSMagnitude(targetPos - CurrPosition, FP(10000));
    if (target != nullptr) dist -= FP(target->Radius);
    if (dist < FP::Zero) dist = FP::Zero;
    const FP lo = skill != nullptr ? FP::FromFloat(skill->MinRange) : MinAttackRange;
    const FP hi = skill != nullptr ? FP::FromFloat(skill->MaxRange) : MaxAttackRange;
    if (MathUtil::IsLess(dist, lo)) return ResultCode::TooNear;
    if (MathUtil::IsGreater(dist, hi)) return ResultCode::TooFar;
    return ResultCode::Success;
}

bool Role::WithInAttackRange(const Skill* skill) const {
    if (skill == nullptr || !skill->FoundTarget) return false;
    const TSVector aim = skill->TargetElem != nullptr ? skill->TargetElem->CurrPosition : skill->TargetPos;
    return RangeTo(aim, skill->TargetElem, skill) == ResultCode::Success;
}

bool Role::CastSkill(Skill* skill) {
    if (skill == nullptr || IsDead()) return false;
    CurrentSkill = skill;
    skill->ParentCaster = this;
    skill->cooldown.ResetCDTime(false, Attributes);
    if (skill->Cfg != nullptr) CommonCooldown = BattleNumber::MsToSeconds(skill->Cfg->GCD);
    if (auto* target = dynamic_cast<Role*>(skill->TargetElem); target != nullptr) {
        HitTarget(skill, target);
    }
    if (skill->IsInstant()) {
        CurrentSkill = nullptr;
        return true;
    }
    ChangeState(RoleState::Attack, 0, true);
    return true;
}

void Role::HitTarget(Skill* skill, Role* target) {
    if (skill == nullptr || skill->Cfg == nullptr) return;
    if (target == nullptr) {
        Vell::Log::Error("No Target");
        return;
    }
    if (target->IsDead()) {
        Vell::Log::Error("Target Role is Dead");
        return;
    }
    SkillHitAttributes attrs = HitAttributes(skill, target);
    if (SkillHurt::TargetDodge(*skill->Cfg, attrs)) return;
    if (skill->Cfg->InjuryDelays != 0) {
        skill->AddDelayHitEffect(skill->Cfg->InjuryDelays, target, this, false);
    } else {
        skill->HitTakeEffect(target, this, false, false);
    }
    if (target->Side != Side) LastAttackTarget = target;
}

SkillHitAttributes Role::HitAttributes(const Skill* skill, const Role* target) const {
    SkillHitAttributes attrs;
    attrs.caster = Attributes;
    attrs.target = target != nullptr ? target->Attributes : nullptr;
    attrs.casterAddAttrs = &skill->casterAddAttrs;
    attrs.targetAddAttrs = &skill->targetAddAttrs;
    attrs.casterSkillAddAttr = &skill->casterSkillAddAttr;
    attrs.targetSkillAddAttr = &skill->targetSkillAddAttr;
    attrs.haveCasterAdditiveEffect = skill->haveCasterAdditiveEffect;
    attrs.haveTargetAdditiveEffect = skill->haveTargetAdditiveEffect;
    attrs.casting = skill->Casting;
    return attrs;
}

std::int64_t Role::Strike(Skill* skill, Role* target, bool& crit) {
    SkillHurtInput in;
    in.data = skill->Cfg;
    in.BaseRatio = skill->BaseRatio;
    in.hurtType = skill->Cfg->AttackType;
    in.targetIsBoss = target->IsBoss();
    in.casterIsBoss = IsBoss();
    in.casterMaxHP = MaxHP;
    const SkillHurtResult r = SkillHurt::CalculateHurt(in, HitAttributes(skill, target), crit, nullptr);
    if (r.hurt != 0) target->UpdateHP(-r.hurt, this, skill, crit);
    if (r.suck > 0) UpdateHP(r.suck, this, skill, false);
    return r.hurt;
}

void Role::UpdateHP(std::int64_t delta, Role* caster, Skill*, bool) {
    if (IsDead()) return;
    if (delta < 0 && IsFreezed) return;
    if (caster != nullptr && caster != this && delta < 0) LastAttacker = caster;
    std::int64_t hp = HP + delta;
    if (hp < 0) hp = 0;
    if (MaxHP > 0 && hp > MaxHP) hp = MaxHP;
    HP = hp;
    if (HP == 0) Finish(LastAttacker, true);
}

void Role::Finish(Role* attacker, bool mayRevive) {
    if (IsDead()) return;
    HP = 0;
    if (Logic != nullptr) {
        if (Side == cfg::SideType::Enemy) Logic->HandleMonsterDie(this, attacker, mayRevive);
        auto drop = [this](std::vector<Role*>& list) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (list[i] == this) {
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                    return;
                }
            }
        };
        drop(Logic->AliveRoles(Side));
        drop(Logic->AliveRoles(cfg::SideType::Both));
        Logic->AliveCount[Side] = static_cast<int>(Logic->AliveRoles(Side).size());
        ++Logic->DeadCount[Side];
    }
    CurrentSkill = nullptr;
    ChangeState(RoleState::Dead, 0, true);
}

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

void Role::Freeze() {
    IsFreezed = true;
    if (Logic == nullptr) return;
    for (Missile* m : Logic->CastEffects) {
        if (m != nullptr && m->CasterRole == this) m->Suspend();
    }
    for (Pitfall* p : Logic->CastTraps) {
        if (p != nullptr && p->CasterRole == this) p->Suspend();
    }
}

void Role::Unfreeze() {
    IsFreezed = false;
    if (Logic == nullptr) return;
    for (Missile* m : Logic->CastEffects) {
        if (m != nullptr && m->CasterRole == this) m->Resume();
    }
    for (Pitfall* p : Logic->CastTraps) {
        if (p != nullptr && p->CasterRole == this) p->Resume();
    }
}

void Role::Stop() {
    Element::Stop();
    CanRemove = true;
}

}  // namespace App::Runtime::Battle

/*
 * Advances a role by one logic step: its state first, then skills, buffs and HP drain, then
 * movement. ChangeState runs a state's entry code once and sets up the timers that later ticks
 * count up, so the tick and the entry code have to agree on them. Skill and buff work can change
 * the state or kill the role in the middle of a step, so the later stages read the state afresh.
 * The new position is gathered in NextPosition and committed near the end of the tick, after which
 * an orbiting summon is placed anew.
 */
#include "App/Runtime/Battle/Logic/Buff/Buff.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Role/RoleSkillCalls.h"
#include "App/Runtime/Battle/Logic/Role/RoleTables.h"
#include "App/Runtime/Battle/Logic/Scene/IBattleScene.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Stats/BattleDataCounter.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

namespace {

// A role without a logic object counts as outside battle, so callers may pass null.
bool InBattle(const Battle::Logic* logic) {
    return logic != nullptr && logic->GetBattleState() == BattleState::InBattle;
}

// Callers with long texts test the log flag themselves as well, which spares them building the
// string when logging is off.
void Line(const Role& r, const std::string& text) {
    if (Global::BattleLog) Vell::Log::Info("Role: " + std::to_string(r.ID) + text);
}

// TriggerType is a bit mask, so a skill with several triggers answers true for each of them. A
// missing skill or config row counts as having no trigger.
bool HasTrigger(const Skill* s, cfg::TriggerType t) {
    return s != nullptr && s->Cfg != nullptr &&
           (static_cast<std::int32_t>(s->Cfg->TriggerType) & static_cast<std::int32_t>(t)) != 0;
}

// The hit record of HP lost over time: a process of kind 2 with one entry,
// kept in the frame's data like a skill's.
void RecordFrameLoss(Role& r, std::int64_t loss) {
    SkillProcess* process = r.createSkillProcess(2);
    r.addFrameDamage(process, r.TeamIdx, loss, r.HeroInfo.heroTid);
    // The process goes back only after its entry has been recorded, and must not be used past this
    // call.
    r.recySkillProcess(process);
}

}  // namespace

// ---- State machine ----

void Role::ChangeState(RoleState state, int param, bool noticeCtrl) {
    // Entering the state the role is already in runs no entry code and keeps the old timers and
    // StateParam. Only the view notice at the end still goes out, if asked for.
    if (state != CurrState) {
        if (Global::BattleLog)
            Line(*this, ", From State: " + std::to_string(static_cast<int>(CurrState)) +
                            ", Change To State: " + std::to_string(static_cast<int>(state)));
        // Any way out of the hit reaction ends its freeze: a role left frozen
        // would take no damage for the rest of the battle.
        if (CurrState == RoleState::Damaged && state != RoleState::Dead && (frameFreezed || IsFreezed)) {
            ClearFreezeFrame();
        }
        // The state is stored before the entry code runs, so the OnEnter methods and whatever they
        // call already see the new one. The freeze check above needs the old value and must stay
        // ahead of this line.
        CurrState = state;
        StateParam = param;
        switch (state) {
            case RoleState::None:
                ActionPlayedTime = FP::Zero;
                // For this state the parameter is a time in milliseconds: 1500 gives a total of
                // 1.5 seconds. The first tick passes the birth time from the base data.
                ActionTotalTime = BattleNumber::MsToSeconds(param);
                CurrDetailState = RoleDetailState::None;
                if (Global::BattleLog) Line(*this, ", Enter None State with param: " + std::to_string(param));
                if (BornBuffId >= 1) {
                    if (Global::BattleLog) Line(*this, ", Born Buff ID: " + std::to_string(BornBuffId));
                    AddBuff(BornBuffId, nullptr, true, 0);
                }
                break;
            case RoleState::Birth:
                ActionPlayedTime = FP::Zero;
                CurrDetailState = RoleDetailState::Birth;
                SetFlyHeight(false);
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
            case RoleState::Charge:
                // Only a player-controlled role turns to the input direction of this logic frame.
                // A zero direction means there is nothing to turn to, so the old facing stays.
                if (IsGamePlayer && IsPlayerControlled && Logic != nullptr &&
                    Logic->BattleInstance != nullptr) {
                    const TSVector o = Logic->BattleInstance->GetOperOrient(PlayerId, Logic->LogicFrameCount);
                    if (!MathUtil::IsZero(o)) SetFaceDirection(o, true);
                }
                CurrDetailState = RoleDetailState::Charge;
                break;
            case RoleState::Damaged:
                ActionPlayedTime = FP::Zero;
                ActionTotalTime = GetActionTotalTime("Damaged" + weapAnimSuffix);
                CurrDetailState = RoleDetailState::Damaged;
                break;
            case RoleState::Dizz:
                ActionPlayedTime = FP::Zero;
                // ActionTotalTime is not touched on this path, and the tick's Dizz case measures
                // the played time against whatever it holds.
                CurrDetailState = RoleDetailState::Dizz;
                if (Logic != nullptr) {
                    Logic->RaisePopupTextEvent(cfg::PopupType::Dizz, "", "", this, nullptr, false,
                                               FP(Logic->LogicFrameCount), nullptr, "0", nullptr);
                }
                break;
            case RoleState::Tour:
                OnEnterTourState(param);
                break;
            case RoleState::Dead:
                OnEnterDeadState();
                break;
            case RoleState::Disappear:
                isDisapear = true;
                dead = true;
                Stop();
                // The boss slot is cleared only when it points at this very role, so another boss
                // registered there is kept.
                if (IsBoss() && Logic != nullptr && Logic->bossMonsterRole == this) Logic->ResetBossMonster();
                CurrDetailState = RoleDetailState::Disappear;
                break;
            case RoleState::Sitting:
                expBuffTimer = FP::Zero;
                CurrDetailState = RoleDetailState::Sitting;
                break;
            case RoleState::TransforEnter:
                ActionPlayedTime = FP::Zero;
                ActionTotalTime = GetActionTotalTime("ShowUp" + weapAnimSuffix);
                CurrDetailState = RoleDetailState::TransforEnter;
                break;
            default:
                break;
        }
    }
    if (noticeCtrl) {
        if (IRoleView* view = View()) view->OnStateChange(CurrDetailState);
    }
}

// A role in the middle of a jump goes to plain Idle, whose entry code picks an air pose. On the
// ground it returns to its configured default state with that state's parameter.
void Role::RestoreToIdleState() {
    if (Global::BattleLog)
        Line(*this, " Restore to Idle State, jump State: " + std::to_string(static_cast<int>(JumpState)));
    if (JumpState != Battle::JumpState::None) {
        ChangeState(RoleState::Idle, 0, false);
    } else {
        ChangeState(DefaultIdleState, DefaultStateParam, false);
    }
}

void Role::GoToIdle() {
    if (Global::BattleLog) Line(*this, " Go To Idle");
    ChangeState(RoleState::Idle, 0, false);
}

// Leaving for idle also ends the running skill and forgets the skill the role was moving to cast,
// so neither carries on behind the idle pose.
void Role::OnEnterIdleState(int) {
    moveSkill = nullptr;
    if (CurrentSkill != nullptr) RoleSkillCalls::End(*this, CurrentSkill);
    CurrDetailState = RoleDetailState::IdleNormal;
    if (JumpState != Battle::JumpState::None) {
        // Airborne, the pose depends on whether the role moves the way it faces. With no velocity
        // there is no direction to compare, and IdleAirBack is chosen.
        const bool ahead = !MathUtil::IsZero(MoveVelocity) &&
                           MathUtil::IsSameOrient(FaceDirection(), MathUtil::TSNormalized(MoveVelocity));
        CurrDetailState = ahead ? RoleDetailState::IdleAirCome : RoleDetailState::IdleAirBack;
    }
    SetFlyHeight(true);
}

void Role::OnEnterAttackState() {
    ActionPlayedTime = FP::Zero;
    Skill* skill = CurrentSkill;
    // With no skill, or an instant one, there is no action to play. The total of zero makes the
    // next UpdateAttackState see the action as finished and send the role back to idle.
    if (skill == nullptr || skill->IsInstant()) {
        ActionTotalTime = FP::Zero;
        return;
    }
    ClearFreezeFrame();
    CurrDetailState = RoleDetailState::Attack;
    // The target has to be settled before the turn below, which reads SkillTargetElem. A skill
    // that has already found its target keeps it.
    if (!skill->FoundTarget) skill->FindTarget();
    if (SkillTargetElem != nullptr && SkillTargetElem != this &&
        !MathUtil::IsNearPoint(SkillTargetElem->CurrPosition, CurrPosition)) {
        SetFaceDirection(MathUtil::TSNormalized(SkillTargetElem->CurrPosition - CurrPosition), true);
    }
    ActionTotalTime = GetActionTotalTime(skill->ActionName() + weapAnimSuffix);
    // The caster is set before the start call so that the skill knows its owner from its first
    // step.
    skill->ParentCaster = this;
    RoleSkillCalls::Start(*this, skill);
    // These slots are emptied only if they still hold the skill just started; a different skill
    // waiting in either one is left alone.
    if (PreparingSkill == skill) PreparingSkill = nullptr;
    if (moveSkill == skill) moveSkill = nullptr;
}

void Role::UpdateAttackState(FP dt) {
    // Played time runs at the attack speed: at a ratio of 2 a one second action ends after half a
    // second. The ratio is worked out in CommonBattleUpdate, later in the tick, so this normally
    // uses the value from the tick before.
    ActionPlayedTime += dt * SpeedRatio;
    if (MathUtil::IsGreaterEqual(ActionPlayedTime, ActionTotalTime)) {
        if (Global::BattleLog) Line(*this, " Action Play Time Done, Change to Idle");
        RestoreToIdleState();
    } else if (AutoAttack && Logic != nullptr && Logic->LogicFrameCount - LastPressFrame > 28) {
        PerformAutoAttack();
    }
}

// Actions are looked up by the hero's base id and the action name, which callers extend with the
// weapon suffix. A missing row gives zero, so a state timed by it ends on its first update with a
// positive step.
FP Role::GetActionTotalTime(const std::string& actionName) const {
    if (BaseData == nullptr) return FP::Zero;
    const cfg::Combat::FFSkillActionCfg* a = RoleTables::Action(BaseData->ID, actionName);
    return a != nullptr ? BattleNumber::MsToSeconds(a->ActionDuration.TotalTime) : FP::Zero;
}

bool Role::StateAlmostDone() const {
    if (ActionTotalTime <= FP::Zero) return true;
    return MathUtil::IsLEZero(ActionPlayedTime - ActionTotalTime - Const::FixedDeltaTime);
}

// Does nothing for roles that cannot fly or have no positive fly height. Birth asks for the height
// without lerp, idle with it.
void Role::SetFlyHeight(bool lerp) {
    if (BaseData != nullptr && BaseData->CanFly && MathUtil::IsGTZero(newFlyHeight))
        SetHeight(newFlyHeight, lerp);
}

// ---- One tick ----

void Role::OnLogicUpdate(FP dt) {
    // The clock is refreshed even for a paused role; everything after the pause test stands still,
    // cooldowns and buffs included.
    if (Logic != nullptr) FixedUpdateTime = Logic->FixedLogicTime;
    if (IsPause) return;
    // Movement starts from where the role stands now. Without this reset a leftover target from an
    // earlier tick would be applied again.
    NextPosition = CurrPosition;
    CountTime -= dt;
    if (Global::BattleLog) {
        Vell::Log::Info("Role: " + std::to_string(ID) +
                        ", State: " + std::to_string(static_cast<int>(CurrState)) + ", Pos: (" +
                        std::to_string(CurrPosition.x.AsFloat()) + ", " +
                        std::to_string(CurrPosition.y.AsFloat()) + ", " +
                        std::to_string(CurrPosition.z.AsFloat()) + "), HP: " + std::to_string(HP));
    }
    // When CheckStateChangeNew reports true, the per-state update is skipped for this tick, but
    // skills, buffs and movement below still run.
    if (!IsStatic && !CheckStateChangeNew()) {
        switch (CurrState) {
            case RoleState::Default:
                ChangeState(RoleState::None, BaseData != nullptr ? BaseData->BirthTime : 0, false);
                break;
            case RoleState::None:
                UpdateNoneState(dt);
                break;
            case RoleState::Birth: {
                ActionPlayedTime += dt;
                const FP total = GetActionTotalTime("Born" + weapAnimSuffix);
                const FP stop = BaseData != nullptr && BaseData->StopTime >= 1
                                    ? BattleNumber::MsToSeconds(BaseData->StopTime)
                                    : FP::Zero;
                // The role stays in birth for the longer of the two times: with a stop time of
                // 2000 ms and a Born action of 1.5 seconds it leaves at 2 seconds.
                if (ActionPlayedTime >= (stop > total ? stop : total)) RestoreToIdleState();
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
            case RoleState::Charge:
                if (IsGamePlayer && IsPlayerControlled && AutoAttack && Logic != nullptr &&
                    Logic->LogicFrameCount - LastPressFrame > 28) {
                    PerformAutoAttack();
                }
                break;
            case RoleState::Damaged:
                UpdateDamagedState(dt);
                break;
            case RoleState::Dizz:
                ActionPlayedTime += dt;
                if (ActionPlayedTime > ActionTotalTime) {
                    if (Global::BattleLog) Line(*this, ", Dizz Action Time Done, Change to Idle");
                    ChangeState(RoleState::Idle, 0, false);
                }
                fallDownToGround(dt);
                break;
            case RoleState::Tour:
                UpdateTourState(dt);
                break;
            case RoleState::Dead:
                UpdateDeadState(dt);
                break;
            case RoleState::Sitting:
                expBuffTimer += dt;
                if (expBuffTimer >= expBuffInterval) {
                    // Subtracting the interval rather than zeroing the timer keeps the remainder,
                    // so uneven steps do not slow down the experience gain. At most one gain is
                    // paid per tick.
                    expBuffTimer -= expBuffInterval;
                    AddExp(sitBuff != nullptr ? sitBuff->AddExp() : 0);
                }
                break;
            case RoleState::TransforEnter:
                ActionPlayedTime += dt;
                if (ActionPlayedTime > ActionTotalTime) ChangeState(RoleState::Idle, 0, false);
                break;
            default:
                break;
        }
    }
    // The state is read again here, since the switch may just have changed it. Outside battle, or
    // before birth, only the current skill moves on.
    if (!InBattle(Logic) || CurrState == RoleState::None) {
        if (CurrentSkill != nullptr) RoleSkillCalls::Advance(*this, CurrentSkill, dt, dt, dt);
    } else if (IsDead()) {
        // A dead role gets no further upkeep, but delayed hits of its death-triggered passives
        // must still land.
        for (Skill* s : PassiveSkills) {
            if (HasTrigger(s, cfg::TriggerType::Death)) s->UpdateDelayHitEffect(dt);
        }
    } else {
        CommonBattleUpdate(dt);
    }
    UpdateCommonMovement(dt);
    // The wall check runs on the finished movement and before the position is committed, so the
    // corrected point is the one that gets stored.
    if (Logic != nullptr) NextPosition = Logic->AirWall().CheckAirWallCollide(CurrPosition, NextPosition);
    if (Global::BattleLog) {
        if (Global::BattleLog)
            Line(*this, ", Correct Wall Pos: (" + std::to_string(NextPosition.x.AsFloat()) + ", " +
                            std::to_string(NextPosition.y.AsFloat()) + ", " +
                            std::to_string(NextPosition.z.AsFloat()) + ")");
    }
    SetPosition(NextPosition, true);
    UpdateSummonOrbit();
    if (Global::BattleLog) Vell::Log::Info(ToString());
}

void Role::CommonBattleUpdate(FP dt) {
    if (IsSummon()) {
        SummonLiveTime += dt;
        // An expired summon is finished at once, and the return keeps its skills and buffs from
        // running in the same tick.
        if (SummonLiveTime >= FP::FromFloat(RoleConfig.SummonLifeTime)) {
            Finish(nullptr, false);
            return;
        }
    }
    // The broken flag is cleared once per logic frame; further calls within the same frame leave
    // it standing.
    if (Logic != nullptr && lastBreakFrame != Logic->LogicFrameCount) {
        SkillBroken = false;
        lastBreakFrame = Logic->LogicFrameCount;
    }
    FP cdStep = dt;
    FP actionStep = dt;
    Skill* cur = CurrentSkill;
    if (cur != nullptr && cur->IsNormalAttack()) {
        if (!IsDashing) {
            const std::int64_t speed = Attributes != nullptr ? Attributes->AttackSpeed() : 0;
            // Attack speed counts in ten-thousandths on top of normal: 2500 gives a ratio of 1.25,
            // and 0 gives exactly 1. While dashing the ratio is left as it was.
            SpeedRatio =
                MathUtil::IsZero(static_cast<float>(speed)) ? FP::One : FP::One + FP(speed) / FP(10000);
        }
        const FP ratio = SpeedRatio;
        const int cd = cur->CD();
        const cfg::Combat::FFSkillActionCfg* action = cur->GetActionRecord();
        if (cd == 0) {
            cdStep = dt * ratio;
        } else if (cd >= 1 && action != nullptr) {
            cdStep = dt * ratio;
            const FP cdSeconds = FP(cd) / SpeedRatio / FP(1000);
            const FP total = BattleNumber::MsToSeconds(action->ActionDuration.TotalTime);
            // If the shortened cooldown is briefer than the action, the action is sped up to fit
            // into it. A 1000 ms cooldown at ratio 1.25 takes 0.8 seconds, so a 1.2 second action
            // plays at 1.5, while the cooldown step above still uses 1.25.
            if (cdSeconds < total && !IsDashing) SpeedRatio = total / cdSeconds;
        }
        // Keeps the playback ratio between 0.1 and 10, so an action can neither stall or run
        // backwards nor finish arbitrarily fast.
        if (SpeedRatio <= FP::Zero) SpeedRatio = FP(1) / FP(10);
        if (SpeedRatio > FP(10)) SpeedRatio = FP(10);
        actionStep = dt * SpeedRatio;
    } else if (!IsDashing) {
        SpeedRatio = FP::One;
    }
    CommonCooldown -= dt;
    for (std::size_t i = ActiveSkills.size(); i-- > 0;) {
        // Advancing a skill may shrink the list, so the index is checked against the current size
        // before it is used.
        if (i >= ActiveSkills.size()) continue;
        Skill* s = ActiveSkills[i];
        if (s->IsNormalAttack()) {
            RoleSkillCalls::Advance(*this, s, dt, cdStep, actionStep);
        } else {
            RoleSkillCalls::Advance(*this, s, dt, dt, dt);
        }
    }
    for (std::size_t i = 0; i < AlternativeActiveSkills.size(); ++i) {
        Skill* s = AlternativeActiveSkills[i];
        // Alternative skills get a full advance only while casting. The idle ones still need their
        // delayed hits and cooldowns moved on.
        if (!s->IsInstant() && s->Casting) {
            const bool normal = s->IsNormalAttack();
            RoleSkillCalls::Advance(*this, s, dt, normal ? cdStep : dt, normal ? actionStep : dt);
        } else {
            s->UpdateDelayHitEffect(dt);
            s->cooldown.UpdateCDTime(dt, true);
        }
    }
    if (Global::BattleLog) Line(*this, ", Passive Skill Count: " + std::to_string(PassiveSkills.size()));
    for (std::size_t i = 0; i < PassiveSkills.size(); ++i) {
        Skill* s = PassiveSkills[i];
        bool active = false;
        for (const Skill* a : ActiveSkills) active = active || a == s;
        // A passive that is also in the active list was already advanced above; counting its
        // cooldown here too would make it run twice as fast.
        if (active) continue;
        const FP left = s->cooldown.UpdateCDTime(dt, true);
        if (Global::BattleLog) {
            if (Global::BattleLog)
                Line(*this, ", Passive Skill: " + std::to_string(s->ID) +
                                ", CD Time: " + std::to_string(left.AsFloat()));
        }
        if (MathUtil::IsLEZero(left) && HasTrigger(s, cfg::TriggerType::TriggerOnCD)) {
            // The target fields are wiped so that the cast does not inherit the target of an
            // earlier one.
            s->ParentCaster = this;
            s->TargetElem = nullptr;
            s->TargetPos = {};
            s->FoundTarget = false;
            RoleSkillCalls::Start(*this, s);
        }
    }
    while (!TreasureSkillList.empty()) {
        const int id = TreasureSkillList.back();
        // The id is removed before the cast, so a cast that queues further ids adds them to a
        // clean list end and the loop picks them up too. The last queued goes first, and unknown
        // ids are dropped.
        TreasureSkillList.pop_back();
        if (Skill* s = GetSkillById(id, false); s != nullptr) CastSkill(s);
    }
    // A role its own skills killed earlier in the upkeep stops here as well.
    if (!UpdateBuffs(dt) || IsDead()) return;
    UpdateRecovery(dt);
    UpdateBackReplace(dt);
    if (DelaySkillTime > FP::Zero && DelaySkill != nullptr) {
        DelaySkillTime -= dt;
        // The skill fires on the step that takes the timer to zero or below. The outer test then
        // blocks it until a new delay is set, although DelaySkill keeps its value.
        if (DelaySkillTime <= FP::Zero) CastSkill(DelaySkill);
    }
    Role* hero = Logic != nullptr ? Logic->MainGamePlayer() : nullptr;
    if (Side == cfg::SideType::Enemy && hero != nullptr && CollideSkillID >= 1 &&
        CurrState != RoleState::Default && CurrState != RoleState::None && CurrState != RoleState::Birth &&
        CurrState != RoleState::ReadyIdle) {
        const TSVector d = CurrPosition - hero->CurrPosition;
        const FP r(GetCollideRadius() + hero->GetCollideRadius());
        // The axis tests drop distant heroes before the length is computed; the length test then
        // rounds off the corners. With radii summing to 80, an offset of (60, 60, 0) passes the
        // axes but is about 85 long and does not touch.
        if (FP::Abs(d.x) < r && FP::Abs(d.y) < r && FP::Abs(d.z) < r && d.magnitude() < r) {
            Skill* s = GetSkillById(CollideSkillID, false);
            if (s != nullptr && s->cooldown.CDTime <= FP::Zero) {
                s->TargetElem = hero;
                s->TargetPos = hero->CurrPosition;
                s->FoundTarget = true;
                RoleSkillCalls::Start(*this, s);
            }
        }
    }
}

// Takes HP away over time and refreshes the low HP flag. The no-recover effect also suspends this
// loss, while the flag is still updated.
void Role::UpdateRecovery(FP dt) {
    if (Attributes == nullptr) return;
    if (!buffEffectData.IsNoRecover()) {
        const std::int64_t perSecond = Attributes->HPDecrease();
        if (perSecond > 0 && HP > 0) {
            // The loss is cut to a whole number: 300 per second over a step of 0.5 seconds costs
            // 150. A step that comes to 0 records nothing and leaves HP alone.
            const std::int64_t loss = (FP(perSecond) * dt).AsInt64();
            if (loss != 0) {
                if (Logic != nullptr && Logic->MainGamePlayer() == this) {
                    // This must come before UpdateHP, because HP - loss is meant to be the value
                    // after the change and needs the old HP.
                    Logic->SetTenFightData(ID, 0, 5, -loss, HP - loss);
                }
                if (Skill::needSkillColSide(this)) RecordFrameLoss(*this, loss);
                UpdateHP(-loss, this, nullptr, false, false, true, false, false);
            }
        }
    }
    // The limit is inclusive: with a maximum of 1000, 200 HP counts as low and 201 does not.
    LowHP = MaxHP / 5 >= HP;
}

void Role::UpdateSummonOrbit() {
    if (!IsSummon() || circleRole == nullptr) return;
    if (chageRadius != circleRadius && chageRadiusRange != 0) {
        circleRadius += chageRadiusRange;
        // The radius must not step past its goal: from 95 with a step of 10 and a goal of 100 it
        // reaches 105 and is set back to 100.
        if ((chageRadiusRange > 0 && circleRadius > chageRadius) ||
            (chageRadiusRange < 0 && circleRadius < chageRadius)) {
            circleRadius = chageRadius;
        }
    }
    circleAngle += 100.0f;
    // The circle is centred at half the height of the role being orbited, halved to a whole
    // number, so 175 gives 87. Without base data it lies at that role's own position.
    const int h = circleRole->BaseData != nullptr ? circleRole->BaseData->RoleHeight / 2 : 0;
    const TSVector centre = circleRole->CurrPosition + TSVector{FP::Zero, FP::Zero, FP(h)};
    const TSVector dir = MathUtil::RotateAngleY(TSVector{1, 0, 0}, FP::FromFloat(circleAngle));
    // This replaces the position committed earlier in the tick, and it does not go through the air
    // wall check there.
    SetPosition(centre + dir * FP(circleRadius), true);
}

// ---- Hits ----

void Role::HitTarget(Skill* skill, Role* target) {
    if (skill == nullptr || skill->Cfg == nullptr) return;
    skill->HitTarget(target, this);
}

// The skill must not be null, while the target may be. The result points into the skill, both
// attribute sets and the shared random generator, so use it only while they live; the flags are
// copies taken now.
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
    attrs.random = Logic != nullptr ? &Logic->Random() : nullptr;
    return attrs;
}

// Short form for ordinary changes, ignored once the role is dead. It passes true for the fifth
// argument and false for the sixth, the reverse of the drain in UpdateRecovery, which calls the
// long form directly.
void Role::UpdateHP(std::int64_t delta, Role* caster, Skill* skill, bool isCrit) {
    if (IsDead()) return;
    UpdateHP(delta, caster, skill, isCrit, true, false, false, false);
}

}  // namespace App::Runtime::Battle

/*
 * Chooses what an idle role does in a tick and starts its skills. UpdateIdleState goes to a
 * pending manual cast, the player's auto attack or the monster logic; the last looks for a usable
 * skill and target, then casts, prepares or moves closer. Instant skills start at once, while
 * others become CurrentSkill and run through the Attack state. PreparingSkill carries a chosen
 * skill over to later ticks, and isManualCasting with CastingManualSkill does the same for a
 * manual cast that first had to break another skill.
 */
#include <algorithm>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Pool/Sorts.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Role/RoleSkillCalls.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

namespace {

using TT = cfg::TriggerType;

bool InBattle(const Battle::Logic* logic) {
    return logic != nullptr && logic->GetBattleState() == BattleState::InBattle;
}

// Callers that build longer text test BattleLog themselves too, so no string is put together while
// logging is off.
void Line(const Role& r, const std::string& text) {
    if (Global::BattleLog) Vell::Log::Info("Role: " + std::to_string(r.ID) + text);
}

// The trigger type is a set of bits, so one skill can have several triggers. A skill without a
// record has none.
std::int32_t Bits(const Skill* s) {
    return s->Cfg != nullptr ? static_cast<std::int32_t>(s->Cfg->TriggerType) : 0;
}

bool Has(std::int32_t bits, TT t) {
    return (bits & static_cast<std::int32_t>(t)) != 0;
}

// Refills the wait before a cast from the record's milliseconds: 500 becomes 0.5.
void ResetPrepareTime(Skill* s) {
    s->PrepareTime = s->Cfg != nullptr ? BattleNumber::MsToSeconds(s->Cfg->PrepareTime) : FP::Zero;
}

}  // namespace

// ---- The calls into a skill's cast ----

void RoleSkillCalls::Start(Role&, Skill* skill) {
    if (skill != nullptr) skill->StartCast(0);
}

void RoleSkillCalls::End(Role&, Skill* skill) {
    if (skill != nullptr) skill->End();
}

void RoleSkillCalls::EndProcess(Role&, Skill* skill) {
    if (skill != nullptr) skill->OnSkillEndProcess();
}

void RoleSkillCalls::Break(Role&, Skill* skill) {
    if (skill != nullptr) skill->Break();
}

// Takes no null skill, unlike the calls above.
void RoleSkillCalls::Advance(Role&, Skill* skill, FP dt, FP cdStep, FP actionStep) {
    skill->OnLogicUpdate(dt, cdStep, actionStep);
}

// ---- Usability ----

SkillCasterState Role::CasterState(const Skill* skill) const {
    SkillCasterState st;
    st.CommonCooldown = CommonCooldown;
    st.MP = MP;
    st.CanOnlyNormalAttack = buffEffectData.CanOnlyNormalAttack();
    st.BeBanished = buffEffectData.BeBanished();
    st.BeSlept = buffEffectData.BeSlept();
    st.Disabled = buffEffectData.Disabled();
    st.Inhibited = buffEffectData.Inhibited();
    st.MindControlled = buffEffectData.BeMindControlled();
    st.Charmed = buffEffectData.BeCharmed();
    st.IsBasicSkill = skill != nullptr && skill == BasicSkill;
    st.IsManualSkill = skill != nullptr && skill == ManualSkill;
    return st;
}

ResultCode Role::SkillCanUse(const Skill* skill) const {
    return skill != nullptr ? skill->CanUse(CasterState(skill), nullptr) : ResultCode::Failed;
}

ResultCode Role::SkillCanUse(const Skill* skill, const Element* target, bool ignore) const {
    if (skill == nullptr) return ResultCode::Failed;
    // Without a target there is nothing to measure, so the skill gets no range check.
    if (target == nullptr) return skill->CanUse(CasterState(skill), nullptr, ignore);
    struct Range final : ISkillRangeCheck {
        const Role& role;
        const Skill& skill;
        const Element& target;
        Range(const Role& r, const Skill& s, const Element& t) : role(r), skill(s), target(t) {}
        ResultCode WithInAttackRange() const override {
            return role.WithInAttackRange(target.CurrPosition, &target, &skill);
        }
    };
    // Holds only references to the role, skill and target, so it must not outlive this call.
    const Range range(*this, *skill, *target);
    return skill->CanUse(CasterState(skill), &range, ignore);
}

// ---- Idle decisions ----

void Role::UpdateIdleState(FP dt) {
    // Runs before the battle test, so a role also falls back to its normal idle pose outside
    // battle.
    if (CurrDetailState != RoleDetailState::IdleNormal && MathUtil::IsGTZero(IdleFallTime)) {
        IdleFallTime -= dt;
        if (MathUtil::IsLEZero(IdleFallTime)) CurrDetailState = RoleDetailState::IdleNormal;
    }
    if (!InBattle(Logic)) return;
    // Comes before the buff and repel tests, so a started manual cast is still tried again while
    // those would hold the role. The retry flag keeps it from paying MP twice.
    if (isManualCasting) {
        CastManualSkill(CastingManualSkill, true);
    } else if (BuffForbidCastSkill()) {
    } else if (RepelTime > FP::Zero) {
    } else if (IsGamePlayer) {
        PlayerIdleBehavior(dt);
    } else {
        MonsterIdleBehavior(dt);
    }
}

void Role::PlayerIdleBehavior(FP dt) {
    // A player's hero that nobody controls behaves like a monster.
    if (!IsPlayerControlled) {
        MonsterIdleBehavior(dt);
        return;
    }
    // Auto attack waits until more than 28 frames have passed since the last press: after a press
    // at frame 100 it starts at frame 129.
    if (AutoAttack && Logic != nullptr && Logic->LogicFrameCount - LastPressFrame > 28) PerformAutoAttack();
}

void Role::PerformAutoAttack() {
    // A touch begun by an earlier call is let go first, even while skill control is forbidden, so
    // a press never stays held.
    if (lastAutoOpType == OpType::OP_TOUCH_BEGIN) {
        SetOperation(lastAutoOpOrient, OpType::OP_TOUCH_END, false);
        lastAutoOpType = OpType::OP_TOUCH_END;
        return;
    }
    if (ForbideSkillControl) return;
    // Queued skills go before the search for enemies, one per call and in the order they were
    // asked for.
    if (!ManualCastSkillQueue.empty()) {
        const int request = ManualCastSkillQueue.front();
        ManualCastSkillQueue.erase(ManualCastSkillQueue.begin());
        // Request -5 also takes the next entry of HeroSidQueue, or 0 when that is empty. Other
        // requests leave that queue alone.
        if (request != -5) {
            CastFFManualSkill(request, 0);
        } else {
            int sid = 0;
            if (!HeroSidQueue.empty()) {
                sid = HeroSidQueue.front();
                HeroSidQueue.erase(HeroSidQueue.begin());
            }
            CastFFManualSkill(-5, sid);
        }
        return;
    }
    const TSVector left{-1, 0, 0};
    const TSVector right{1, 0, 0};
    int leftDist = 0, rightDist = 0;
    const OrientEnemyState l = OrientHaveEnemy(left, leftDist);
    const OrientEnemyState r = OrientHaveEnemy(right, rightDist);
    const bool lf = l == OrientEnemyState::HAVE_FACE_ENEMY;
    const bool rf = r == OrientEnemyState::HAVE_FACE_ENEMY;
    TSVector press;
    if (lf && rf) {
        // The nearer side wins, and at equal distance the press goes right.
        press = leftDist < rightDist ? left : right;
    } else if (lf) {
        press = left;
    } else if (rf) {
        press = right;
    } else if (l == OrientEnemyState::HAVE_ABOVE_ENEMY) {
        press = FaceDirection();
    } else {
        // Nobody to attack: with no press begun, the next call has nothing to let go.
        lastAutoOpType = OpType::OP_NONE;
        return;
    }
    SetOperation(press, OpType::OP_TOUCH_BEGIN, false);
    lastAutoOpOrient = press;
    lastAutoOpType = OpType::OP_TOUCH_BEGIN;
}

void Role::RecordManualCastSkill(int skillParam) {
    // A request already waiting is not queued twice; once it has been taken out it can be asked
    // for again.
    if (std::find(ManualCastSkillQueue.begin(), ManualCastSkillQueue.end(), skillParam) ==
        ManualCastSkillQueue.end()) {
        ManualCastSkillQueue.push_back(skillParam);
    }
}

// Tries in order a full manual skill, the skill being prepared, a ready skill and the basic
// attack. The first that can act ends the tick.
void Role::MonsterIdleBehavior(FP dt) {
    if (AutoCastManualSkill && IsMPFull() && ManualSkill != nullptr &&
        MathUtil::IsLEZero(ManualSkill->cooldown.CDTime)) {
        const ResultCode r = ManualSkillCanUse();
        if (r == ResultCode::Success) {
            SetManualSkillTarget(nullptr, nullptr, TSVector{}, false);
            CastManualSkill(nullptr, false);
            return;
        }
        if (r == ResultCode::NoTarget && IdleCanMove(nullptr)) {
            ChangeState(RoleState::Move, 0, false);
            return;
        }
        if (r == ResultCode::TooFar && IdleCanMove(ManualSkill->TargetElem)) {
            MoveToDest(ManualSkill->TargetPos, ManualSkill->TargetElem, ManualSkill);
            return;
        }
        // Not usable for another reason, or the role cannot move: a cooldown of 1 keeps the check
        // from running again every tick.
        ManualSkill->cooldown.CDTime = FP::One;
    }
    if (Skill* p = PreparingSkill; p != nullptr && (p->FoundTarget || p->FindTarget())) {
        // Aims at where the target is now, since it may have moved after it was found. Without a
        // target element the stored position is used.
        const TSVector aim = p->TargetElem != nullptr ? p->TargetElem->CurrPosition : p->TargetPos;
        if (WithInAttackRange(aim, p->TargetElem, p) == ResultCode::Success) {
            // Preparation counts down only while the target is in range. Out of range the time
            // stands still and the choices below get their turn.
            if (MathUtil::IsLEZero(p->DecreasePrepareTime(dt))) {
                CastSkill(p);
                return;
            }
        }
    }
    if (Skill* s = FindReadySkill(); s != nullptr) {
        if (s->FindTarget()) {
            if (WithInAttackRange(s->TargetPos, s->TargetElem, s) == ResultCode::Success) {
                if (MathUtil::IsLEZero(s->PrepareTime)) {
                    CastSkill(s);
                } else {
                    PreparingSkill = s;
                }
                return;
            }
            // Reached when the target is too near or too far. The skill is also kept as
            // PreparingSkill, so it is tried first once the role is idle again.
            if (s->Cfg != nullptr && !s->Cfg->NotActiveNear && IdleCanMove(s->TargetElem)) {
                // Built in place: the text keeps its room from one move to the next.
                MoveTargetRoleInfo.assign("SkillTargetRole: ");
                MoveTargetRoleInfo += std::to_string(s->ID);
                MoveToDest(s->TargetPos, s->TargetElem, s);
                PreparingSkill = s;
                return;
            }
        }
        // The chosen skill found no target or could not get into range. The short cooldown lets
        // other skills be picked next time; the basic attack is not tried in this tick.
        s->cooldown.CDTime = FP::One;
        return;
    }
    Skill* basic = BasicSkill;
    if (basic == nullptr || !basic->FindTarget()) return;
    // The null skill makes the check use the role's own attack range. Being too near does not stop
    // the basic attack, only being too far does.
    if (WithInAttackRange(basic->TargetPos, basic->TargetElem, nullptr) != ResultCode::TooFar) {
        if (CommonCooldown > FP::Zero || SkillCanUse(basic) != ResultCode::Success) return;
        if (MathUtil::IsLEZero(basic->PrepareTime)) {
            CastSkill(basic);
        } else {
            PreparingSkill = basic;
        }
        return;
    }
    if (!IdleCanMove(basic->TargetElem)) return;
    MoveTargetRoleInfo = "BasicSkillTarget";
    TSVector dest = basic->TargetPos;
    const FP range = FP::FromFloat(basic->MaxRange);
    if (range > FP::Zero)
        dest = basic->TargetPos + MathUtil::TSNormalized(CurrPosition - basic->TargetPos) * range;
    MoveToDest(dest, basic->TargetElem, basic);
    if (SkillCanUse(basic) == ResultCode::Success) PreparingSkill = basic;
}

// The target plays no part: a role can move as long as its speed is not zero.
bool Role::IdleCanMove(const Element*) const {
    return !MathUtil::IsZero(GetMoveSpeed());
}

ResultCode Role::WithInAttackRange(const TSVector& targetPos, const Element* target,
                                   const Skill* skill) const {
    // A MaxRange of zero or an OutOfScreen record means any distance will do.
    if (skill != nullptr &&
        (MathUtil::IsZero(skill->MaxRange) || (skill->Cfg != nullptr && skill->Cfg->OutOfScreen))) {
        return ResultCode::Success;
    }
    FP dist = MathUtil::TSMagnitude(targetPos - CurrPosition, FP(10000));
    // Measured to the target's edge: a centre distance of 12 with Radius 3 counts as 9, which a
    // range of 10 reaches. Inside the radius the result would be negative and is raised to zero.
    if (target != nullptr) dist -= FP(target->Radius);
    if (MathUtil::IsLTZero(dist)) dist = FP::Zero;
    const FP lo = skill != nullptr ? FP::FromFloat(skill->MinRange) : MinAttackRange;
    const FP hi = skill != nullptr ? FP::FromFloat(skill->MaxRange) : MaxAttackRange;
    if (MathUtil::IsLess(dist, lo)) return ResultCode::TooNear;
    if (MathUtil::IsGreater(dist, hi)) return ResultCode::TooFar;
    return ResultCode::Success;
}

// Success is also returned when there is no skill or no target, so callers must look at targetElem
// as well.
ResultCode Role::HaveAttackTarget(Element*& targetElem) {
    targetElem = nullptr;
    Skill* s = FindReadySkill();
    if (s == nullptr) s = BasicSkill;
    if (s == nullptr || !s->FindTarget()) return ResultCode::Success;
    targetElem = s->TargetElem;
    return WithInAttackRange(s->TargetPos, s->TargetElem, s);
}

ResultCode Role::ManualSkillCanUse() {
    if (ManualSkill == nullptr) return ResultCode::Disable;
    if (const ResultCode r = SkillCanUse(ManualSkill); r != ResultCode::Success) return r;
    // The search leaves its target in the skill, and MonsterIdleBehavior reads it from there to
    // walk closer when the result is TooFar.
    if (!ManualSkill->FindTarget()) return ResultCode::NoTarget;
    return WithInAttackRange(ManualSkill->TargetPos, ManualSkill->TargetElem, ManualSkill);
}

// A null skill means the role's ManualSkill. The role's own target element is cleared, so one from
// an earlier cast does not linger.
void Role::SetManualSkillTarget(Skill* skill, Role* targetRole, const TSVector& targetPos, bool foundTarget) {
    Skill* s = skill != nullptr ? skill : ManualSkill;
    if (s == nullptr) return;
    SkillTargetElem = nullptr;
    SkillTargetPos = targetPos;
    s->TargetElem = targetRole;
    s->TargetPos = targetPos;
    s->FoundTarget = foundTarget;
}

// The selector is made at the first call and then kept, so whether it includes targets in the air
// is taken from the basic skill only when it is built.
Element* Role::SearchNearTarget() {
    if (!NearSelector)
        NearSelector.emplace(
            this, BasicSkill != nullptr && BasicSkill->Cfg != nullptr && BasicSkill->Cfg->AttackInAir);
    if (Logic == nullptr) return nullptr;
    std::vector<Element*>& candidates =
        Logic->FilterRoles(this, AntiSide(), static_cast<int>(cfg::RoleType::All), false);
    return NearSelector->FindTarget(candidates);
}

// ---- Skill choice ----

namespace {

// A skill the role may start without the player: enabled, triggered by
// itself (or a manual one the role casts alone), its HP threshold and
// cooldown passed, and usable now.
bool ReadyToCastByItself(const Role& role, const Skill* s) {
    if (!s->IsEnabled || s->Cfg == nullptr) return false;
    const std::int32_t t = Bits(s);
    // A manual skill counts only for a role that casts it alone. Otherwise it needs one of the
    // automatic triggers.
    const bool manual = Has(t, TT::Manual) && role.AutoCastManualSkill;
    if (!manual && !Has(t, TT::Auto) && !Has(t, TT::TriggerOnCD) && !Has(t, TT::HPUnder)) return false;
    // TriggerParam is a percentage: with MaxHP 2000 and 30 the skill is ready at 600 HP or less.
    // The product is formed in 64 bits so large HP values do not overflow.
    if (Has(t, TT::HPUnder) && role.HP > role.MaxHP * static_cast<std::int64_t>(s->Cfg->TriggerParam) / 100)
        return false;
    // Only the Auto and TriggerOnCD triggers are held by the cooldown here; for the others the
    // usability check below decides.
    if ((Has(t, TT::Auto) || Has(t, TT::TriggerOnCD)) && MathUtil::IsGTZero(s->cooldown.CDTime)) return false;
    return role.SkillCanUse(s) == ResultCode::Success;
}

}  // namespace

Skill* Role::FindReadySkill() {
    // Goes before everything else, even while the common cooldown runs. CastSkill clears it once
    // this skill has been cast.
    if (moveSkill != nullptr && MathUtil::IsLEZero(moveSkill->cooldown.CDTime)) return moveSkill;
    if (CommonCooldown > FP::Zero) return nullptr;
    std::vector<Skill*>& list = GetReadySkillList();
    return list.empty() ? nullptr : GetAttackSkill(list);
}

// Collects the ready skills of the highest priority: priorities 1, 3, 2, 3 leave the two with 3.
// Grouped skills beat ungrouped ones. The result is the role's own list and is overwritten by the
// next call.
std::vector<Skill*>& Role::GetReadySkillList() {
    ReadSkillList.clear();
    const Skill* best = nullptr;
    for (Skill* s : ActiveSkills) {
        if (!ReadyToCastByItself(*this, s)) continue;
        if (best == nullptr) {
            best = s;
            ReadSkillList.push_back(s);
        } else if (best->GroupData != nullptr) {
            if (s->GroupData == nullptr || s->GroupData->Priority < best->GroupData->Priority) continue;
            if (s->GroupData->Priority > best->GroupData->Priority) {
                ReadSkillList.clear();
                best = s;
            }
            ReadSkillList.push_back(s);
        } else if (s->GroupData == nullptr) {
            ReadSkillList.push_back(s);
        } else {
            // The first grouped skill throws out the ungrouped ones collected so far.
            ReadSkillList.clear();
            ReadSkillList.push_back(s);
            best = s;
        }
    }
    return ReadSkillList;
}

// Draws one skill by weight. A single skill, or a list that starts with an ungrouped one, needs no
// draw and uses up no random number.
Skill* Role::GetAttackSkill(std::vector<Skill*>& list) {
    if (list.empty()) return nullptr;
    if (list.size() == 1 || list.front()->GroupData == nullptr) return list.front();
    // Sorted by id first, so the same draw picks the same skill whatever order ActiveSkills has.
    StableInsertionSort(list.begin(), list.end(),
                        [](const Skill* a, const Skill* b) { return SkillIDComparer{}(a, b) < 0; });
    int sum = 0;
    for (const Skill* s : list) sum += s->GroupData != nullptr ? s->GroupData->Weight : 0;
    const int a = Logic->Random().TSRandInRange(0, sum);
    int run = 0;
    for (Skill* s : list) {
        run += s->GroupData != nullptr ? s->GroupData->Weight : 0;
        // With weights 30 and 70 the sum is 100: a draw of 45 passes the first at 30 and stops at
        // the second at 100, while draws up to 30 take the first.
        if (run >= a) return s;
    }
    return list.back();
}

Skill* Role::GetMaxRangeReadySkill() {
    if (CommonCooldown > FP::Zero) return nullptr;
    Skill* best = nullptr;
    float bestRange = 0.0f;
    for (Skill* s : ActiveSkills) {
        if (!ReadyToCastByItself(*this, s)) continue;
        // The strict comparison keeps the earlier skill on equal range and never picks one with
        // range 0.
        if (s->MaxRange > bestRange) {
            bestRange = s->MaxRange;
            best = s;
        }
    }
    return best;
}

// Orders by rising SkillRank; a skill without a record counts as rank 0.
int Role::passsiveSkillSort(const Skill* c1, const Skill* c2) {
    const int r1 = c1->Cfg != nullptr ? c1->Cfg->SkillRank : 0;
    const int r2 = c2->Cfg != nullptr ? c2->Cfg->SkillRank : 0;
    return r1 - r2;
}

// ---- Casting ----

void Role::PerformAttackSkill(Skill* skill, Element* targetElem) {
    if (skill == nullptr || SkillCanUse(skill, targetElem) != ResultCode::Success) {
        if (Global::BattleLog) Line(*this, ", Skill can not use, change to Idle");
        ChangeState(RoleState::Idle, 0, false);
        return;
    }
    // A given target replaces the skill's own; with null the target it already has is used.
    if (targetElem != nullptr) {
        skill->TargetElem = targetElem;
        skill->TargetPos = targetElem->CurrPosition;
        skill->FoundTarget = true;
    }
    if (MathUtil::IsLEZero(skill->PrepareTime) &&
        WithInAttackRange(skill->TargetPos, skill->TargetElem, skill) == ResultCode::Success) {
        CastSkill(skill);
        return;
    }
    // Not castable yet: the idle update finds it here, counts its preparation down and casts it
    // when the target is in range.
    PreparingSkill = skill;
    if (Global::BattleLog) Line(*this, ", Prepare Skill no in Range, change to Idle");
    ChangeState(RoleState::Idle, 0, false);
}

void Role::CastSkill(Skill* skill) {
    if (skill == nullptr) return;
    // An instant skill runs beside the current one and changes neither CurrentSkill nor the role's
    // state.
    if (skill->IsInstant()) {
        RoleSkillCalls::Start(*this, skill);
    } else {
        SkillTargetElem = skill->TargetElem;
        SkillTargetPos = skill->TargetPos;
        if (CurrState == RoleState::Attack) {
            if (CurrentSkill != nullptr && !CurrentSkill->IsInstant()) {
                PreCastingSkill = false;
                ForbideSkillControl = false;
                // Kept in a local, since the calls below may swap skills and CurrentSkill is
                // replaced right after.
                Skill* ended = CurrentSkill;
                OnSkillPostPhase(ended->ID);
                // Only its end steps: the cast itself is not ended, so a
                // manual cast stays marked as casting.
                RoleSkillCalls::EndProcess(*this, ended);
            }
            CurrentSkill = skill;
            // Already in Attack, so the entry steps are called directly for the new skill instead
            // of through a state change.
            OnEnterAttackState();
        } else {
            CurrentSkill = skill;
            if (Global::BattleLog) Line(*this, ", Cast Skill 2: " + std::to_string(skill->ID));
            ChangeState(RoleState::Attack, 0, false);
        }
        if (IRoleView* view = View()) view->OnStateChange(RoleDetailState::Attack);
    }
    // The requests for this skill are used up, and its preparation starts from full for the next
    // cast.
    if (moveSkill == skill) moveSkill = nullptr;
    if (PreparingSkill == skill) PreparingSkill = nullptr;
    ResetPrepareTime(skill);
}

void Role::CastSkill(Skill* skill, bool triggered) {
    if (skill == nullptr) return;
    if (triggered) skill->IsTriggered = true;
    if (skill->IsInstant()) {
        RoleSkillCalls::Start(*this, skill);
        return;
    }
    if (IsDead()) return;
    CurrentSkill = skill;
    SkillTargetElem = skill->TargetElem;
    if (skill->TargetElem != nullptr) SkillTargetPos = skill->TargetElem->CurrPosition;
    // In the Tour state the skill is noted as current, but its cast does not start.
    if (CurrState == RoleState::Tour) return;
    if (CurrState == RoleState::Attack) {
        CastSkill(skill);
        return;
    }
    if (Global::BattleLog) Line(*this, ", Cast Skill 1: " + std::to_string(skill->ID));
    ChangeState(RoleState::Attack, 0, false);
}

// True means the cast was handed on, not that it is running: a dead role or one in Tour does not
// start a skill that is not instant.
bool Role::CastSkill(int skillId, Role* target, bool triggered) {
    Skill* skill = GetSkillById(skillId, false);
    if (target == nullptr || skill == nullptr || SkillCanUse(skill) != ResultCode::Success) return false;
    skill->TargetElem = target;
    skill->FoundTarget = true;
    skill->TargetPos = target->CurrPosition;
    CastSkill(skill, triggered);
    return true;
}

bool Role::CastSkill(int skillId, Role* target, bool triggered, Missile* subsidiary) {
    if (subsidiary == nullptr) return CastSkill(skillId, target, triggered);
    Skill* skill = GetSkillById(skillId, false);
    if (target == nullptr || skill == nullptr || SkillCanUse(skill) != ResultCode::Success) return false;
    skill->TargetElem = target;
    skill->FoundTarget = true;
    skill->TargetPos = target->CurrPosition;
    // Set only for the length of the cast call, so a later cast of this skill does not inherit the
    // missile.
    skill->BulletSubsidiary = subsidiary;
    CastSkill(skill, triggered);
    skill->BulletSubsidiary = nullptr;
    return true;
}

bool Role::CastManualSkill(Skill* manualSkill, bool retry) {
    Skill* skill = manualSkill != nullptr ? manualSkill : ManualSkill;
    // Every refusal goes through here, so no stale manual cast is left for the idle update to
    // repeat.
    auto drop = [this] {
        isManualCasting = false;
        CastingManualSkill = nullptr;
        return false;
    };
    if (IsDead() || skill == nullptr || CurrState == RoleState::Tour) return drop();
    // Usability and MP cost belong to the first attempt only. A retry has already paid and would
    // otherwise be charged again each tick.
    if (!retry) {
        if (SkillCanUse(skill) != ResultCode::Success) return drop();
        if (skill->Cfg != nullptr && skill->Cfg->CostMP >= 1) UpdateMP(-skill->Cfg->CostMP, this, 1, false);
    }
    // Another skill is running: it is broken, the role goes idle and this call ends with the cast
    // only marked. The next idle update calls again with retry, finds CurrentSkill already set to
    // this skill, and goes on to cast it.
    if (CurrentSkill != nullptr && CurrentSkill != skill) {
        Resume();
        RoleSkillCalls::Break(*this, CurrentSkill);
        ChangeState(RoleState::Idle, 0, true);
        CurrentSkill = skill;
        isManualCasting = true;
        CastingManualSkill = skill;
        return true;
    }
    isManualCasting = true;
    CastingManualSkill = skill;
    CastSkill(skill, false);
    // The swap comes after the cast, so the skill being cast is still the one that was asked for.
    if (skill->Cfg != nullptr && skill->Cfg->ReplaceSkill != 0) ReplaceManualSkill(skill->Cfg->ReplaceSkill);
    return true;
}

// Carries out a replacement that waited for the skill to finish. It applies once: the entry is
// erased before ReplaceSkill runs, and the loop ends there because the iterator is no longer
// valid.
void Role::OnSkillPostPhase(int skillId) {
    for (auto it = SkillReplaceTable.begin(); it != SkillReplaceTable.end(); ++it) {
        if (it->first != skillId) continue;
        const int next = it->second;
        SkillReplaceTable.erase(it);
        ReplaceSkill(skillId, next, false);
        return;
    }
}

}  // namespace App::Runtime::Battle

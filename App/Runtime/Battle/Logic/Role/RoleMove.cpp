/*
 * Moves a role over the ground and through the air, one tick at a time. Walking is set up by
 * MoveToDest or SetMoveDest and advanced by UpdateMoveState, which also looks for something to
 * attack on the way. UpdateCommonMovement applies knock-back, knock-up, jump, flight and dash in
 * that order. Both read CurrPosition and write their result to NextPosition, so later steps build
 * on or replace what earlier ones left there. The knock-up formulas at the top are pure functions
 * of their arguments.
 */
#include "App/Runtime/Battle/Logic/Role/RoleMove.h"

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Role/RoleTables.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/BattleGameUtil.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "Vell/Core/Log.h"
#include "Vell/Math/FixedMath.h"

namespace App::Runtime::Battle {

using Vell::FP;

FP RoleMove::RepelGravity() {
    return FP::FromFloat(5000.0f);
}

// For time 1 and height 600 the root is sqrt(0.25 + 1200 / 5000) = 0.7, so the flight lasts 1.2 s.
// On the ground the formula reduces to the given time, which is returned directly.
FP RoleMove::KnockUpTotalTime(FP time, FP height) {
    if (height <= FP::Zero) return time;
    const FP g = RepelGravity();
    const FP half = time / FP(2);
    return half + Vell::FixedMath::Sqrt(half * half + FP(2) * height / g);
}

FP RoleMove::KnockUpHeight(FP initHeight, FP speedZ, FP t) {
    const FP h = initHeight + speedZ * t - RepelGravity() * t * t / FP(2);
    return h < FP::Zero ? FP::Zero : h;
}

}  // namespace App::Runtime::Battle

// ---- A role's walking and its per-tick motions ----

namespace App::Runtime::Battle {

namespace {

bool InBattle(const Battle::Logic* logic) {
    return logic != nullptr && logic->GetBattleState() == BattleState::InBattle;
}

void Line(const Role& r, const std::string& text) {
    if (Global::BattleLog) Vell::Log::Info("Role: " + std::to_string(r.ID) + text);
}

std::string Text(const TSVector& v) {
    return "(" + std::to_string(v.x.AsFloat()) + ", " + std::to_string(v.y.AsFloat()) + ", " +
           std::to_string(v.z.AsFloat()) + ")";
}

// Decides whether a walking role may still attack its remembered target. A bullet counts while it
// runs; a hidden or invisible role counts only for its own side, and only while FriendCanHit is
// above zero. Other element types are refused.
bool IsLiveTarget(const Role& self, const Element* e) {
    if (e == nullptr) return false;
    if (e->ElemType == cfg::ElementType::Bullet) return e->Running;
    if (e->ElemType != cfg::ElementType::Role) return false;
    const auto* r = static_cast<const Role*>(e);
    if (r->IsDead()) return false;
    if (!r->IsInvisible() && !r->IsHiden()) return true;
    return r->FriendCanHit > 0 && r->Side == self.Side;
}

}  // namespace

// Without attributes the speed is zero, which makes UpdateMoveState leave the Move state.
FP Role::GetMoveSpeed() const {
    return Attributes != nullptr ? FP(Attributes->WalkSpeed()) * SpeedRatio : FP::Zero;
}

// Stores a ground-level destination and the distance left to it. When the role is already near,
// only the destination and a zero remain are set, and speed, velocity and facing stay as they
// were.
void Role::SetMoveDest(const TSVector& destPos) {
    TSVector dest = destPos;
    if (dest.z != FP::Zero) dest.z = FP::Zero;
    moveDestPos = dest;
    if (MathUtil::IsNearPoint(CurrPosition, dest)) {
        remain = FP::Zero;
        return;
    }
    MoveSpeed = GetMoveSpeed();
    const TSVector dir = MathUtil::TSNormalized(dest - CurrPosition);
    MoveVelocity = dir * MoveSpeed;
    SetFaceDirection(dir, true);
    remain = MathUtil::TSMagnitude(dest - CurrPosition, MathUtil::MagnThreshold);
}

void Role::SetMoveDirection(const TSVector& direction) {
    if (MathUtil::IsZero(direction)) {
        MoveVelocity = {};
        return;
    }
    // Only speed and facing are set here; UpdateMoveState derives the velocity from them on a walk
    // without destination.
    MoveSpeed = GetMoveSpeed();
    SetFaceDirection(direction, true);
}

// Walks until the two bodies touch rather than onto the target's centre. With radii 30 and 20 and
// a target 200 away, the destination lies 150 ahead; a role already closer than 50 gets its own
// position as destination.
void Role::MoveToDest(const TSVector& targetPos, Element* targetElem, Skill* skill) {
    if (IsDead()) return;
    SkillTargetElem = targetElem;
    SkillTargetPos = targetPos;
    moveSkill = skill;
    const FP r(Radius + (targetElem != nullptr ? targetElem->Radius : 0));
    const TSVector d = targetPos - CurrPosition;
    TSVector dest = CurrPosition;
    if (!(d.magnitude() < r)) {
        dest = targetPos - MathUtil::TSNormalized(d) * r;
        if (!MathUtil::IsZero(dest.z)) dest.z = FP::Zero;
    }
    // The destination must be stored before the state changes, because OnEnterMoveState measures
    // the distance and facing from it.
    SetMoveDest(dest);
    ChangeState(RoleState::Move, 1, false);
}

bool Role::ArrivedForceDestPos(FP dt) const {
    // True once the destination is within one tick's step of the next position, so the role need
    // not hit the point exactly.
    return (forceDest - NextPosition).magnitude() <= MoveSpeed * dt;
}

// A param of 1 walks to moveDestPos; any other value walks straight ahead in the default
// direction, with remain at -1 as there is no distance to count down.
void Role::OnEnterMoveState(int param) {
    haveMoveDest = param == 1;
    ClearFreezeFrame();
    CurrDetailState = RoleDetailState::Move;
    if (haveMoveDest) {
        remain = (moveDestPos - CurrPosition).magnitude();
        if (!MathUtil::IsEqual(moveDestPos, CurrPosition)) {
            SetFaceDirection(MathUtil::TSNormalized(moveDestPos - CurrPosition), true);
        }
    } else {
        remain = -FP::One;
        SetFaceDirection(DefaultFaceDir(), true);
        MoveVelocity = FaceDirection() * MoveSpeed;
    }
    if (!MathUtil::IsZero(MoveVelocity)) SetFaceDirection(MathUtil::TSNormalized(MoveVelocity), true);
    // Two updates of the Move state pass without a step before the role starts walking.
    MoveIdleFrame = 2;
    CheckOnMoveDeleteBuff();
    SetFlyHeight(true);
}

void Role::UpdateMoveState(FP dt) {
    if (!CanMove()) return;
    // A knock-back owns the ground position while it runs; a walking step here would compete with
    // it for NextPosition.
    if (RepelTime > FP::Zero) return;
    if (MoveIdleFrame >= 1) {
        --MoveIdleFrame;
        return;
    }
    MoveSpeed = GetMoveSpeed();
    if (MathUtil::IsLEZero(MoveSpeed)) {
        if (Global::BattleLog) Line(*this, " Move Speed 0, Change To Idle");
        ChangeState(RoleState::Idle, 0, false);
        return;
    }
    // With no destination the role takes its step first and then looks for a target, so this
    // tick's movement stands even if it attacks or goes idle.
    if (!haveMoveDest) {
        MoveVelocity = FaceDirection() * MoveSpeed;
        NextPosition = CurrPosition + MoveVelocity * dt;
        if (Global::BattleLog)
            Line(*this,
                 ", Normal Move Pos: " + Text(NextPosition) + ", Move Velocity: " + Text(MoveVelocity));
        // Without a target for the basic skill the role simply keeps walking; the ready skills are
        // not searched.
        if (BasicSkill == nullptr || !BasicSkill->FindTarget()) return;
        Skill* s = FindReadySkill();
        if (s == nullptr) {
            if (Global::BattleLog) Line(*this, ", No Ready Skill, change to Idle");
            GoToIdle();
            return;
        }
        if (s->FindTarget() && WithInAttackRange(s->TargetPos, s->TargetElem, s) == ResultCode::Success) {
            PerformAttackSkill(s, nullptr);
        }
        return;
    }
    const FP step = MoveSpeed * dt;
    if (remain > FP::Zero) remain -= step;
    if (remain > step) {
        MoveVelocity = FaceDirection() * MoveSpeed;
        delta_idle = MoveVelocity * dt;
        NextPosition = CurrPosition + delta_idle;
        if (Global::BattleLog) Line(*this, ", Idle Pos: " + Text(NextPosition));
        // Outside battle the role only walks; the target search below is for a running battle.
        if (!InBattle(Logic)) return;
        // A different ready skill that finds a target replaces both moveSkill and the remembered
        // target, so the checks below test a matching pair.
        if (Skill* far = GetMaxRangeReadySkill(); far != nullptr && far != moveSkill && far->FindTarget()) {
            moveSkill = far;
            SkillTargetElem = far->TargetElem;
        }
        // The live check has to come first: it rejects a null target, which the range check would
        // dereference.
        if (IsLiveTarget(*this, SkillTargetElem) && moveSkill != nullptr &&
            WithInAttackRange(SkillTargetElem->CurrPosition, SkillTargetElem, moveSkill) ==
                ResultCode::Success &&
            SkillCanUse(moveSkill) == ResultCode::Success) {
            PerformAttackSkill(moveSkill, SkillTargetElem);
            return;
        }
        // The planned attack is not possible yet, so the basic skill is tried on whoever is near.
        // Monsters go for the main player, other roles search.
        Element* near =
            RoleConfig.IsMonster && Logic != nullptr ? Logic->MainGamePlayer() : SearchNearTarget();
        const auto* nearRole = dynamic_cast<const Role*>(near);
        if (near != nullptr && near->StillAlive() && (nearRole == nullptr || !nearRole->IsDead())) {
            if (WithInAttackRange(near->CurrPosition, near, nullptr) == ResultCode::Success &&
                BasicSkill != nullptr && SkillCanUse(BasicSkill) == ResultCode::Success) {
                PerformAttackSkill(BasicSkill, near);
            }
            // While that target lives the role stays in Move, even when it is out of range or the
            // basic skill cannot be used.
            return;
        }
        ChangeState(RoleState::Idle, 0, false);
        return;
    }
    NextPosition = CurrPosition + FaceDirection() * remain;
    Element* target = nullptr;
    // Arrival does not end the walk if the target has moved out of reach: a new destination is set
    // and the Move state goes on.
    if (HaveAttackTarget(target) == ResultCode::TooFar && target != nullptr) {
        TSVector dest;
        if (BasicSkill != nullptr && BasicSkill->MaxRange > 0.0f) {
            // Stops on the line to the target at the skill's full range. For a role at 100, a
            // target at 500 and a range of 150, the destination is 500 - 150 = 350.
            dest = target->CurrPosition + MathUtil::TSNormalized(CurrPosition - target->CurrPosition) *
                                              FP::FromFloat(BasicSkill->MaxRange);
        } else {
            dest = target->CurrPosition -
                   MathUtil::TSNormalized(target->CurrPosition - CurrPosition) * FP(Radius + target->Radius);
        }
        SetMoveDest(dest);
        return;
    }
    if (Global::BattleLog) Line(*this, "Can not attack, Change To Idle");
    ChangeState(RoleState::Idle, 0, false);
}

// Starts a knock-back over `distance`, plus a knock-up when upTime is positive. Immobilized roles,
// ImmuneType 3, towers and bases are left untouched.
void Role::Repel(FP upTime, FP backTime, const TSVector& distance) {
    if (buffEffectData.BeImmobilized()) return;
    if (BaseData != nullptr && BaseData->ImmuneType == 3) return;
    if (roleCreatType == static_cast<int>(cfg::RoleType::Tower) ||
        roleCreatType == static_cast<int>(cfg::RoleType::Basic)) {
        return;
    }
    RepelTime = BattleGameUtil::AlignLogicTime(backTime);
    if (Global::BattleLog)
        Line(*this, ", Repel Time: " + std::to_string(RepelTime.AsFloat()) +
                        ", Back Time: " + std::to_string(backTime.AsFloat()));
    TSVector dist = distance;
    if (BaseData != nullptr && BaseData->RepelRatio != 0) {
        // RepelRatio is a percentage: 50 turns a distance of 200 into 100. Zero means unscaled,
        // not immovable.
        dist = dist * FP(BaseData->RepelRatio) / FP(100);
        if (Global::BattleLog)
            Line(*this,
                 ", Repel Ratio: " + std::to_string(BaseData->RepelRatio) + ", Distance: " + Text(dist));
    }
    // Divides by the aligned time, the one counted down each tick, rather than by backTime. A zero
    // time would divide by zero, so it gives no speed.
    RepelSpeed = MathUtil::IsZero(RepelTime) ? TSVector{} : dist / RepelTime;
    if (Global::BattleLog)
        Line(*this, ", Repel Speed: " + Text(RepelSpeed) + ", Distance: " + Text(dist) +
                        ", Repel Time: " + std::to_string(RepelTime.AsFloat()));
    // A jumping role is only pushed back, because the jump already controls its height.
    if (upTime > FP::Zero && JumpState == Battle::JumpState::None) RepelUp(upTime);
}

// The order matters. The knock-back rebuilds NextPosition from CurrPosition, height included, so
// it must run before the steps that set a height; a jump then overrides a knock-up, a flight adds
// to the height it finds, and the dash moves on from the result.
void Role::UpdateCommonMovement(FP dt) {
    if (MathUtil::IsGTZero(RepelTime)) {
        RepelTime -= dt;
        NextPosition = CurrPosition + RepelSpeed * dt;
        if (Global::BattleLog)
            Line(*this, ", Repel Pos: " + Text(NextPosition) + ", Repel Speed: " + Text(RepelSpeed));
    }
    if (MathUtil::IsGTZero(RepelUpTotalTime)) {
        RepelUpTime += dt;
        FP h;
        if (MathUtil::IsLEZero(RepelUpTime - RepelUpTotalTime)) {
            h = RoleMove::KnockUpHeight(RepelUpInitHeight, SpeedZ, RepelUpTime);
        } else {
            // The flight time ends on the ground, so the role lands there.
            RepelUpTotalTime = FP::Zero;
            h = FP::Zero;
        }
        // A living flier can be lifted by a knock-up but not pulled below its current height.
        if (BaseData != nullptr && BaseData->CanFly && !IsDead() && MathUtil::IsLess(h, CurrHeight()))
            h = CurrHeight();
        NextPosition = {NextPosition.x, NextPosition.y, h};
        if (Global::BattleLog) Line(*this, ", Repel Up Pos: " + Text(NextPosition));
    }
    if (JumpState != Battle::JumpState::None && !IsDead()) {
        if (JumpState == Battle::JumpState::InAir) {
            // JumpingTime stands still during a hang, so the jump later resumes at the point of
            // its curve where it stopped.
            JumpAirTime -= dt;
            if (MathUtil::IsLEZero(JumpAirTime)) JumpState = Battle::JumpState::Jumping;
        } else {
            JumpingTime += dt;
            const FP t = JumpingTime;
            FP h = JumpInitHeight + JumpInitSpeed * t - JumpGravity * t * t * FP::Half;
            const bool flying = BaseData != nullptr && BaseData->CanFly;
            if (JumpState == Battle::JumpState::Landing) {
                // A landing ends by time, not by height. On the ground the role lands; at a target
                // above it, it continues as an ordinary jump from there.
                if (MathUtil::IsGEZero(t - JumpLandingTime)) {
                    if (MathUtil::IsLEZero(h)) {
                        h = FP::Zero;
                        SetLanded();
                    } else {
                        JumpState = Battle::JumpState::Jumping;
                        JumpInitHeight = h;
                        // The speed reached at the end of the landing starts the new curve: zero
                        // after a rise, downward after a descent. It needs the landing's own
                        // gravity, so the normal gravity is restored only afterwards.
                        JumpInitSpeed -= JumpGravity * JumpLandingTime;
                        JumpingTime = FP::Zero;
                    }
                    JumpGravity = FP(RoleTables::Gravity());
                }
            } else if (flying) {
                // A flier's jump ends at the top of the curve, where its speed is used up: speed
                // 600 and gravity 2000 give 0.3 s. The gravity test guards the division.
                if (JumpGravity != FP::Zero && MathUtil::IsGreaterEqual(t, JumpInitSpeed / JumpGravity)) {
                    SetLanded();
                    InAirCount = 0;
                }
            } else if (MathUtil::IsLEZero(h)) {
                h = FP::Zero;
                SetLanded();
                InAirCount = 0;
            }
            NextPosition = {NextPosition.x, NextPosition.y, h};
            if (Global::BattleLog) Line(*this, ", Jump Pos: " + Text(NextPosition));
        }
    }
    if (MathUtil::IsGTZero(flyTotalTime)) {
        const FP e = flyActionTime;
        FP h = NextPosition.z;
        if (MathUtil::IsLEZero(e - flyUpTime)) {
            // The phase is chosen by the time at the start of the tick, since flyActionTime
            // advances further down. The empty branch that follows is the stay, which keeps the
            // height.
            h += upSpeed * dt;
        } else if (MathUtil::IsLEZero(e - flyUpTime - flyStayTime)) {
        } else if (MathUtil::IsLEZero(e - flyTotalTime)) {
            h -= fallSpeed * dt;
            if (h < FP::Zero) h = FP::Zero;
        }
        flyActionTime += dt;
        if (MathUtil::IsGreater(flyActionTime, flyTotalTime)) {
            flyTotalTime = FP::Zero;
            // Ends on the role's fly height exactly, so rounding from the many small steps does
            // not remain.
            h = GetFlyHeight();
        }
        NextPosition = {NextPosition.x, NextPosition.y, h};
        if (Global::BattleLog) Line(*this, ", Fly To Pos: " + Text(NextPosition));
    }
    if (IsDashing) DoOneFrameDash(dt);
}

void Role::DoOneFrameDash(FP dt) {
    const int frame = Logic != nullptr ? Logic->LogicFrameCount : 0;
    // Lets the dash advance once per logic frame even if it is called again. Without a Logic there
    // is no frame to compare, and each call counts.
    if (Logic != nullptr && LastDashFrame == frame) return;
    if (MathUtil::IsLEZero(DashTime)) {
        IsDashing = false;
        if (Global::BattleLog) Line(*this, ", Dash Time Out Pos: " + Text(CurrPosition));
        return;
    }
    const FP step = dt * SpeedRatio;
    LastDashFrame = frame;
    // The dash time also runs during the start delay, so a delay shortens the distance covered.
    DashTime -= step;
    FP moving = step;
    if (DelayDashTime > FP::Zero) {
        DelayDashTime -= step;
        if (DelayDashTime > FP::Zero) return;
        // With a step of 0.05 and 0.02 of delay left, the delay becomes -0.03 and the role moves
        // for the remaining 0.03.
        moving = RoleMove::DashMoveAfterDelay(step, DelayDashTime);
    }
    NextPosition = NextPosition + MoveVelocity * moving;
    if (Global::BattleLog) Line(*this, ", Dash Pos: " + Text(NextPosition));
}

// Lowers the role by the same amount for each equal tick, without acceleration, and stops at the
// ground.
void Role::fallDownToGround(FP dt) {
    if (!MathUtil::IsGTZero(NextPosition.z)) return;
    FP h = NextPosition.z - FP(RoleTables::Gravity()) * dt;
    if (h < FP::Zero) h = FP::Zero;
    NextPosition = {NextPosition.x, NextPosition.y, h};
    if (Global::BattleLog) Line(*this, ", Fall Down Pos: " + Text(NextPosition));
}

// Ends the jump and, for an idle role, picks the detail state. A ground role moving the way it
// faces gets IdleFallCome, one moving otherwise or not at all IdleFallBack, both for 0.25 s.
void Role::SetLanded() {
    JumpState = Battle::JumpState::None;
    const bool flying = BaseData != nullptr && BaseData->CanFly;
    if (CurrState == RoleState::Idle) {
        if (flying) {
            CurrDetailState = RoleDetailState::IdleNormal;
            IdleFallTime = FP::Zero;
        } else {
            const bool ahead =
                !MathUtil::IsZero(MoveVelocity) && MathUtil::IsSameOrient(MoveVelocity, FaceDirection());
            CurrDetailState = ahead ? RoleDetailState::IdleFallCome : RoleDetailState::IdleFallBack;
            IdleFallTime = FP::One / FP(4);
        }
    }
    // Landing cuts a ground role's dash short: the next dash step finds no time left and clears
    // IsDashing.
    if (!flying) DashTime = FP::Zero;
}

void Role::SetPosition(const TSVector& pos, bool lerp) {
    if (!PassiveSkills.empty()) {
        // The distance must be taken before the base class stores the new position, and it
        // includes changes in height.
        const FP moved = (pos - CurrPosition).magnitude();
        for (std::size_t i = 0; i < PassiveSkills.size(); ++i) PassiveSkills[i]->OnMoveChanged(moved);
    }
    Element::SetPosition(pos, lerp);
}

}  // namespace App::Runtime::Battle

/*
 * Prepares a role's vertical motion: jumps, timed landings, height corrections and rise-stay-fall
 * flights. Apart from a landing with no time to run, the methods do not move the role; they store
 * start height, speed, gravity and times, which UpdateCommonMovement turns into a height tick by
 * tick. JumpState decides which of those fields are read, so it must change together with them.
 */
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Role/RoleTables.h"
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"
#include "App/Runtime/Battle/Logic/Utils/Const.h"

namespace App::Runtime::Battle {

// An airTimeMs of -1 gives the role a new speed from its current height even in mid-jump.
// Otherwise a call at rest starts a jump, and a call during one makes the role hang for airTimeMs.
void Role::PerformJump(FP jumpSpeed, int airTimeMs, int ulimitAir, int Gravity) {
    const bool continuation = airTimeMs == -1;
    if (JumpState == Battle::JumpState::None || continuation) {
        JumpState = Battle::JumpState::Jumping;
        JumpInitSpeed = jumpSpeed;
        if (!continuation) {
            JumpingTime = FP::Zero;
            JumpAirTime = FP::Zero;
            if (airTimeMs != 0 && jumpSpeed == FP::Zero) {
                JumpState = Battle::JumpState::InAir;
                JumpAirTime = BattleNumber::MsToSeconds(airTimeMs);
            }
        } else if (ulimitAir != 1) {
            ++InAirCount;
        }
    } else {
        const int limit = BaseData != nullptr ? BaseData->FlyCount : 0;
        // With FlyCount 2, two counted hangs bring InAirCount to 2 and the next call only resumes
        // the jump. Returning here keeps the old speed, gravity and start height.
        if (ulimitAir == 0 && limit >= 1 && InAirCount >= limit) {
            JumpState = Battle::JumpState::Jumping;
            return;
        }
        if (ulimitAir == 0) ++InAirCount;
        JumpState = Battle::JumpState::InAir;
        JumpAirTime = BattleNumber::MsToSeconds(airTimeMs);
    }
    const bool canFly = BaseData != nullptr && BaseData->CanFly;
    JumpInitHeight = canFly || continuation ? CurrHeight() : FP::Zero;
    JumpGravity = FP(Gravity != 0 ? Gravity : RoleTables::Gravity());
    IsUnlimitAirJump = ulimitAir != 0;
}

// Rounds the scaled time up to whole ticks, so a landing can end on a tick: 2.5 ticks become 3.
FP Role::GetStepTime(int timeMs) const {
    FP t = BattleNumber::MsToSeconds(timeMs);
    if (SpeedRatio != FP::Zero) t = t / SpeedRatio;
    FP out = FP::Zero;
    while (MathUtil::IsGTZero(t)) {
        out += Const::FixedDeltaTime;
        t -= Const::FixedDeltaTime;
    }
    return out;
}

void Role::PerformReverseJump(int jumpTimeMs, FP targetHeight) {
    const bool canFly = BaseData != nullptr && BaseData->CanFly;
    if (JumpState == Battle::JumpState::None && !canFly) return;
    const FP h = CurrHeight();
    const FP T = GetStepTime(jumpTimeMs);
    if (MathUtil::IsEqual(h, targetHeight)) {
        JumpAirTime = T;
        InAirCount = 0;
        JumpState = Battle::JumpState::InAir;
        IsUnlimitAirJump = true;
        return;
    }
    FP v = FP::Zero;
    const bool rising = h < targetHeight;
    if (!rising && JumpState == Battle::JumpState::Jumping) {
        // A role already falling keeps its downward speed; one still going up begins the descent
        // from rest.
        const FP now = JumpInitSpeed - JumpGravity * JumpingTime;
        if (now <= FP::Zero) v = now;
    }
    // No parabola fits a zero step time: the landing ends at once, at the
    // target, as its last tick would have ended it.
    if (T == FP::Zero) {
        JumpGravity = FP(RoleTables::Gravity());
        if (MathUtil::IsLEZero(targetHeight)) {
            SetHeight(FP::Zero, false);
            SetLanded();
            return;
        }
        SetHeight(targetHeight, false);
        JumpState = Battle::JumpState::Jumping;
        JumpInitHeight = targetHeight;
        JumpInitSpeed = v;
        JumpingTime = FP::Zero;
        return;
    }
    if (rising) {
        // Solved so that the role arrives with zero speed: 100 up in 0.5 s gives gravity 200 /
        // 0.25 = 800 and speed 400, hence 200 - 100 = 100 at the end.
        JumpGravity = FP(2) * (targetHeight - h) / (T * T);
        v = JumpGravity * T;
    } else {
        // Solves h + vT - gT^2/2 = target for g. From 100 to 0 in 0.5 s at speed -100 this is 2 x
        // (-50 + 100) / 0.25 = 400.
        JumpGravity = FP(2) * (v * T - (targetHeight - h)) / (T * T);
    }
    JumpInitHeight = h;
    JumpingTime = FP::Zero;
    JumpLandingTime = T;
    JumpInitSpeed = v;
    JumpState = Battle::JumpState::Landing;
}

void Role::CorrectFlyHeight(int param1, int param2) {
    const FP d = FP(param1) - CurrHeight();
    // The speed takes the sign of the distance, so with a positive param2 the time below is
    // positive both ways.
    upSpeed = d > FP::Zero ? FP(param2) : -FP(param2);
    newFlyHeight = FP(param1);
    // A zero speed never arrives; the correction then takes no time.
    flyTotalTime = flyUpTime = upSpeed != FP::Zero ? d / upSpeed : FP::Zero;
}

void Role::PerformFlyAction(FP upTime, int height, FP stayTime, FP fallTime) {
    // Ends a running jump, which would otherwise write its own height in the same tick.
    JumpState = Battle::JumpState::None;
    flyActionTime = FP::Zero;
    flyUpTime = upTime;
    flyStayTime = stayTime;
    flyFallTime = fallTime;
    topHeight = height;
    if (upTime > FP::Zero) upSpeed = (FP(topHeight) - CurrHeight()) / upTime;
    if (fallTime > FP::Zero) {
        const bool canFly = BaseData != nullptr && BaseData->CanFly;
        const int rest = canFly ? BaseData->FlyHeight : 0;
        // The fall ends at the flier's resting height, not the ground: from 300 to 100 in 0.5 s is
        // 400 per second.
        fallSpeed = FP(topHeight - rest) / fallTime;
    }
    flyTotalTime = upTime + stayTime + fallTime;
}

}  // namespace App::Runtime::Battle

#pragma once
#include <cstdint>

#include "App/Runtime/Battle/Logic/Utils/MathUtil.h"

namespace App::Runtime::Battle {

enum class JumpState : std::int32_t { None = 0, Jumping = 1, InAir = 2, Landing = 3 };

// A role's walking, forced moves, knock-backs, jumps, flight and dashes.
struct RoleMovement {
    TSVector moveDestPos{};
    FP MoveSpeed{};
    FP MoveSpeedMultiplier = FP::One;
    bool haveMoveDest = false;
    FP remain = -FP::One;
    int MoveIdleFrame = 0;
    bool isForceMove = false;
    TSVector forceDest{};
    TSVector delta_idle{};
    FP ForceIdleTime{};
    TSVector RepelSpeed{};
    FP JumpingTime{};
    FP JumpAirTime{};
    FP JumpLandingTime{};
    FP JumpInitSpeed{};
    FP JumpInitHeight{};
    FP JumpGravity{};
    int InAirCount = 0;
    bool IsUnlimitAirJump = false;
    FP flyActionTime{};
    FP flyUpTime{};
    FP flyStayTime{};
    FP flyFallTime{};
    int topHeight = 0;
    FP upSpeed{};
    FP fallSpeed{};
    FP newFlyHeight{};
    FP DashTime{};
    FP DelayDashTime{};
    int LastDashFrame = 0;
    // Skill side: a side-step dash (mode 2) sets DashOutIn; with
    // EnableSkillUpdate off the role's cooldowns stand still.
    bool DashOutIn = false;
    int DashOutInCounter = 0;
    // Read every tick, so kept at the end, next to the role's other such
    // fields: a crowd's roles outgrow the caches.
    FP flyTotalTime{};
    Battle::JumpState JumpState = Battle::JumpState::None;
    bool IsDashing = false;
    bool EnableSkillUpdate = true;

    void Reset() { *this = RoleMovement{}; }
    void SetIdleTime(FP time) { ForceIdleTime = time; }
};

}  // namespace App::Runtime::Battle

#pragma once
#include <cstdint>

#include "Vell/Math/FixedPoint.h"

namespace App::Runtime::Battle {

// The result of a skill's usability check.
enum class ResultCode : std::int32_t {
    Success = 0,
    Failed = 1,
    SameTick = 2,
    Cooldown = 3,
    HPNotEnough = 4,
    MPNotEnough = 5,
    NoTarget = 6,
    Stun = 7,
    Disable = 8,
    Silence = 9,
    Untargetable = 10,
    SideDiff = 11,
    TooFar = 12,
    TooNear = 13,
    OutOfScreen = 14,
    SkillCastring = 15,
    HasAbility = 16,
    CantUseInInstance = 17,
    MindChain = 18,
    OnlyNormalAttack = 19,
    TriggerCountLimit = 20,
    PAttForbidden = 21,
};

// What a skill's usability check reads of its caster.
struct SkillCasterState {
    Vell::FP CommonCooldown;
    std::int64_t MP = 0;
    bool CanOnlyNormalAttack = false;
    bool BeBanished = false;
    bool BeSlept = false;
    bool Disabled = false;
    bool Inhibited = false;
    bool MindControlled = false;
    bool Charmed = false;
    // The skill is the caster's BasicSkill / ManualSkill.
    bool IsBasicSkill = false;
    bool IsManualSkill = false;
};

// Where in a hit a skill's additive effects act.
enum class SkillEffectPoint : std::int32_t {
    NONE = 0,
    ADDITIVE_ATTR = 1,
    ADDITIVE_HURT = 2,
    ADDITIVE_HEAL = 3,
    ADDITIVE_HURT_EXT = 4,
    ADDITIVE_CRIT = 5,
    ADDITIVE_DODGE = 6,
    ADDITIVE_START = 7,
    ADDITIVE_END = 8,
    ADDITIVE_KILL = 9,
    BULLET_DISAPPEARED = 10,
    ADDITIVE_HURT_EXT2 = 11,
    ADDITIVE_HURT_FINAL = 12,
};

}  // namespace App::Runtime::Battle

namespace App::Runtime::Battle {

// Sent on the global event bus when the battle's player role starts and ends a skill.
struct PlayerStartSkillEvent {
    int SkillId = 0;
};
struct PlayerEndSkillEvent {
    int SkillId = 0;
};

}  // namespace App::Runtime::Battle

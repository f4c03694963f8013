#pragma once
#include <cstdint>

#include "Vell/Math/FixedPoint.h"

namespace App::Runtime::Battle {

class BattleRandom;

// The value-changing skill effect types and the chance and decision tests of
// a skill effect record, over plain numbers. Integer arithmetic is signed
// 64-bit dividing toward zero; products are taken on 128 bits so large HP and
// damage values do not wrap.
class SkillEffectValues {
public:
    // A chance below 1 or above 9999 always applies without a draw; otherwise
    // r in [0, 10000) applies when r <= p.
    static bool RandomHit(BattleRandom& random, int probability);

    // HP x 10000 / max (0 for a max of 0); holds when either bound is met.
    static bool HPRateHolds(std::int64_t hp, std::int64_t maxHp, int lowerRate, int upperRate);
    // 1 other sides, 2 same side, 3 same role, 4 other roles.
    static bool CampHolds(int campId, bool sameSide, bool sameRole);

    // Type 102: `applied` tells whether the effects play.
    static std::int64_t HurtAddition(int side, int maxRate, int rate, std::int64_t casterValue,
                                     std::int64_t targetValue, std::int64_t orig, bool& applied);
    // Type 105 at the hurt and heal points; the subject is the caster for odd
    // modes and the target for even ones.
    static std::int64_t CorrectCalculate(int mode, int param2, int param3, std::int64_t subjectHp,
                                         std::int64_t subjectMaxHp, std::int64_t targetMaxHp,
                                         std::int64_t targetFieldValue, std::int64_t orig);
    // Type 112: more damage below an HP threshold of the target.
    static std::int64_t HurtCorrection(int param1, int param2, std::int64_t targetHp,
                                       std::int64_t targetMaxHp, std::int64_t orig);
    // Type 113: pulls the hit towards param1 basis points of the target's
    // maximum HP; a hit of 0 or below stays as it is.
    static std::int64_t DamageStability(int param1, int param2, std::int64_t targetMaxHp, std::int64_t orig);
    // Types 119 and the attribute set-up: value x scale / 10000 + add.
    static std::int64_t ScaledAttr(std::int64_t value, int scale, int add);

    // a / b as a battle number, rounded like the fixed-point division, on 128 bits.
    static Vell::FP Ratio(std::int64_t a, std::int64_t b);
};

}  // namespace App::Runtime::Battle

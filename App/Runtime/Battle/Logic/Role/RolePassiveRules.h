#pragma once
#include <cstdint>

namespace App::Runtime::Battle {

class BattleRandom;

// The rolls and counters of a role's passive skill triggers. Each roll draws
// from the battle generator only when the skill's TriggerProb is at least 1;
// the bounds differ per trigger on purpose.
class RolePassiveRules {
public:
    // Attack passives: r in [0, 10000), fails when r >= prob.
    static bool AttackRoll(BattleRandom& random, int triggerProb);
    // Damage, crit and dodge passives: r in [1, 10000), fails when r > prob.
    static bool HitRoll(BattleRandom& random, int triggerProb);
    // Death passives roll only for a chance of 1 to 9999, like hit passives.
    static bool DeathRoll(BattleRandom& random, int triggerProb);

    // Casts a single HP loss may start: far above any loss a battle deals, it
    // stops only a runaway (a step of 1 HP against a loss of billions). The
    // excess stays in the sum for later losses.
    static constexpr std::int64_t kMaxHPLossCasts = 1024;

    // Adds `lost` to the running sum and returns how many casts it completes
    // (at most kMaxHPLossCasts); what those casts do not take carries over.
    // The sum is a 64-bit integer so losses of 2^31 and more do not wrap.
    static std::int64_t AddHPLoss(std::int64_t& sum, std::int64_t lost, std::int64_t triggerParam);

    // Whether a heal from `hp` by `delta` crosses `triggerParam` percent of
    // `maxHp` upwards; exact integer comparison on 128 bits.
    static bool CrossesHPIncrease(std::int64_t hp, std::int64_t delta, std::int64_t maxHp,
                                  std::int64_t triggerParam);
};

}  // namespace App::Runtime::Battle

/*
 * Decides whether a passive skill triggers, by chance or by HP counted against a threshold. The
 * rolls draw from the battle's generator, while the HP rules are pure integer arithmetic in 128
 * bits that cannot overflow. The one state touched besides the generator is the caller's running
 * sum in AddHPLoss.
 */
#include "App/Runtime/Battle/Logic/Role/RolePassiveRules.h"

#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

bool RolePassiveRules::AttackRoll(BattleRandom& random, int triggerProb) {
    if (triggerProb < 1) return true;
    // Strictly below: with a triggerProb of 1 a draw of 0 passes and a 1 fails, whereas HitRoll
    // accepts the 1.
    return random.TSRandInRange(0, 10000) < triggerProb;
}

bool RolePassiveRules::HitRoll(BattleRandom& random, int triggerProb) {
    if (triggerProb < 1) return true;
    return random.TSRandInRange(1, 10000) <= triggerProb;
}

bool RolePassiveRules::DeathRoll(BattleRandom& random, int triggerProb) {
    // Certain triggers return without a draw, which leaves the generator's sequence as it was.
    if (triggerProb < 1 || triggerProb > 9999) return true;
    return random.TSRandInRange(1, 10000) <= triggerProb;
}

std::int64_t RolePassiveRules::AddHPLoss(std::int64_t& sum, std::int64_t lost, std::int64_t triggerParam) {
    const Vell::Int128 total = static_cast<Vell::Int128>(sum) + lost;
    sum = total > INT64_MAX ? INT64_MAX : (total < INT64_MIN ? INT64_MIN : static_cast<std::int64_t>(total));
    if (triggerParam < 1 || sum < triggerParam) return 0;
    // With 70 in the sum, a loss of 250 and a step of 100, the total of 320 gives 3 casts and
    // leaves 20.
    std::int64_t count = sum / triggerParam;
    if (count > kMaxHPLossCasts) {
        Vell::Log::Warning("HP loss passive limited to " + std::to_string(kMaxHPLossCasts) + " casts of " +
                           std::to_string(count));
        count = kMaxHPLossCasts;
    }
    sum -= count * triggerParam;
    return count;
}

bool RolePassiveRules::CrossesHPIncrease(std::int64_t hp, std::int64_t delta, std::int64_t maxHp,
                                         std::int64_t triggerParam) {
    if (delta <= 0 || maxHp <= 0 || triggerParam < 1) return false;
    using I = Vell::Int128;
    const I threshold = static_cast<I>(triggerParam) * maxHp;  // ratio x 100 x maxHp
    const I before = static_cast<I>(hp) * 100;
    const I after = (static_cast<I>(hp) + delta) * 100;
    // Reaching the threshold counts, starting on it does not: at 50 percent of 200, a heal from 90
    // to 100 triggers, one from 100 to 110 does not.
    return before < threshold && after >= threshold;
}

}  // namespace App::Runtime::Battle

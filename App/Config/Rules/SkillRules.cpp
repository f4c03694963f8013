/*
 * Small combat rules that work on values and rows passed in: a skill's target side and range,
 * cooldown rounding, chance tests, a weighted choice and the walk along linked effects. The random
 * draws come from the caller, so the same input gives the same result.
 */
#include "App/Config/Rules/SkillRules.h"

#include <array>
#include <string>

#include "Vell/Core/Log.h"

namespace cfg::Rules {

// TargetType is tested first, so TargetSide counts only for the remaining types.
SkillSide SkillTargetSide(const Combat::FFSkillCfg& skill) {
    if (skill.TargetType == TargetType::Target) return {-1, false};
    if (skill.TargetType == TargetType::All) return {0, false};
    if (skill.TargetSide == 2) return {1, true};
    return {skill.TargetSide, false};
}

// A range of 0 means unlimited and becomes 2^31, one more than an int32 holds, hence the 64-bit
// result.
std::int64_t SkillRange(const Combat::FFSkillCfg& skill) {
    return skill.MaxRange == 0 ? std::int64_t{2147483648} : std::int64_t{skill.MaxRange};
}

// Rounds down to whole hundreds: 250 gives 200 and 99 gives 0.
std::int64_t CommonCooldownMs(std::int32_t gcd) {
    return gcd <= 0 ? 0 : std::int64_t{gcd / 100} * 100;
}

// Values outside 1 to 9999 hit whatever the draw; inside, the draw may equal the probability.
bool EffectChanceHits(std::int32_t probability, std::int32_t draw) {
    return probability <= 0 || probability >= 10000 || draw <= probability;
}

bool BuffAddHits(std::int32_t maxProbability, std::int32_t draw) {
    return maxProbability < 1 || maxProbability >= draw;
}

int WeightedPick(std::span<const std::int32_t> weights, double r) {
    std::int64_t sum = 0;
    for (const std::int32_t w : weights) sum += w;
    if (sum <= 0) {
        Vell::Log::Error("weighted pick: the weights sum to " + std::to_string(sum) + ", nothing picked");
        return -1;
    }
    std::int64_t running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        // The bound is inclusive: with weights 10, 0, 30, an `r` of 10 picks index 0 and 10.5
        // picks index 2. An `r` above the sum falls through to the last index.
        if (static_cast<double>(running) >= r) return static_cast<int>(i);
    }
    return static_cast<int>(weights.size()) - 1;
}

// Counts the rows after `first` that pass in a row; `first` itself is neither tested nor counted.
int WalkEffectChain(const Combat::FFSkillEffect& table, const Combat::FFSkillEffectCfg& first,
                    const std::function<bool(const Combat::FFSkillEffectCfg&)>& passes) {
    // Fixed room: the walk runs inside a battle tick and must not allocate.
    constexpr std::size_t kMaxChain = 64;
    std::array<std::int32_t, kMaxChain> seen{};
    std::size_t count = 0;
    seen[count++] = first.ID;
    int passed = 0;
    const Combat::FFSkillEffectCfg* row = &first;
    while (row->FollowSkillEffect >= 1 && row->FollowSkillEffect != row->ID) {
        const std::int32_t next = row->FollowSkillEffect;
        // Checked before the lookup, so `passes` never sees a row twice and a loop ends.
        for (std::size_t i = 0; i < count; ++i)
            if (seen[i] == next) {
                Vell::Log::Warning("skill effect chain: " + std::to_string(next) + " repeats after " +
                                   std::to_string(row->ID) + ", the chain ends");
                return passed;
            }
        if (count == kMaxChain) {
            Vell::Log::Warning("skill effect chain: longer than " + std::to_string(kMaxChain) +
                               " rows from " + std::to_string(first.ID) + ", the chain ends");
            return passed;
        }
        row = table.GetOrDefault(next);
        if (row == nullptr) return passed;
        seen[count++] = next;
        if (!passes(*row)) return passed;
        ++passed;
    }
    return passed;
}

}  // namespace cfg::Rules

#pragma once
#include <cstdint>
#include <functional>
#include <span>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"

namespace cfg::Rules {

// The side a skill searches, derived from its row without writing it: the
// row is shared by every role and battle holding the skill.
struct SkillSide {
    std::int32_t Side = 0;  // 1, -1 or 0
    bool ExcludeCaster = false;
};
SkillSide SkillTargetSide(const Combat::FFSkillCfg& skill);

// MaxRange 0 is unlimited, which does not fit the row's int.
std::int64_t SkillRange(const Combat::FFSkillCfg& skill);

// The common cooldown of a cast with an action, truncated to tenths of a
// second, in milliseconds.
std::int64_t CommonCooldownMs(std::int32_t gcd);

// `draw` is a uniform draw from 0 to 9999.
bool EffectChanceHits(std::int32_t probability, std::int32_t draw);
bool BuffAddHits(std::int32_t maxProbability, std::int32_t draw);

// The candidate whose running sum of weights first reaches `r`, drawn from
// [0, sum); -1 when the weights sum to nothing.
int WeightedPick(std::span<const std::int32_t> weights, double r);

// Walks the follow-up rows of `first` while `passes` holds for each. Ends at
// a row that follows itself, a missing id, or an id already walked (a cycle
// in the data would otherwise hang the tick). Returns the rows that passed.
int WalkEffectChain(const Combat::FFSkillEffect& table, const Combat::FFSkillEffectCfg& first,
                    const std::function<bool(const Combat::FFSkillEffectCfg&)>& passes);

}  // namespace cfg::Rules

#pragma once
#include <cstdint>
#include <span>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"

namespace cfg::Rules {

// The score rule row whose IntegralStep holds the score; null when none does.
const ArenaIntegraltRuleCfg* ArenaScoreRow(const ArenaIntegraltRule& table, std::int64_t score);
// The signed change of `score` after a duel against `opponent`: the row's
// MMRK times (result - expected), expected = 1 / (1 + MMRSy^((opponent -
// score) / MMRSx)), rounded to the nearest; never below -score, and 0
// without a row.
std::int32_t ArenaScoreChange(const ArenaIntegraltRule& table, std::int64_t score, std::int64_t opponent,
                              bool won);
// The rewards of the first row whose Rank holds the rank; none below rank 1.
std::span<const item::Simple> ArenaRankRewards(const ArenaRankDayReward& table, std::int32_t rank);
std::span<const item::Simple> ArenaRankRewards(const ArenaRankWeekReward& table, std::int32_t rank);

}  // namespace cfg::Rules

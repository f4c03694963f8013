/*
 * Finds arena score rows and rank rewards by scanning config tables, and turns a duel's result
 * into an Elo-style score change using the constants of the matched row. Scans run in file order
 * and stop at the first covering range, so row order settles any overlap. Reward results are views
 * into a row's own list, so they must not outlive the table.
 */
#include "App/Config/Rules/ArenaRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "App/Config/Rules/DungeonRules.h"

namespace cfg::Rules {
namespace {

// Clamps instead of wrapping, so a score beyond 32 bits sticks to the nearest end and cannot land
// in an unrelated row's range.
std::int32_t Narrow(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

template <class Table>
std::span<const item::Simple> RewardsOf(const Table& table, std::int32_t rank) {
    if (rank < 1) return {};
    for (const auto* row : table.DataList())
        if (RangeCovers(row->Rank, rank)) return {row->Rewards.begin(), row->Rewards.size()};
    return {};
}

}  // namespace

const ArenaIntegraltRuleCfg* ArenaScoreRow(const ArenaIntegraltRule& table, std::int64_t score) {
    for (const ArenaIntegraltRuleCfg* row : table.DataList())
        if (RangeCovers(row->IntegralStep, Narrow(score))) return row;
    return nullptr;
}

std::int32_t ArenaScoreChange(const ArenaIntegraltRule& table, std::int64_t score, std::int64_t opponent,
                              bool won) {
    const ArenaIntegraltRuleCfg* row = ArenaScoreRow(table, score);
    // MMRSx is a divisor and MMRSy the base of a power, so both must be positive for the formula
    // to hold.
    if (!row || row->MMRSx <= 0 || row->MMRSy <= 0) return 0;
    // Equal scores make the exponent 0 and the expectation 0.5. With MMRK 32 a win then gives 16
    // and a loss -16.
    const double expected =
        1.0 / (1.0 + std::pow(static_cast<double>(row->MMRSy),
                              static_cast<double>(opponent - score) / static_cast<double>(row->MMRSx)));
    const double change = std::round(row->MMRK * ((won ? 1.0 : 0.0) - expected));
    // A loss takes at most what is there: score 5 with change -16 yields -5. A negative score
    // counts as 0 here, so a loss leaves it unchanged.
    const std::int64_t bounded =
        std::max<std::int64_t>(static_cast<std::int64_t>(change), -std::max<std::int64_t>(score, 0));
    return Narrow(bounded);
}

std::span<const item::Simple> ArenaRankRewards(const ArenaRankDayReward& table, std::int32_t rank) {
    return RewardsOf(table, rank);
}

std::span<const item::Simple> ArenaRankRewards(const ArenaRankWeekReward& table, std::int32_t rank) {
    return RewardsOf(table, rank);
}

}  // namespace cfg::Rules

#pragma once
#include <cstdint>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"
#include "Vell/Math/FixedPoint.h"

namespace cfg::Rules {

// The bonus fraction of a cheat at intensify level L and star S >= 1:
// StarAttrPer[S - 1] / 100 x (IntensifyAddAttrPer / 100 x (L - 1) + 1), in
// single precision; 0 below star 1 or past the row's list.
float CheatBonusFraction(const Cheatsment::CheatsQualityCfg* quality, std::int32_t level, std::int32_t star);
// The screens' whole percent: fraction x 100, truncated; saturated at the
// int32 bounds, 0 when not finite.
std::int32_t CheatBonusPercent(float fraction);
// What a battle cheat adds to its attribute: its fixed-point value x 10000
// with the fraction dropped, in the battle's arithmetic (a float product could
// round 2899.9999 up to 2900).
std::int64_t CheatBattleBonus(Vell::FP value);

// Copies still needed to rise from `star`; 0 once the list is done.
std::int32_t CheatStarNeed(const Cheatsment::CheatsQualityCfg* quality, std::int32_t star);
// The cost column of a quality; null outside N to UR.
const item::Simple* IntensifyCostOf(const Cheatsment::CheatsIntensifyCfg& row, TypeQuality quality);
// A cheat can be raised only while its level is below the row count.
bool CheatCanIntensify(const Cheatsment::CheatsIntensify& table, std::int32_t level);
// The summed costs of raising from level a to b: rows a to min(b, count) - 1.
struct IntensifySpan {
    std::vector<item::Simple> Items;
    std::int64_t SelfCopies = 0;
};
IntensifySpan IntensifySpanCost(const Cheatsment::CheatsIntensify& table, TypeQuality quality,
                                std::int32_t from, std::int32_t to);
// The number of levels of a fetter active with `members` member cheats.
std::int32_t ActiveFetterLevels(const Cheatsment::CheatsFetterCfg& fetter, std::int32_t members);

}  // namespace cfg::Rules

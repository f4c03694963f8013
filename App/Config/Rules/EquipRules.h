#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"

namespace cfg::Rules {

// The colour column of a quality in the step-keyed equipment tables: N, R,
// SR, SSR, UR are Green, Blue, Purple, Orange, Red (0 to 4); any other
// quality selects none.
std::optional<int> EquipColumn(TypeQuality quality);
// The quality whose column enhancement moves towards; none from UR up.
std::optional<TypeQuality> NextEquipQuality(TypeQuality quality);

// Column readers: numbers give 0 and beans null for a quality without a
// column or a missing row.
std::int64_t EquipBaseValueOf(const Equip::EquipBaseValueCfg* row, Role::AttrType mainAttr,
                              TypeQuality quality);
std::int32_t StrengthLimitOf(const Equip::EquipStrengthLimitCfg* row, TypeQuality quality);
const item::Simple* EnhanceCostOf(const Equip::EquipEnhanceCostCfg* row, TypeQuality quality);
float SecondaryRatioOf(const Equip::EquipSecondaryRatioCfg* row, TypeQuality quality);

// The strength cap is the Level of the last row in file order, not the
// largest key; 0 for an empty table.
std::int32_t StrengthCap(const Equip::EquipStrengthCost& table);
// The cost of raising a part at `level`: the row of level + 1, or of the cap
// at and past it.
const Equip::EquipStrengthCostCfg* NextStrengthCost(const Equip::EquipStrengthCost& table,
                                                    std::int32_t level);
// One wash: every count times one more than the locked lines.
std::vector<item::Simple> WashCost(const Equip::EquipWashCostCfg* row, std::int32_t lockedLines);

// The highest star level is the AwakeLevel of the last row; 0 for none.
std::int32_t TopStarLevel(const Equip::EquipLevelStar& table);
// One above the lowest star level of the parts, never above the top.
std::int32_t ReachableStarLevel(const Equip::EquipLevelStar& table, std::span<const std::int32_t> partStars);
// main value x BaseValueEnhance, a 64-bit product, divided by 100 in single
// precision and truncated; 0 for a level without a row.
std::int64_t StarBonus(std::int64_t mainValue, const Equip::EquipLevelStarCfg* row);

// ratio x amount / 100 as a float; every kind but Attack and HP is a
// fraction, divided by 100 once more.
float SecondaryLineWorth(float ratio, std::int64_t attrValue, Role::AttrType kind);
// The same moved from `ratio`'s worth toward `nextRatio`'s by `progress`
// (0 to 1) before the fraction's division, as a piece between two qualities.
float SecondaryLineWorth(float ratio, float nextRatio, float progress, std::int64_t attrValue,
                         Role::AttrType kind);

// Walks rows in file order keeping a running maximum from 0: a row above it
// opens the next numbers. Element k - 1 is the row that opened number k.
// Counts stop at kOpeningLimit: more comes only from damaged data.
inline constexpr std::int32_t kOpeningLimit = 64;
std::vector<const Equip::EquipSecondAttrConditionCfg*> SecondaryLineOpenings(
    const Equip::EquipSecondAttrCondition& table);
std::vector<const Equip::EquipJewelWearConditionCfg*> JewelSlotOpenings(
    const Equip::EquipJewelWearCondition& table);
// The jewel screen's label step of slot `slot` (from 1): the first row whose
// WearCount equals it; none when no row does.
std::optional<std::int32_t> JewelSlotLabelStep(const Equip::EquipJewelWearCondition& table,
                                               std::int32_t slot);

struct WornPiece {
    std::int32_t Step = 0;
    TypeQuality Quality = TypeQuality::N;
    EquipSuitType Suit = EquipSuitType::None;
};
using AttrSums = std::vector<std::pair<Role::AttrType, std::int64_t>>;
void AddTo(AttrSums& sums, Role::AttrType type, std::int64_t value);
// Suit bonuses of the worn pieces, grouped by step and suit type: each group
// earns the rows 2, 4 and 6 it reaches, scaled by its step's ratio and
// truncated. A group whose step or threshold has no row earns nothing.
AttrSums SuitBonuses(std::span<const WornPiece> pieces, const Equip::EquipSuitEnhanceAttr& counts,
                     const Equip::EquipSuitEnhanceStepAttr& steps);
std::int64_t SuitAmount(float stepRatio, std::int32_t value);

bool ResonanceReached(const Equip::EquipResonanceCfg& level, std::span<const WornPiece> pieces,
                      std::int32_t strengthSum);
// The next level's row, null at the top.
const Equip::EquipResonanceCfg* NextResonance(const Equip::EquipResonance& table, std::int32_t level);

inline constexpr std::int32_t kJewelCombineLevelCap = 10;
inline bool JewelCombinable(const Equip::EquipJewelCfg& jewel) {
    return jewel.Level < kJewelCombineLevelCap;
}

// The piece an item of a quality-and-part pool stands for in the tip: the
// first catalogue row of that quality and part; null when none.
const Equip::EquipItemCfg* PoolTipPiece(const Equip::Equips& equips, const EquipQualityPartPool& pools,
                                        std::int32_t itemId);
// A star attempt's chance: the next level's LevelStarRatio plus the part's
// bonus, in percent; drawn as 965 bar units per 100 percent, the percent
// divided first, as the bar has always been drawn.
std::int32_t StarChancePercent(const Equip::EquipLevelStarCfg* next, std::int32_t bonus);
inline float StarChanceBar(std::int64_t percent) {
    return static_cast<float>(percent) / 100.0f * 965.0f;
}

// The suit tip's "已穿戴{0}/{1}" total: the SuitCount of the last row; the
// highest resonance level: the Level of the last row; 0 for empty tables.
std::int32_t SuitTipTotal(const Equip::EquipSuitEnhanceAttr& table);
std::int32_t TopResonance(const Equip::EquipResonance& table);

}  // namespace cfg::Rules

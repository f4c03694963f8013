#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"

namespace cfg::Rules {

// How much of an item the player holds.
using Holding = std::function<std::int64_t(std::int32_t itemId)>;
// Whether the player holds at least `num` of an item.
using Enough = std::function<bool(std::int32_t itemId, std::int64_t num)>;

// The cost of one draw of `size` from a box of `kind`: `box` for the cheats
// and pet boxes, the row of `equipStep` for the equipment box (`box` unused);
// null when the kind has no cost or the data give none. The fallback is taken
// even when unaffordable.
const item::Simple* DrawCost(const Shop::CardPoolCfg* box, CardPoolType kind, LotteryType size,
                             const Shop::EquipLotteryCost* equipCosts, std::int32_t equipStep,
                             const Enough& enough);

// The equipment box's guarantee window for `pityRewards` pity rewards had;
// 0 when the table is empty.
std::int32_t PityWindow(const Shop::EquipLotteryBaoDi& table, std::int32_t pityRewards);
// What the screen shows: the window less the draws since the last pity reward.
std::int32_t PityDrawsLeft(const Shop::EquipLotteryBaoDi& table, std::int32_t pityRewards,
                           std::int32_t drawsSincePity);

// The VIP row that `exp` has reached: the last row whose Exp is at most it;
// the first row below every threshold; null for an empty table.
const Shop::PrivilegeCfg* VipRow(const Shop::Privilege& table, std::int64_t exp);

}  // namespace cfg::Rules

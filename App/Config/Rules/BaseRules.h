#pragma once
#include <cstdint>
#include <span>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TablesForward.h"

namespace cfg::Rules {

// The price of the n-th paid purchase (counted from 1) along ascending steps;
// past the last step the last price holds. Null only when there is no step.
const item::Simple* PriceOfPurchase(std::span<const GradientCostItem> steps, std::int32_t n);

struct Rebate {
    std::int64_t Sticks = 0;
    std::int64_t TreasureTokens = 0;
};
// `rechargedYuan` within the activity's period.
Rebate RechargeRebate(const Vertical& v, std::int64_t rechargedYuan);

}  // namespace cfg::Rules

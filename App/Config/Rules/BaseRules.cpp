/*
 * Picks a price from a stepped cost list and converts a recharge total into rebate amounts,
 * keeping no state between calls.
 */
#include "App/Config/Rules/BaseRules.h"

#include <algorithm>
#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "Vell/Core/Log.h"

namespace cfg::Rules {

const item::Simple* PriceOfPurchase(std::span<const GradientCostItem> steps, std::int32_t n) {
    if (steps.empty()) {
        Vell::Log::Error("price steps: the list is empty, no price");
        return nullptr;
    }
    // With steps 1, 3 and 5, purchase 2 pays the price of step 3 and purchase 9 that of step 5.
    for (const GradientCostItem& s : steps)
        if (s.Gradient >= n) return &s.Cost;
    return &steps.back().Cost;
}

Rebate RechargeRebate(const Vertical& v, std::int64_t rechargedYuan) {
    const std::int64_t t = rechargedYuan;
    const std::int64_t m = v.RechargeRebatesMaxCount();
    const std::int64_t capped = std::min(t, m);
    Rebate r;
    r.Sticks = capped * v.RechargeRebatesStickRatio();
    // Only the part above the cap earns the overflow ratio: cap 1000, ratios 10 and 5, and 1200
    // recharged give 10000 + 1000 sticks.
    if (t > m) r.Sticks += (t - m) * v.RechargeRebatesOverflowStickRatio();
    // Tokens use the capped amount and whole division; a zero ratio grants none.
    if (v.RechargeRebatesTreasureTokenRatio() != 0)
        r.TreasureTokens = capped / v.RechargeRebatesTreasureTokenRatio();
    return r;
}

}  // namespace cfg::Rules

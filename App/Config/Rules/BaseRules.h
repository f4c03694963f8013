#pragma once
#include <cstdint>
#include <span>

#include "App/Config/Gen/Records.h"

namespace cfg::Rules {

// The price of the n-th paid purchase (counted from 1) along ascending steps;
// past the last step the last price holds. Null only when there is no step.
const item::Simple* PriceOfPurchase(std::span<const GradientCostItem> steps, std::int32_t n);

struct Rebate {
    std::int64_t Sticks = 0;
    std::int64_t TreasureTokens = 0;
};
// `rechargedYuan` within the activity's period.
Rebate RechargeRebate(const VerticalDefine& v, std::int64_t rechargedYuan);

// Both times are seconds on the same local clock (whichever offset the
// caller's clock applies), so that days and clock times agree.
bool MerchantRefreshDue(std::span<const RefreshTimeItem> times, std::int64_t lastRefreshLocal,
                        std::int64_t nowLocal);

struct EnhanceProgress {
    bool Maxed = false;
    std::int32_t QualityStep = 0;  // L / Q: how many qualities the level has passed
    double Fraction = 0;           // (L mod Q) / Q
    double Percent() const { return Fraction * 100.0; }
    // The main attribute between the base values of this and the next quality.
    double Value(double base, double nextBase) const { return base + (nextBase - base) * Fraction; }
};
EnhanceProgress EquipEnhance(std::int32_t qualityCount, std::int32_t level);

}  // namespace cfg::Rules

#include "App/Config/Rules/BaseRules.h"

#include <algorithm>
#include <string>

#include "Vell/Core/Log.h"

namespace cfg::Rules {

const item::Simple* PriceOfPurchase(std::span<const GradientCostItem> steps, std::int32_t n) {
    if (steps.empty()) {
        Vell::Log::Error("price steps: the list is empty, no price");
        return nullptr;
    }
    for (const GradientCostItem& s : steps)
        if (s.Gradient >= n) return &s.Cost;
    return &steps.back().Cost;
}

Rebate RechargeRebate(const VerticalDefine& v, std::int64_t rechargedYuan) {
    const std::int64_t t = rechargedYuan;
    const std::int64_t m = v.RechargeRebatesMaxCount;
    const std::int64_t capped = std::min(t, m);
    Rebate r;
    r.Sticks = capped * v.RechargeRebatesStickRatio;
    if (t > m) r.Sticks += (t - m) * v.RechargeRebatesOverflowStickRatio;
    if (v.RechargeRebatesTreasureTokenRatio != 0)
        r.TreasureTokens = capped / v.RechargeRebatesTreasureTokenRatio;
    return r;
}

namespace {
constexpr std::int64_t kDay = 86400;
std::int64_t DayOf(std::int64_t t) {
    return t >= 0 ? t / kDay : -((-t + kDay - 1) / kDay);
}
}  // namespace

bool MerchantRefreshDue(std::span<const RefreshTimeItem> times, std::int64_t lastRefreshLocal,
                        std::int64_t nowLocal) {
    const std::int64_t today = DayOf(nowLocal);
    if (DayOf(lastRefreshLocal) < today) return true;
    const std::int64_t midnight = today * kDay;
    for (const RefreshTimeItem& e : times) {
        const std::int64_t at =
            midnight + std::int64_t{e.Hour} * 3600 + std::int64_t{e.Minute} * 60 + e.Second;
        if (at <= nowLocal && at > lastRefreshLocal) return true;
    }
    return false;
}

EnhanceProgress EquipEnhance(std::int32_t qualityCount, std::int32_t level) {
    EnhanceProgress p;
    if (qualityCount <= 0) {
        // Nothing sensible to divide by: no further enhancement rather than a crash.
        Vell::Log::Error("equipment enhancement: EquipEnhanceQualityCount " + std::to_string(qualityCount) +
                         " is not positive");
        p.Maxed = true;
        return p;
    }
    const std::int32_t l = std::max(level, 0);
    if (static_cast<std::int64_t>(l) >= 4 * static_cast<std::int64_t>(qualityCount)) {
        p.Maxed = true;
        p.QualityStep = 4;
        return p;
    }
    p.QualityStep = l / qualityCount;
    p.Fraction = static_cast<double>(l % qualityCount) / qualityCount;
    return p;
}

}  // namespace cfg::Rules

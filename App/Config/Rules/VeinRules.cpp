/*
 * Derives the numbers and texts shown for veins, realms, region levels and gifts, and tests
 * whether a realm may be promoted. The functions share no state and work on the rows and player
 * values passed in. QualityOdds uses MaxPubicRegionLevel to tell whether a next level exists, and
 * the weights and sum it returns have the form QualityRateText takes. Rounding and number text go
 * through the Vell::Lang helpers, so ties follow the mode named in each call.
 */
#include "App/Config/Rules/VeinRules.h"

#include "App/Config/Rules/PriceRules.h"

#include <algorithm>

#include "Vell/Lang/MathRound.h"
#include "Vell/Lang/NumberFormat.h"

namespace cfg::Rules {

DaysHoursMinutes UpgradeDuration(std::int64_t seconds) {
    // Keeps the low 32 bits and reads them as signed: 4294967356 becomes 60, shown as one minute,
    // and 4294967295 becomes -1.
    const auto s = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(seconds)));
    // Integer division and remainder truncate towards zero, so 90061 gives 1, 1, 1 and -90000
    // gives -1, -1, 0.
    return {s / 86400, s / 3600 % 24, s / 60 % 60};
}

DaysHoursMinutes RemainingDuration(double seconds) {
    // Whole seconds; a far end is held where the day count still fits.
    constexpr double kMax = 2147483647.0 * 86400.0;
    // The cap is applied before the cast, since converting a double too large for the integer type
    // is undefined. NaN fails the comparison and gives 0.
    const std::int64_t s = seconds > 0 ? static_cast<std::int64_t>(std::min(seconds, kMax)) : 0;
    return {static_cast<std::int32_t>(s / 86400), static_cast<std::int32_t>(s / 3600 % 24),
            static_cast<std::int32_t>(s / 60 % 60)};
}

std::string VeinAttrText(bool isMainAttr, std::int64_t value) {
    if (isMainAttr) return "+" + std::to_string(value);
    return "+" + Vell::Lang::NumberFormat::ToString(static_cast<double>(value) / 100.0) + "%";
}

std::string RealmBonusText(std::int64_t value) {
    // The single-precision result is what gets rounded, so dividing in double could tip a value
    // near a half the other way. 12.25 is exact in both, a true tie that goes to 12.2.
    const float hundredth = static_cast<float>(value) / 100.0f;
    const double v =
        Vell::Lang::Math::Round(static_cast<double>(hundredth), 1, Vell::Lang::MidpointRounding::ToEven);
    return "+" + Vell::Lang::NumberFormat::ToString(v) + "%";
}

std::int32_t MaxPubicRegionLevel(const PubicRegionLevel& table) {
    return table.DataList().empty() ? 0 : table.DataList().back()->Level;
}

std::int32_t MaxVeinRealm(const VeinRealm& table) {
    return table.DataList().empty() ? 0 : table.DataList().back()->Level;
}

std::pair<std::string, std::string> VeinNameColours(const VeinQualityTypeCfg& quality) {
    const auto& c = quality.ColorStr;
    if (c.empty()) return {};
    // A single colour is returned twice, which makes both ends of the gradient equal.
    return {c[0], c.size() >= 2 ? c[1] : c[0]};
}

std::string QualityRateText(std::int64_t weight, std::int64_t total) {
    // Keeps 0 / 0 from producing NaN. Otherwise 1 of 3 shows "33.33%" and 1 of 8 shows "12.5%", as
    // the format drops trailing zeros.
    if (total == 0) return "0%";
    const double v = Vell::Lang::Math::Round(static_cast<double>(weight) / static_cast<double>(total) * 100.0,
                                             2, Vell::Lang::MidpointRounding::ToEven);
    return Vell::Lang::NumberFormat::Format(v, "0.##") + "%";
}

std::vector<QualityWeights> QualityOdds(const PubicRegionLevel& table, std::int32_t level) {
    std::vector<QualityWeights> out;
    const PubicRegionLevelCfg* cur = table.GetOrDefault(level);
    if (cur == nullptr) return out;
    const PubicRegionLevelCfg* next =
        level < MaxPubicRegionLevel(table) ? table.GetOrDefault(level + 1) : cur;
    // A gap in the level numbers is treated like the top level: the current weights stand in for
    // the next ones.
    if (next == nullptr) next = cur;
    // Only the current list is summed, and fully, before the loop below copies the sum into each
    // entry. Weights 70, 30 followed by a next list of 60 give 70, 60, 100 and 30, 0, 100.
    std::int64_t sum = 0;
    for (const std::int32_t w : cur->VeinQualityWeightList) sum += w;
    const auto& nextList = next->VeinQualityWeightList;
    for (std::size_t i = 0; i < cur->VeinQualityWeightList.size(); ++i)
        out.push_back({static_cast<VeinTypeQuality>(i), cur->VeinQualityWeightList[i],
                       i < nextList.size() ? nextList[i] : 0, sum});
    return out;
}

std::string VeinGiftPriceText(const VeinEveryDayGiftCfg& gift, std::int32_t boughtToday,
                              const VeinGiftReward& rewards, const Mall::Product& products) {
    // Tested before IsFree, so a free gift already taken today shows as bought rather than free.
    if (boughtToday >= 1) return "已购买";
    if (gift.IsFree) return "免费";
    // The price is two lookups away: the package id finds the reward row, whose ProductId finds
    // the product. A miss at either step ends in the empty text.
    const VeinGiftRewardCfg* reward = rewards.GetOrDefault(gift.PackageId);
    const Mall::ProductCfg* product = reward ? products.GetOrDefault(reward->ProductId) : nullptr;
    if (product == nullptr) return "";
    // Exact cents (650 "6.5元"): whole yuan would show less than is charged.
    return PriceText(*product) + "元";
}

float VeinExpFill(std::int64_t exp, const VeinLevelCfg* level) {
    if (level == nullptr || level->NeedExpValue <= 0) return 0.0f;
    // Not capped at 1: 300 experience for a need of 200 gives 1.5.
    return static_cast<float>(exp) / static_cast<float>(level->NeedExpValue);
}

bool RealmPromotable(const VeinRealmCfg& realm, std::int32_t veinLevel, std::int32_t elitePassed) {
    // Both bounds are inclusive, and both must hold.
    return veinLevel >= realm.Condition1 && elitePassed >= realm.Condition3;
}

std::string PunchRateLabel(const VeinPunchHoleRate& table, const VeinPunchHoleRateCfg& row) {
    // Compares addresses, not contents, so the row must be the table's own record; a copy of the
    // first row would get the long label.
    if (!table.DataList().empty() && table.DataList().front() == &row) return std::to_string(row.Rate);
    return std::to_string(row.Rate) + "(经脉等级" + std::to_string(row.UnlockVeinLevel) + "级解锁)";
}

}  // namespace cfg::Rules

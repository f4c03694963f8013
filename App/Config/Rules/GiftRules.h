#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"

namespace cfg::Rules {

// Push gifts. An offer is on sale from its activation (Unix seconds) for
// Duration seconds.
inline std::int64_t PushGiftEnd(const PushGiftCfg& gift, std::int64_t activatedAt) {
    return activatedAt + gift.Duration;
}
// Whether the offer of a gift id is active (activated, not bought, not
// ended); supplied by the push-gift model.
using GiftActive = std::function<bool(std::int32_t giftId)>;
// The short item ids worth a server check: those a PushGiftProp row names
// whose offer is not active (the last such row in file order decides).
std::vector<std::int32_t> PushGiftItemsToCheck(const PushGift& table, std::span<const std::int32_t> itemIds,
                                               const GiftActive& active);
// The login check is sent when some PushGiftDaily row, in file order, has no
// active offer: that row, or null.
const PushGiftCfg* PushGiftDailyToCheck(const PushGift& table, const GiftActive& active);

// Everyday gift: the first row is the day's bundle.
const EverydayGiftCfg* EverydayBundle(const EverydayGift& table);
bool BundleFullyBought(const EverydayGiftCfg& bundle, std::span<const std::int32_t> bought);
inline bool CanBuyWholeBundle(std::span<const std::int32_t> bought) {
    return bought.empty();
}
bool CanBuyChild(const EverydayGiftCfg& bundle, std::int32_t childId, std::span<const std::int32_t> bought);
// The children set up on the screen: those before the first whose product
// is missing.
std::vector<const EverydayGiftContent*> ShownChildren(const EverydayGiftCfg& bundle);
// "已购买" or "￥{0}" with the exact price; "" without a product.
std::string ChildPriceText(const EverydayGiftContent& child, std::span<const std::int32_t> bought);

// Growth cards: a card's steps sorted by PassChapter, stable; the position
// is the step index of the server's states.
std::vector<const GrowthRewardCfg*> GrowthTrack(const GrowthReward& table, std::int32_t cardId);
struct GrowthStepClaims {
    std::function<bool(std::int32_t index)> FreeClaimed;
    std::function<bool(std::int32_t index)> PaidClaimed;
};
bool GrowthCardClaimable(std::span<const GrowthRewardCfg* const> track, std::int32_t passHighest, bool bought,
                         const GrowthStepClaims& claims);

// A local calendar time, compared field by field.
struct LocalTime {
    std::int32_t Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};
LocalTime ToLocalTime(const ActivityOpenType::WorldDay& day);
int CompareLocal(const LocalTime& a, const LocalTime& b);
// The rebate window includes both ends.
bool RebateWindowHolds(const RechargeRebatesCfg& row, const LocalTime& t);
// "{0}.{1}.{2}一{3}.{4}.{5}".
std::string RebateWindowText(const RechargeRebatesCfg& row);
// The window's bounds as Unix seconds of the device's local calendar; none for a date it cannot hold.
using RebateWindow = std::pair<std::int64_t, std::int64_t>;
std::optional<RebateWindow> RebateWindowSeconds(const RechargeRebatesCfg& row);
// The yuan paid inside the window, both ends included, each payment as recorded; the sum is pinned
// to the int32 range the rebate is computed in rather than wrapping.
template <class Payments, class Yuan, class When>
std::int32_t RechargedWithin(const RebateWindow& window, const Payments& payments, Yuan yuan, When when) {
    // Each term is an int32, so the 64-bit sum cannot overflow on any list that fits in memory.
    std::int64_t sum = 0;
    for (const auto& p : payments) {
        const std::int64_t t = when(p);
        if (window.first <= t && t <= window.second) sum += static_cast<std::int64_t>(yuan(p));
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The reward items a first-recharge or questionnaire grid shows: those whose
// item exists.
std::vector<const item::Simple*> ShownGiftItems(std::span<const item::Simple> items);
// The store-rating row: the first in file order of the activity.
const Activitys::IosScoreRewardCfg* StoreRatingRow(const Activitys::IosScoreReward& table,
                                                   std::int32_t activityId);

// The first-recharge gift is offered while the server's function list holds
// ChargeGiftFunc.
inline bool FirstRechargeOffered(std::span<const FunctionType> functions) {
    for (const FunctionType f : functions)
        if (f == FunctionType::ChargeGiftFunc) return true;
    return false;
}
// The paid tiers of a battle pass are its first two rows by position; null
// past them.
template <class Table>
const typename Table::Record* PassTier(const Table& table, std::size_t index) {
    return index < 2 && index < table.DataList().size() ? table.DataList()[index] : nullptr;
}

}  // namespace cfg::Rules

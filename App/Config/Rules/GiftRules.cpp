/*
 * Decides which gifts, bundles and growth rewards can be offered, bought or claimed, and formats
 * their prices and time windows. Tables supply the rows, while bought ids, active gifts and
 * claimed steps come from the caller as lists or callbacks. Growth rewards take two steps:
 * GrowthTrack builds the ordered list, and GrowthCardClaimable uses positions in it as step
 * indexes. Rebate windows are either compared field by field as local time or converted to Unix
 * seconds.
 */
#include "App/Config/Rules/GiftRules.h"

#include <algorithm>
#include <ctime>
#include <tuple>

#include "App/Config/Rules/PriceRules.h"

namespace cfg::Rules {

namespace {

bool Holds(std::span<const std::int32_t> ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// The inner loop does not stop at a match, so the last row for an item decides. If rows 3 and 7
// both name the item and 7 is active, the item is left out even when 3 is not active. An item
// listed twice can be returned twice.
std::vector<std::int32_t> PushGiftItemsToCheck(const PushGift& table, std::span<const std::int32_t> itemIds,
                                               const GiftActive& active) {
    std::vector<std::int32_t> out;
    for (const std::int32_t item : itemIds) {
        const PushGiftCfg* decides = nullptr;
        for (const PushGiftCfg* g : table.DataList())
            if (const auto* p = dynamic_cast<const PushGiftProp*>(g->PushType.get()); p && p->ItemId == item)
                decides = g;
        if (decides != nullptr && !active(decides->Id)) out.push_back(item);
    }
    return out;
}

// Here an active row is passed over and the next daily row gets its turn, unlike the item check
// above, where one row decides.
const PushGiftCfg* PushGiftDailyToCheck(const PushGift& table, const GiftActive& active) {
    for (const PushGiftCfg* g : table.DataList())
        if (dynamic_cast<const PushGiftDaily*>(g->PushType.get()) && !active(g->Id)) return g;
    return nullptr;
}

const EverydayGiftCfg* EverydayBundle(const EverydayGift& table) {
    return table.DataList().empty() ? nullptr : table.DataList().front();
}

// Either the bundle's own id or the ids of all its children count as a full purchase. A bundle
// without children therefore counts as fully bought.
bool BundleFullyBought(const EverydayGiftCfg& bundle, std::span<const std::int32_t> bought) {
    if (Holds(bought, bundle.Id)) return true;
    return std::all_of(bundle.ChildGiftContent.begin(), bundle.ChildGiftContent.end(),
                       [&](const EverydayGiftContent& c) { return Holds(bought, c.ChildId); });
}

// The index lookup refuses ids that do not belong to this bundle.
bool CanBuyChild(const EverydayGiftCfg& bundle, std::int32_t childId, std::span<const std::int32_t> bought) {
    return !Holds(bought, childId) && bundle.ChildGiftContent_Index.Find(childId) != nullptr;
}

std::vector<const EverydayGiftContent*> ShownChildren(const EverydayGiftCfg& bundle) {
    std::vector<const EverydayGiftContent*> out;
    for (const EverydayGiftContent& c : bundle.ChildGiftContent) {
        // The first child without a product ends the list, so children after it stay hidden even
        // if they have one.
        if (c.ProductId_Ref == nullptr) break;
        out.push_back(&c);
    }
    return out;
}

// The purchase is tested first, so a bought child reads as bought even when its product is
// missing.
std::string ChildPriceText(const EverydayGiftContent& child, std::span<const std::int32_t> bought) {
    if (Holds(bought, child.ChildId)) return "已购买";
    if (child.ProductId_Ref == nullptr) return "";
    return "￥" + PriceText(*child.ProductId_Ref);
}

std::vector<const GrowthRewardCfg*> GrowthTrack(const GrowthReward& table, std::int32_t cardId) {
    std::vector<const GrowthRewardCfg*> out;
    for (const GrowthRewardCfg* r : table.DataList())
        if (r->CardId == cardId) out.push_back(r);
    // The stable sort keeps file order for rows with the same PassChapter. That matters because a
    // row's position in the result is its step index for claims.
    std::stable_sort(out.begin(), out.end(), [](const GrowthRewardCfg* a, const GrowthRewardCfg* b) {
        return a->PassChapter < b->PassChapter;
    });
    return out;
}

// The track must be the one GrowthTrack returns for the card, since the claim callbacks receive
// positions in it. With chapters 5, 10 and 20 and a highest pass of 12, steps 0 and 1 are
// examined. The paid claim matters only once the card is bought.
bool GrowthCardClaimable(std::span<const GrowthRewardCfg* const> track, std::int32_t passHighest, bool bought,
                         const GrowthStepClaims& claims) {
    for (std::size_t i = 0; i < track.size(); ++i) {
        if (passHighest < track[i]->PassChapter) continue;
        const auto index = static_cast<std::int32_t>(i);
        if (!claims.FreeClaimed(index) || (bought && !claims.PaidClaimed(index))) return true;
    }
    return false;
}

LocalTime ToLocalTime(const ActivityOpenType::WorldDay& d) {
    return {d.Year, d.Month, d.Day, d.Hour, d.Minute, d.Second};
}

// The tuples compare from year down to second, so a later field counts only when the earlier ones
// are equal: 2024-12-31 comes before 2025-1-1.
int CompareLocal(const LocalTime& a, const LocalTime& b) {
    const auto ta = std::tie(a.Year, a.Month, a.Day, a.Hour, a.Minute, a.Second);
    const auto tb = std::tie(b.Year, b.Month, b.Day, b.Hour, b.Minute, b.Second);
    return ta < tb ? -1 : tb < ta ? 1 : 0;
}

// Both ends are inclusive, so the window still holds during the exact second of EndTime.
bool RebateWindowHolds(const RechargeRebatesCfg& row, const LocalTime& t) {
    return CompareLocal(ToLocalTime(row.StartTime), t) <= 0 && CompareLocal(t, ToLocalTime(row.EndTime)) <= 0;
}

std::string RebateWindowText(const RechargeRebatesCfg& row) {
    const auto& s = row.StartTime;
    const auto& e = row.EndTime;
    return std::to_string(s.Year) + "." + std::to_string(s.Month) + "." + std::to_string(s.Day) + "一" +
           std::to_string(e.Year) + "." + std::to_string(e.Month) + "." + std::to_string(e.Day);
}

namespace {
// Reads the date in the time zone of the running process, so the same row can give different
// seconds on differently set machines. A day such as February 30 passes the range check and mktime
// carries it into March.
std::optional<std::int64_t> LocalToUnix(const ActivityOpenType::WorldDay& d) {
    if (d.Year < 1970 || d.Year > 9999 || d.Month < 1 || d.Month > 12 || d.Day < 1 || d.Day > 31)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = d.Year - 1900;
    tm.tm_mon = d.Month - 1;
    tm.tm_mday = d.Day;
    tm.tm_hour = d.Hour;
    tm.tm_min = d.Minute;
    tm.tm_sec = d.Second;
    // A negative value lets mktime work out whether daylight saving applies on that date; a fixed
    // 0 could shift summer times by an hour.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}
}  // namespace

// Both ends must convert; one date out of range discards the whole window.
std::optional<RebateWindow> RebateWindowSeconds(const RechargeRebatesCfg& row) {
    const auto start = LocalToUnix(row.StartTime);
    const auto end = LocalToUnix(row.EndTime);
    if (!start || !end) return std::nullopt;
    return RebateWindow{*start, *end};
}

// Items without a resolved reference are skipped and the rest keep their order. The pointers lead
// into the caller's span, which must outlive the result.
std::vector<const item::Simple*> ShownGiftItems(std::span<const item::Simple> items) {
    std::vector<const item::Simple*> out;
    for (const item::Simple& s : items)
        if (s.Id_Ref != nullptr) out.push_back(&s);
    return out;
}

const Activitys::IosScoreRewardCfg* StoreRatingRow(const Activitys::IosScoreReward& table,
                                                   std::int32_t activityId) {
    for (const auto* r : table.DataList())
        if (r->ActivityId == activityId) return r;
    return nullptr;
}

}  // namespace cfg::Rules

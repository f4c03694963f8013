#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "App/Runtime/Common/Queries/PushGiftQueries.h"
#include "Vell/Async/Task.h"

// The merchant's and the black market's press on a good and on the refresh button, apart from their
// screens: what is refused with which toast, what is sent, and the college-badge offer that follows the
// pushed-gift check.
namespace App::Runtime::Commerce {

inline constexpr std::int32_t kCollegeBadgeItemId = 100003;
inline constexpr std::int32_t kEquipItemType = 6;

// What a press on a good depends on, read when pressed.
struct StallGood {
    bool SoldOut = false;
    // The good is (or its pool starts with) equipment while the equipment bag is full.
    bool BagFull = false;
    bool Affordable = false;
    std::int32_t CostItemId = 0;
    std::string CostItemName;
};

// What a press can do; the screens bind them to the shop and the push-gift feature.
struct StallActions {
    std::function<void(const std::string&)> Toast;
    std::function<void()> Send;
    std::function<void()> GoToResTab;
    // Null while no push-gift feature is registered: the check completes at once with nothing to pop up.
    Common::IPushGiftPopups* PushGifts = nullptr;
    std::function<std::int32_t()> BadgeAdsLeft;
    std::function<void()> OfferBadgeAd;
};

// Merchant goods: the toast of a missing currency comes after the pushed-gift check.
Vell::Task<void> XingShangExchange(StallGood good, StallActions act);
// Black-market goods: the toast comes first, and only badges are offered.
Vell::Task<void> HeiShiExchange(StallGood good, StallActions act);
// The merchant's manual refresh.
Vell::Task<void> XingShangRefresh(std::int32_t refreshesLeft, bool affordable, std::string costItemName,
                                  StallActions act);

}  // namespace App::Runtime::Commerce

#include "App/Runtime/Commerce/Views/ShopStallFlow.h"

#include <utility>
#include <vector>

namespace App::Runtime::Commerce {
namespace {

void Say(const StallActions& act, const std::string& text) {
    if (act.Toast) act.Toast(text);
}

// After the badge check: the offer waits for the popups, else it comes at once while ads are left today.
Vell::Task<void> CheckThenOfferBadges(StallActions act) {
    if (act.PushGifts) {
        // Started outside the await: no temporary lives in the await's operand.
        Vell::Task<void> check =
            act.PushGifts->PushGiftCheckProp(std::vector<std::int32_t>{kCollegeBadgeItemId});
        co_await check;
        if (act.PushGifts->HasPopupGifts()) {
            act.PushGifts->AddPopupCallBack(act.OfferBadgeAd);
            co_return;
        }
    }
    if (act.BadgeAdsLeft && act.BadgeAdsLeft() > 0 && act.OfferBadgeAd) act.OfferBadgeAd();
}

// Shared refusals before a good's currency is looked at; true when the press ends here.
bool Refused(const StallGood& good, const StallActions& act) {
    if (good.SoldOut) {
        Say(act, "已售罄！");
        return true;
    }
    if (good.BagFull) {
        Say(act, "装备背包已满请清理后再试!");
        return true;
    }
    return false;
}

}  // namespace

Vell::Task<void> XingShangExchange(StallGood good, StallActions act) {
    if (Refused(good, act)) co_return;
    if (good.Affordable) {
        if (act.Send) act.Send();
        co_return;
    }
    if (good.CostItemId != kCollegeBadgeItemId) {
        if (act.GoToResTab) act.GoToResTab();
    } else {
        Vell::Task<void> offer = CheckThenOfferBadges(act);
        co_await offer;
    }
    Say(act, good.CostItemName + "不足！");
}

Vell::Task<void> HeiShiExchange(StallGood good, StallActions act) {
    if (Refused(good, act)) co_return;
    if (good.Affordable) {
        if (act.Send) act.Send();
        co_return;
    }
    Say(act, good.CostItemName + "不足！");
    Vell::Task<void> offer = CheckThenOfferBadges(act);
    co_await offer;
}

Vell::Task<void> XingShangRefresh(std::int32_t refreshesLeft, bool affordable, std::string costItemName,
                                  StallActions act) {
    if (refreshesLeft < 1) {
        Say(act, "今日刷新次数已用完！");
        co_return;
    }
    if (affordable) {
        if (act.Send) act.Send();
        co_return;
    }
    Say(act, costItemName + "不足！");
    Vell::Task<void> offer = CheckThenOfferBadges(act);
    co_await offer;
}

}  // namespace App::Runtime::Commerce

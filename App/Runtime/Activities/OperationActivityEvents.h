#pragma once
#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/RedDotEvents.h"

// What the operation activities tell their screens. The red-dot events live
// with the red-dot service, which every feature's dots share.
namespace App::Runtime::Activities {

using Common::AccruedRechageRewardRedEvent;
using Common::CuriosaRewardRedDotEvent;
using Common::FreeSingleLotteryNumRedDotEvent;
using Common::RechargeDayRedDotEvent;
using Common::RefreshVitalityStateEvent;
using Common::SignLuckyAccruedRechargeTaskRedDotEvent;
using Common::SignLuckyActivityTaskRedDotEvent;
using Common::SignLuckyCostStickTaskRedDotEvent;
using Common::SignLuckyWelfareRedDotEvent;
using Common::UseStickTenLotteryNumRedDotEvent;

// A draw refused for its cost; ItemCfg is the missing item's row.
struct WishBoxFaildLotteryEvent {
    const cfg::Items::ItemCfg* ItemCfg = nullptr;
};
struct WishBoxSuccessLotteryEvent {};
struct ExchangeWishItemEvent {};
struct SuccessReceiveAccruedRechargeEvent {};
struct AccruedRechargeNumChangeEvent {};
struct UpdateNewDayDataEvent {};
struct ReceiveCuriosaRewardEvent {};
struct ExchangeCuriosaEvent {};
struct OperationActivityResultEvent {
    bool IsOpen = false;
};
struct ReceiveRechargeDayRewardEvent {};
struct SignLuckyDrawCardEvent {};
struct SignLuckyAccruedLuckyDrawEvent {};
struct UpdateLuckyDrawTaskDataEvent {};
struct ReceivedSignLuckyAccruedRechargeRewardEvent {};
struct UpdateSignLuckyCostStickEvent {};
struct ReceivedSignLuckyCostStickRewardEvent {};
struct UpdateDayWelfareInfoDataEvent {};

}  // namespace App::Runtime::Activities

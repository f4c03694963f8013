#pragma once
#include <memory>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/StaticHelper.h"

// What the shop system and the shop model tell the shop screens, the gacha
// screen and the red dots. The red-dot ones are the shared events the red-dot
// service already listens to.
namespace App::Runtime::Commerce {

struct SuccessSingleLotteryEvent {};

// A ten or hundred draw came back.
struct SuccessMultipleLotteryEvent {
    // Kept alive with its reply envelope; null when the reply had none.
    std::shared_ptr<const ::Server::CommonReward> Reward;
    // The pool the draw was paid from: the current privilege level's.
    const cfg::Shop::CardPoolCfg* CardPoolCfg = nullptr;
};

// A single draw was refused for lack of its cost item.
struct FaildLotteryEvent {
    // Null when the item table does not know the cost's item.
    const cfg::Items::ItemCfg* ItemCfg = nullptr;
};

struct SuccessWatchResAdEvent {};
struct SuccessBuyResEvent {};
using ShopBoxFreeNumChangeEvent = Common::ShopBoxFreeNumChangeEvent;
struct WatchEnergyAdNumChangeEvent {};
struct WatchStickAdNumChangeEvent {};
struct WatchGoldAdNumChangeEvent {};
using SuccessWatchAdEvent = Common::SuccessWatchAdEvent;
struct LotteryTypeChangeEvent {};

struct ChangeShopTagEvent {
    cfg::ShopTagType TagType = cfg::ShopTagType::ChouKa;
};

struct SuccessExChangeXingShangResEvent {};
struct SuccessRefreshXingShangResEvent {};
struct SuccessExchangeHeiShiResEvent {};
struct ShopDataUpdateEvent {};
using ShopXingShangRedDotStatusChangeEvent = Common::ShopXingShangRedDotStatusChangeEvent;
struct BuyEnergyEvent {};
using TodayNotEnterEnergyEvent = Common::TodayNotEnterEnergyEvent;
struct ExitShopEvent {};

// Switches the shop frame to a tab.
struct ShopTagChangeEvent {
    cfg::ShopTagType TagType = cfg::ShopTagType::ChouKa;
};

}  // namespace App::Runtime::Commerce

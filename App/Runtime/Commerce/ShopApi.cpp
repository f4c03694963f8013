/*
 * Turns each shop action into one request message and posts it to its own endpoint through Send.
 * The methods keep no state and check no arguments, so limits, costs and ids have to be dealt with
 * by the caller or the server. The reply callback is moved into Send, which leaves the caller's
 * parameter spent, and results come back through that callback, not as return values.
 */
#include "App/Runtime/Commerce/ShopApi.h"

#include <utility>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Endpoints.h"

namespace App::Runtime::Commerce {

using Oru::App::ReplyCallback;
namespace E = Oru::Endpoints;

void ShopApi::GetShopData(ReplyCallback callBack) {
    Send(E::kGetShopData, ::Client::GetShopDataRequest(), std::move(callBack));
}

// The pool and the batch kind are always set, so the equipment pool goes out as an explicit 0.
void ShopApi::SingleLottery(cfg::CardPoolType type, ReplyCallback callBack) {
    ::Client::ShopSingleLotteryRequest req;
    req.set_cardpooltype(static_cast<std::int32_t>(type));
    Send(E::kShopSingleLottery, req, std::move(callBack));
}

// Differs from the single draw in carrying two values: the pool to draw from and the kind of
// batch. Both config enums are sent as their plain numbers, so renumbering either enum changes
// what is sent.
void ShopApi::MultipleLottery(cfg::CardPoolType poolType, cfg::LotteryType lotteryType,
                              ReplyCallback callBack) {
    ::Client::ShopMultipleLotteryRequest req;
    req.set_cardpooltype(static_cast<std::int32_t>(poolType));
    req.set_lotterytype(static_cast<std::int32_t>(lotteryType));
    Send(E::kShopMultipleLottery, req, std::move(callBack));
}

void ShopApi::WatchResAd(::App::ShopWatchAdType type, ReplyCallback callBack) {
    ::Client::ShopWatchAdRequest req;
    req.set_watchadtype(type);
    Send(E::kShopWatchResAd, req, std::move(callBack));
}

// Both ids are plain integers, so swapping them at a call site still compiles; the parent comes
// first.
void ShopApi::ExchangXingShangRes(std::int32_t parentId, std::int32_t id, ReplyCallback callBack) {
    ::Client::ExchangeXingShangResRequest req;
    req.set_parentid(parentId);
    req.set_id(id);
    Send(E::kExchangXingShangRes, req, std::move(callBack));
}

void ShopApi::RefreshXingShangRes(bool isManualRefresh, ReplyCallback callBack) {
    ::Client::RefreshXingShangResRequest req;
    req.set_ismanualrefresh(isManualRefresh);
    Send(E::kRefreshXingShangRes, req, std::move(callBack));
}

void ShopApi::EnterNewDay(ReplyCallback callBack) {
    Send(E::kShopEnterNewDay, ::Client::ShopEnterNewDayRequest(), std::move(callBack));
}

void ShopApi::ExchangHeiRes(std::int32_t id, ReplyCallback callBack) {
    ::Client::ExchangeHeiShiResRequest req;
    req.set_id(id);
    Send(E::kExchangeHeiShiRes, req, std::move(callBack));
}

void ShopApi::EnterXingShang(ReplyCallback callBack) {
    Send(E::kEnterXingShang, ::Client::WatchAdRequest(), std::move(callBack));
}

void ShopApi::BuyEnergy(ReplyCallback callBack) {
    Send(E::kBuyEnergy, ::Client::BuyEnergyRequest(), std::move(callBack));
}

void ShopApi::EnterBuyEnergy(ReplyCallback callBack) {
    Send(E::kEnterBuyEnergy, ::Client::EnterBuyEnergyRequest(), std::move(callBack));
}

// Takes no callback and hands Send an empty one, so the caller learns nothing about the outcome
// here.
void ShopApi::PurchaseByVell(const std::string& packageId) {
    ::Client::PurchaseByVell req;
    req.set_packageid(packageId);
    Send(E::kPurchaseByVell, req, {});
}

}  // namespace App::Runtime::Commerce

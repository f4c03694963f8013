#pragma once
#include <string>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"
#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Commerce {

// The shop's requests on "api/v1/shop". Every reply goes to the callback of
// its request; a test's sender takes the requests in Send.
class ShopApi : public Oru::App::ApiBase {
public:
    static constexpr const char* kPath = "api/v1/shop";

    virtual ~ShopApi() = default;
    void GetShopData(Oru::App::ReplyCallback callBack);
    void SingleLottery(cfg::CardPoolType type, Oru::App::ReplyCallback callBack);
    void MultipleLottery(cfg::CardPoolType poolType, cfg::LotteryType lotteryType,
                         Oru::App::ReplyCallback callBack);
    void WatchResAd(::App::ShopWatchAdType type, Oru::App::ReplyCallback callBack);
    void ExchangXingShangRes(std::int32_t parentId, std::int32_t id, Oru::App::ReplyCallback callBack);
    void RefreshXingShangRes(bool isManualRefresh, Oru::App::ReplyCallback callBack);
    void EnterNewDay(Oru::App::ReplyCallback callBack);
    void ExchangHeiRes(std::int32_t id, Oru::App::ReplyCallback callBack);
    // The server takes the merchant visit as an empty advert request.
    void EnterXingShang(Oru::App::ReplyCallback callBack);
    void BuyEnergy(Oru::App::ReplyCallback callBack);
    void EnterBuyEnergy(Oru::App::ReplyCallback callBack);
    // Nothing reads its reply.
    void PurchaseByVell(const std::string& packageId);
};

}  // namespace App::Runtime::Commerce

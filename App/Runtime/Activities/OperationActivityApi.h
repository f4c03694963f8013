/*
 * Declares the calls that send operation activity requests, with outcomes reported through the
 * Callback passed to each call instead of a return value. Sending itself comes from the ApiBase
 * parent.
 */
#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"
#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Activities {

// The operation activities' requests: one per operation, no state, no checks.
class OperationActivityApi : public Oru::App::ApiBase {
public:
    using Callback = Oru::App::ReplyCallback;

    void OperationActivityResult(std::int32_t activityID, Callback callback);
    void SingleLottery(Callback callback);
    // Takes the config enum rather than a number, so the conversion to the wire value stays in one
    // place, inside the method.
    void MultipleLottery(cfg::LotteryType lotteryType, Callback callback);
    void SelectWishItem(std::int32_t id, Callback callback);
    void ReceiveVitality(std::int32_t vitalityType, Callback callback);
    void ReceiveAccruedRechargeReward(std::int32_t id, Callback callback);
    void UpdateOperationActivityNewDay(Callback callback);
    void ReceiveCuriosaReward(Callback callback);
    void ExchangeCuriosa(std::int32_t cid, Callback callback);
    void ReceiveRechargeDayReward(std::int32_t cid, Callback callback);
    // True asks for a single draw; the same call with false covers the other kind.
    void SignLuckyDrawCard(bool isSingleDraw, Callback callback);
    void SignLuckyAccruedLuckyDraw(std::int32_t rewardIndxe, Callback callback);
    void ReceivedActivityTaskReward(std::int32_t taskid, Callback callback);
    void ReceivedSignLuckyAccruedRechargeReward(std::int32_t rewardid, Callback callback);
    void ReceivedSignLuckyCostStickReward(std::int32_t rewardid, Callback callback);
    void BuySignLuckyWelfare(std::int32_t welfareid, Callback callback);
};

}  // namespace App::Runtime::Activities

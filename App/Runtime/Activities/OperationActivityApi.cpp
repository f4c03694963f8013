/*
 * Turns each call into one protobuf request and hands it to Send with the operation's endpoint
 * constant and the caller's callback. Arguments are copied into the request as they come, so
 * limits, costs and eligibility have to be settled before calling. Nothing is remembered between
 * calls: calling twice sends two requests.
 */
#include "App/Runtime/Activities/OperationActivityApi.h"

#include <utility>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/OperationActivityEndpoints.h"

namespace App::Runtime::Activities {

namespace E = Oru::Endpoints;

void OperationActivityApi::OperationActivityResult(std::int32_t activityID, Callback callback) {
    ::Client::OperationActivityResultRequest req;
    req.set_operationactivityid(activityID);
    // The callback was taken by value and is moved from here, so nothing after Send may use it.
    // The other methods follow the same order.
    Send(E::kOperationActivityResult, req, std::move(callback));
}

void OperationActivityApi::SingleLottery(Callback callback) {
    // The request has no fields to fill, so a temporary default message is enough and the endpoint
    // alone says what is wanted.
    Send(E::kWishBoxSingleLottery, ::Client::WishBoxSingleLotteryRequest(), std::move(callback));
}

void OperationActivityApi::MultipleLottery(cfg::LotteryType lotteryType, Callback callback) {
    ::Client::WishBoxMultipleLotteryRequest req;
    // The enum travels as its plain number, so renumbering cfg::LotteryType would change what the
    // server receives.
    req.set_lotterytype(static_cast<std::int32_t>(lotteryType));
    Send(E::kWishBoxMultipleLottery, req, std::move(callback));
}

void OperationActivityApi::SelectWishItem(std::int32_t id, Callback callback) {
    ::Client::SelectWishItemRequest req;
    req.set_wishitemid(id);
    Send(E::kSelectWishItem, req, std::move(callback));
}

void OperationActivityApi::ReceiveVitality(std::int32_t vitalityType, Callback callback) {
    ::Client::ReceiveActivityVitalityRequest req;
    req.set_vitalitytype(vitalityType);
    Send(E::kReceiveVitality, req, std::move(callback));
}

void OperationActivityApi::ReceiveAccruedRechargeReward(std::int32_t id, Callback callback) {
    ::Client::ReceiveAccruedRechargeRewardRequest req;
    req.set_id(id);
    Send(E::kReceiveAccruedRechargeReward, req, std::move(callback));
}

void OperationActivityApi::UpdateOperationActivityNewDay(Callback callback) {
    Send(E::kUpdateOperationActivityNewDay, ::Client::UpdateOperationActivityNewDayRequest(),
         std::move(callback));
}

void OperationActivityApi::ReceiveCuriosaReward(Callback callback) {
    Send(E::kReceiveCuriosaReward, ::Client::ReceiveCuriosaRewardRequest(), std::move(callback));
}

void OperationActivityApi::ExchangeCuriosa(std::int32_t cid, Callback callback) {
    ::Client::ExchangeCuriosaRequest req;
    // Here cid is a curiosa exchange id, while in ReceiveRechargeDayReward the same parameter name
    // fills a day reward id; the two are not interchangeable.
    req.set_curiosaexchangeid(cid);
    Send(E::kExchangeCuriosa, req, std::move(callback));
}

void OperationActivityApi::ReceiveRechargeDayReward(std::int32_t cid, Callback callback) {
    ::Client::ReceiveRechargeDayRewardRequest req;
    req.set_dayrewardid(cid);
    Send(E::kReceiveRechargeDayReward, req, std::move(callback));
}

void OperationActivityApi::SignLuckyDrawCard(bool isSingleDraw, Callback callback) {
    ::Client::SignLuckyDrawCardRequset req;
    // One endpoint serves both kinds of draw and this flag picks between them, unlike the wish
    // box, which has an endpoint for each.
    req.set_issingledraw(isSingleDraw);
    Send(E::kSignLuckyDrawCard, req, std::move(callback));
}

void OperationActivityApi::SignLuckyAccruedLuckyDraw(std::int32_t rewardIndxe, Callback callback) {
    ::Client::SignLuckyAccruedLuckyDrawRequset req;
    // Goes out as an index exactly as given, with no shift between counting from zero and counting
    // from one.
    req.set_index(rewardIndxe);
    Send(E::kSignLuckyAccruedLuckyDraw, req, std::move(callback));
}

void OperationActivityApi::ReceivedActivityTaskReward(std::int32_t taskid, Callback callback) {
    ::Client::ReceivedActivityTaskRewardRequset req;
    req.set_taskid(taskid);
    Send(E::kReceivedActivityTaskReward, req, std::move(callback));
}

void OperationActivityApi::ReceivedSignLuckyAccruedRechargeReward(std::int32_t rewardid, Callback callback) {
    ::Client::ReceivedSignLuckyAccruedRechargeRewardRequset req;
    // The cost-stick claim below also sends a bare rewardid; only the message type and endpoint
    // tell the two claims apart.
    req.set_rewardid(rewardid);
    Send(E::kReceivedSignLuckyAccruedRechargeReward, req, std::move(callback));
}

void OperationActivityApi::ReceivedSignLuckyCostStickReward(std::int32_t rewardid, Callback callback) {
    ::Client::ReceivedSignLuckyCostStickRewardRequest req;
    req.set_rewardid(rewardid);
    Send(E::kReceivedSignLuckyCostStickReward, req, std::move(callback));
}

void OperationActivityApi::BuySignLuckyWelfare(std::int32_t welfareid, Callback callback) {
    ::Client::BuySignLuckyWelfareRequest req;
    req.set_welfareid(welfareid);
    Send(E::kBuySignLuckyWelfare, req, std::move(callback));
}

}  // namespace App::Runtime::Activities

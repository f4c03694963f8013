/*
 * Pairs each path under api/v1/operationActivity with the name of the request message that goes
 * with it. The constants are inline constexpr, so the header can be included in many sources and
 * they all share one object per endpoint, ready at compile time. A constant's name, its path and
 * its request name are separate spellings that do not always match, so take each from its own
 * entry instead of deriving one from another.
 */
#pragma once
#include "App/Protobuf/Endpoints.h"

// The operation activities' requests, beside the other paths of Endpoints.h.
namespace Oru::Endpoints {

inline constexpr Endpoint kOperationActivityResult{"api/v1/operationActivity/OperationActivityResult",
                                                   "OperationActivityResultRequest"};
// The path ends in plain SingleLottery; the WishBox prefix is found only in the constant and the
// request name. The multiple lottery below follows the same pattern.
inline constexpr Endpoint kWishBoxSingleLottery{"api/v1/operationActivity/SingleLottery",
                                                "WishBoxSingleLotteryRequest"};
inline constexpr Endpoint kWishBoxMultipleLottery{"api/v1/operationActivity/MultipleLottery",
                                                  "WishBoxMultipleLotteryRequest"};
inline constexpr Endpoint kSelectWishItem{"api/v1/operationActivity/SelectWishItem", "SelectWishItemRequest"};
// The request name has Activity in the middle, which neither the constant nor the path has.
inline constexpr Endpoint kReceiveVitality{"api/v1/operationActivity/ReceiveVitality",
                                           "ReceiveActivityVitalityRequest"};
inline constexpr Endpoint kReceiveAccruedRechargeReward{
    "api/v1/operationActivity/ReceiveAccruedRechargeReward", "ReceiveAccruedRechargeRewardRequest"};
inline constexpr Endpoint kUpdateOperationActivityNewDay{
    "api/v1/operationActivity/UpdateOperationActivityNewDay", "UpdateOperationActivityNewDayRequest"};
inline constexpr Endpoint kReceiveCuriosaReward{"api/v1/operationActivity/ReceiveCuriosaReward",
                                                "ReceiveCuriosaRewardRequest"};
inline constexpr Endpoint kExchangeCuriosa{"api/v1/operationActivity/ExchangeCuriosa",
                                           "ExchangeCuriosaRequest"};
inline constexpr Endpoint kReceiveRechargeDayReward{"api/v1/operationActivity/ReceiveRechargeDayReward",
                                                    "ReceiveRechargeDayRewardRequest"};
// The request name ends in Requset here and in the next three constants, and in Request in the
// others, so a text search for one spelling misses the rest.
inline constexpr Endpoint kSignLuckyDrawCard{"api/v1/operationActivity/SignLuckyDrawCard",
                                             "SignLuckyDrawCardRequset"};
inline constexpr Endpoint kSignLuckyAccruedLuckyDraw{"api/v1/operationActivity/SignLuckyAccruedLuckyDraw",
                                                     "SignLuckyAccruedLuckyDrawRequset"};
inline constexpr Endpoint kReceivedActivityTaskReward{"api/v1/operationActivity/ReceivedActivityTaskReward",
                                                      "ReceivedActivityTaskRewardRequset"};
inline constexpr Endpoint kReceivedSignLuckyAccruedRechargeReward{
    "api/v1/operationActivity/ReceivedSignLuckyAccruedRechargeReward",
    "ReceivedSignLuckyAccruedRechargeRewardRequset"};
inline constexpr Endpoint kReceivedSignLuckyCostStickReward{
    "api/v1/operationActivity/ReceivedSignLuckyCostStickReward", "ReceivedSignLuckyCostStickRewardRequest"};
inline constexpr Endpoint kBuySignLuckyWelfare{"api/v1/operationActivity/BuySignLuckyWelfare",
                                               "BuySignLuckyWelfareRequest"};

}  // namespace Oru::Endpoints

#pragma once
#include "App/Protobuf/Endpoints.h"

// The recharge rebate's claim and the everyday gift's day, beside the other
// paths of Endpoints.h; the latter carries the shop's own new-day request,
// not the everyday gift's.
namespace Oru::Endpoints {

inline constexpr Endpoint kReceiveRechargeRebatesReward{"api/v1/RechargeRebates/ReceiveRechargeRebatesReward",
                                                        "ReceiveRechargeRebatesRewardRequest"};
inline constexpr Endpoint kEverydayGiftEnterNewDay{"api/v1/EverydayGift/EnterNewDay",
                                                   "ShopEnterNewDayRequest"};

}  // namespace Oru::Endpoints

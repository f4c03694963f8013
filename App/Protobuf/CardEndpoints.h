#pragma once
#include "App/Protobuf/Endpoints.h"

// The card requests' paths, beside the others: the client's card endpoint
// posts to them and the play server routes them.
namespace Oru::Endpoints {
// The cards.
inline constexpr Endpoint kGetCardData{"api/v1/card/GetCardData", "GetCardDataRequest"};
inline constexpr Endpoint kReceiveMonthCardReward{"api/v1/card/ReceiveMonthCardReward",
                                                  "ReceiveMonthCardRewardRequest"};
inline constexpr Endpoint kReceivePermanentCardReward{"api/v1/card/ReceivePermanentCardReward",
                                                      "ReceivePermanentCardRewardRequest"};
inline constexpr Endpoint kReceiveCharteredBookCardReward{"api/v1/card/ReceiveCharteredBookCardReward",
                                                          "ReceiveCharteredBookCardRewardRequest"};
// Head-only: the request types have no envelope field.
inline constexpr Endpoint kGetFreeAdCardStatus{"api/v1/card/GetFreeAdCardStatus", ""};
inline constexpr Endpoint kCardOverdue{"api/v1/card/CardOverdue", ""};

}  // namespace Oru::Endpoints

#pragma once
#include "App/Protobuf/Endpoints.h"

// The growth cards' request paths, as Endpoints.h writes the others.
namespace Oru::Endpoints {

inline constexpr Endpoint kGetGrowthCardData{"api/v1/GrowthCard/GetGrowthCardData", "GrowthCardDataRequset"};
inline constexpr Endpoint kGrowthReceiveReward{"api/v1/GrowthCard/ReceiveReward",
                                               "GrowthReceiveRewardRequset"};
inline constexpr Endpoint kGrowthReceiveRewardIndex{"api/v1/GrowthCard/ReceiveRewardIndex",
                                                    "GrowthReceiveRewardIndexRequset"};

}  // namespace Oru::Endpoints

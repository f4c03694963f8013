/*
 * Pairs the paths of two features, SevenDayLogin and SevenDayCelebration, with their request
 * message names, as compile-time constants shared by every source that includes them.
 */
#pragma once
#include "App/Protobuf/Endpoints.h"

// The seven-day login's and the seven-day celebration's request paths, as
// Endpoints.h writes the others.
namespace Oru::Endpoints {

// The path ends in a general ReceiveReward, so the constant puts the feature's name in front; the
// request name orders the same words differently.
inline constexpr Endpoint kSevenDayLoginReceiveReward{"api/v1/SevenDayLogin/ReceiveReward",
                                                      "ReceiveSevenDayLoginRewardRequest"};
inline constexpr Endpoint kSevenDayLoginEnterNewDay{"api/v1/SevenDayLogin/EnterNewDay",
                                                    "SevenDayLoginEnterNewDayRequest"};

// From here on the last part of the path repeats the constant's name without the k, and the
// request name is that same part with Request added.
inline constexpr Endpoint kReceiveSevenDayCelebrationTaskReward{
    "api/v1/SevenDayCelebration/ReceiveSevenDayCelebrationTaskReward",
    "ReceiveSevenDayCelebrationTaskRewardRequest"};
inline constexpr Endpoint kReceiveSevenDayCelebrationNodeReward{
    "api/v1/SevenDayCelebration/ReceiveSevenDayCelebrationNodeReward",
    "ReceiveSevenDayCelebrationNodeRewardRequest"};
inline constexpr Endpoint kBuySevenDayCelebrationWelfareReward{
    "api/v1/SevenDayCelebration/BuySevenDayCelebrationWelfareReward",
    "BuySevenDayCelebrationWelfareRewardRequest"};
inline constexpr Endpoint kSevenDayCelebrationRefreshNewDayData{
    "api/v1/SevenDayCelebration/SevenDayCelebrationRefreshNewDayData",
    "SevenDayCelebrationRefreshNewDayDataRequest"};
inline constexpr Endpoint kSevenDayCelebrationWelfareDayRedDotState{
    "api/v1/SevenDayCelebration/SevenDayCelebrationWelfareDayRedDotState",
    "SevenDayCelebrationWelfareDayRedDotStateRequest"};

}  // namespace Oru::Endpoints

/*
 * Adds the Activity paths to the namespace that Endpoints.h fills. Because the two headers share
 * it, a constant name used in one cannot be defined again in the other.
 */
#pragma once
#include "App/Protobuf/Endpoints.h"

// The small server-run activities (function list, charge gift, questionnaire,
// store rating), beside the other paths of Endpoints.h.
namespace Oru::Endpoints {

inline constexpr Endpoint kGetFunctionDataList{"api/v1/Activity/GetFunctionDataList",
                                               "GetFunctionDataListRequest"};
// One word apart from kGetAllActivityData in both path and field; change the two strings of an
// entry together.
inline constexpr Endpoint kGetActivityData{"api/v1/Activity/GetActivityData", "GetActivityDataRequest"};
inline constexpr Endpoint kGetAllActivityData{"api/v1/Activity/GetAllActivityData",
                                              "GetAllActivityDataRequest"};
inline constexpr Endpoint kReceiveQuestionnaireAward{"api/v1/Activity/ReceiveQuestionnaireAward",
                                                     "ReceiveQuestionnaireAwardRequest"};
// Setting and receiving this reward are separate requests; the path and the field here both carry
// "Score" twice.
inline constexpr Endpoint kSetScoreIosScoreReward{"api/v1/Activity/SetScoreIosScoreReward",
                                                  "SetScoreIosScoreRewardRequest"};
inline constexpr Endpoint kReceiveIosScoreReward{"api/v1/Activity/ReceiveIosScoreReward",
                                                 "ReceiveIosScoreRewardRequest"};

}  // namespace Oru::Endpoints

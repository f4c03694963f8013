/*
 * Builds the activity requests and hands each, with its endpoint, to Send or SendAsync. The
 * methods differ in how the caller gets the reply: some pass a null callback, some pass on the
 * caller's, and one returns a task.
 */
#include "App/Runtime/Activities/ActivityApi.h"

#include <utility>

#include "App/Protobuf/ActivityEndpoints.h"
#include "App/Protobuf/Client.pb.h"

namespace App::Runtime::Activities {

namespace E = Oru::Endpoints;

void ActivityApi::GetFunctionDataList() {
    Send(E::kGetFunctionDataList, ::Client::GetFunctionDataListRequest{}, nullptr);
}

// Passes no callback, so the caller is not told of the reply; GetActivityDataAsync sends the same
// request for a caller that must wait for it.
void ActivityApi::GetActivityData(std::int32_t activityId, std::int32_t activityType) {
    ::Client::GetActivityDataRequest req;
    req.set_activityid(activityId);
    req.set_activitytype(activityType);
    Send(E::kGetActivityData, req, nullptr);
}

void ActivityApi::GetAllActivityData() {
    Send(E::kGetAllActivityData, ::Client::GetAllActivityDataRequest{}, nullptr);
}

Vell::Task<Oru::App::ReplyPtr> ActivityApi::GetActivityDataAsync(std::int32_t activityId,
                                                                 std::int32_t activityType) {
    ::Client::GetActivityDataRequest req;
    req.set_activityid(activityId);
    req.set_activitytype(activityType);
    // SendAsync takes the bare path rather than the whole Endpoint, and its task is returned as it
    // is, to be awaited by the caller.
    return SendAsync(E::kGetActivityData.path, req);
}

void ActivityApi::ReceiveQuestionnaireAward(std::int32_t id, std::int32_t activityId) {
    ::Client::ReceiveQuestionnaireAwardRequest req;
    req.set_id(id);
    req.set_activityid(activityId);
    Send(E::kReceiveQuestionnaireAward, req, nullptr);
}

// The callback is taken by value and moved on, so what it captured is not copied again.
void ActivityApi::SetScoreIosScoreReward(Oru::App::ReplyCallback callback) {
    Send(E::kSetScoreIosScoreReward, ::Client::SetScoreIosScoreRewardRequest{}, std::move(callback));
}

void ActivityApi::ReceiveIosScoreReward(Oru::App::ReplyCallback callback) {
    Send(E::kReceiveIosScoreReward, ::Client::ReceiveIosScoreRewardRequest{}, std::move(callback));
}

}  // namespace App::Runtime::Activities

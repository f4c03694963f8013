/*
 * Turns each task operation into its protobuf request and passes it, with an endpoint, to the
 * inherited Send. ReceiveReward and RecordSharerTaskProgress fill in one id each; the other
 * requests go out default-constructed. No method keeps state or checks its arguments, so a caller
 * has to decide beforehand whether a request makes sense, as TaskSystem does before a claim.
 */
#include "App/Runtime/Tasks/TaskApi.h"

#include <utility>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Endpoints.h"

namespace App::Runtime::Tasks {

// Returns nothing; the outcome can reach the caller only through the callback.
void TaskApi::GetAllTaskData(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kGetAllTaskData, ::Client::GetAllTaskDataRequest(), std::move(callback));
}

void TaskApi::ReceiveReward(std::int32_t id, Oru::App::ReplyCallback callback) {
    ::Client::ReceiveTaskRewardRequest req;
    req.set_id(id);
    Send(Oru::Endpoints::kReceiveTaskReward, req, std::move(callback));
}

void TaskApi::TaskTimeChange(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kTaskTimeChange, ::Client::TaskTimeChangeRequest(), std::move(callback));
}

void TaskApi::OneKeyReceiveReward(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kOneKeyReceiveTaskReward, ::Client::OneKeyReceiveTaskRewardRequest(),
         std::move(callback));
}

void TaskApi::WatchAd(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kTaskWatchAd, ::Client::ShopWatchAdRequest(), std::move(callback));
}

void TaskApi::RecordSharerTaskProgress(std::int64_t sharerUid, Oru::App::ReplyCallback callback) {
    ::Client::RecordSharerTaskProgressRequest req;
    req.set_shareruid(sharerUid);
    Send(Oru::Endpoints::kRecordSharerTaskProgress, req, std::move(callback));
}

void TaskApi::ShareGame(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kShareGame, ::Client::ShareGameRequest(), std::move(callback));
}

}  // namespace App::Runtime::Tasks

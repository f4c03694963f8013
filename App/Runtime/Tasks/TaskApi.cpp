#include "App/Runtime/Tasks/TaskApi.h"

#include <utility>

#include "App/Protobuf/Client.pb.h"

namespace App::Runtime::Tasks {

namespace {
constexpr const char* kPath = "api/v1/task";
std::string Action(const char* action) {
    return std::string(kPath) + action;
}
}  // namespace

void TaskApi::GetAllTaskData(Oru::App::ReplyCallback callback) {
    Send(Action("/GetAllTaskData"), ::Client::GetAllTaskDataRequest(), std::move(callback));
}

void TaskApi::ReceiveReward(std::int32_t id, Oru::App::ReplyCallback callback) {
    ::Client::ReceiveTaskRewardRequest req;
    req.set_id(id);
    Send(Action("/ReceiveReward"), req, std::move(callback));
}

void TaskApi::TaskTimeChange(Oru::App::ReplyCallback callback) {
    Send(Action("/TaskTimeChange"), ::Client::TaskTimeChangeRequest(), std::move(callback));
}

void TaskApi::OneKeyReceiveReward(Oru::App::ReplyCallback callback) {
    Send(Action("/OneKeyReceiveReward"), ::Client::OneKeyReceiveTaskRewardRequest(), std::move(callback));
}

void TaskApi::WatchAd(Oru::App::ReplyCallback callback) {
    Send(Action("/WatchAd"), ::Client::ShopWatchAdRequest(), std::move(callback));
}

void TaskApi::RecordSharerTaskProgress(std::int64_t sharerUid, Oru::App::ReplyCallback callback) {
    ::Client::RecordSharerTaskProgressRequest req;
    req.set_shareruid(sharerUid);
    Send(Action("/RecordSharerTaskProgress"), req, std::move(callback));
}

void TaskApi::ShareGame(Oru::App::ReplyCallback callback) {
    Send(Action("/ShareGame"), ::Client::ShareGameRequest(), std::move(callback));
}

}  // namespace App::Runtime::Tasks

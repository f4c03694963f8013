/*
 * Declares the task requests, each of which takes a callback for its reply; the two with a further
 * argument name one task by id or one sharer by uid.
 */
#pragma once
#include <cstdint>

#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Tasks {

// The task service.
class TaskApi : public Oru::App::ApiBase {
public:
    void GetAllTaskData(Oru::App::ReplyCallback callback);
    void ReceiveReward(std::int32_t id, Oru::App::ReplyCallback callback);
    void TaskTimeChange(Oru::App::ReplyCallback callback);
    void OneKeyReceiveReward(Oru::App::ReplyCallback callback);
    void WatchAd(Oru::App::ReplyCallback callback);
    void RecordSharerTaskProgress(std::int64_t sharerUid, Oru::App::ReplyCallback callback);
    void ShareGame(Oru::App::ReplyCallback callback);
};

}  // namespace App::Runtime::Tasks

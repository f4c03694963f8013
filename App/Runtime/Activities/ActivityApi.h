/*
 * Declares the requests that ActivitySystem sends about activities. The void calls hand no reply
 * back to the caller, GetActivityDataAsync yields it through an awaitable task, and the two iOS
 * score calls take a callback for it.
 */
#pragma once
#include <cstdint>

#include "Oru/App/Net/ApiBase.h"
#include "Vell/Async/Task.h"

namespace App::Runtime::Activities {

// The activity service; a test's sender takes each request in Send.
class ActivityApi : public Oru::App::ApiBase {
public:
    virtual ~ActivityApi() = default;
    void GetFunctionDataList();
    void GetActivityData(std::int32_t activityId, std::int32_t activityType);
    void GetAllActivityData();
    Vell::Task<Oru::App::ReplyPtr> GetActivityDataAsync(std::int32_t activityId, std::int32_t activityType);
    void ReceiveQuestionnaireAward(std::int32_t id, std::int32_t activityId);
    void SetScoreIosScoreReward(Oru::App::ReplyCallback callback);
    void ReceiveIosScoreReward(Oru::App::ReplyCallback callback);
};

}  // namespace App::Runtime::Activities

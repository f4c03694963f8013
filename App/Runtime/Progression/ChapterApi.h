/*
 * Declares requests that return nothing to the caller directly; an outcome can only come through
 * the callback handed over with the call.
 */
#pragma once
#include <cstdint>

#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Progression {

// The chapter service: progress, first-pass rewards and idle rewards.
class ChapterApi : public Oru::App::ApiBase {
public:
    void GetChapterData(Oru::App::ReplyCallback callback);
    // The one request that carries values: it picks a single reward by two numbers.
    void GetChapterReward(std::int32_t chapterid, std::int32_t rewardIndex, Oru::App::ReplyCallback callback);
    void GetAllChapterReward(Oru::App::ReplyCallback callback);
    void GetHangUpReward(Oru::App::ReplyCallback callback);
    void GetQuickHangUpReward(Oru::App::ReplyCallback callback);
};

}  // namespace App::Runtime::Progression

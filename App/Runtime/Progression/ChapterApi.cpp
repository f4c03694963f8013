/*
 * Each method pairs one endpoint constant with its request message and passes both to the
 * inherited Send, moving the caller's callback along, so this class keeps no state between calls.
 */
#include "App/Runtime/Progression/ChapterApi.h"
#include "App/Protobuf/Endpoints.h"

#include <utility>

namespace App::Runtime::Progression {

void ChapterApi::GetChapterData(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kGetChapterData, ::Client::ChapterDataRequest(), std::move(callback));
}

void ChapterApi::GetChapterReward(std::int32_t chapterid, std::int32_t rewardIndex,
                                  Oru::App::ReplyCallback callback) {
    ::Client::GetChapterRewardRequest req;
    // Both numbers are copied into the message exactly as given; a caller must pass values that
    // already mean something to the server.
    req.set_chapterid(chapterid);
    req.set_rewardindex(rewardIndex);
    Send(Oru::Endpoints::kGetChapterReward, req, std::move(callback));
}

void ChapterApi::GetAllChapterReward(Oru::App::ReplyCallback callback) {
    // The request goes out with no field set, so the message itself doesn't say which chapters to
    // collect from.
    Send(Oru::Endpoints::kGetAllChapterReward, ::Client::GetAllChapterRewardRequest(), std::move(callback));
}

void ChapterApi::GetHangUpReward(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kGetHangUpReward, ::Client::GetHangUpRewardRequest(), std::move(callback));
}

void ChapterApi::GetQuickHangUpReward(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kGetQuickHangUpReward, ::Client::GetQuickHangUpRewardRequest(), std::move(callback));
}

}  // namespace App::Runtime::Progression

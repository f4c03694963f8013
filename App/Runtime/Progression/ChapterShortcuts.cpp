// The developer shortcuts of the chapter systems, in a file of their own so
// that a target built with the developer tools can compile them alone.
#if ORU_DEV_TOOLS
#include <algorithm>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Endpoints.h"
#include "App/Runtime/Common/GMApi.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Progression/ChapterSystem.h"
#include "App/Runtime/Progression/EliteChapterApi.h"
#include "App/Runtime/Progression/EliteChapterSystem.h"
#include "App/Runtime/Progression/ProgressionEvents.h"

namespace App::Runtime::Progression {

using Oru::App::ReplyPtr;

// Sends the number as given; EliteChapterSystem::PassChapter does the limiting.
void EliteChapterApi::GMPassChapter(std::int32_t chapter, Oru::App::ReplyCallback callback) {
    ::Client::GMPassEliteChapterRequest req;
    req.set_chapter(chapter);
    Send(Oru::Endpoints::kGMPassEliteChapter.path, req, std::move(callback));
}

// Makes the given chapter the one to attempt by passing the one before it. With 30 chapters, 45 is
// cut to 30 and 29 is sent; a negative number becomes 1 and 0 is sent.
void ChapterSystem::PassChapter(std::int32_t chapter) {
    std::int32_t n = chapter;
    if (n > _chapterModle->MaxChapter) n = _chapterModle->MaxChapter < 0 ? 1 : _chapterModle->MaxChapter;
    if (n < 0) n = 1;
    Common::GMApi::Instance()->PassChapter(n - 1, [this, n](const ReplyPtr& reply) {
        if (!reply || !reply->has_chapterdataresponse()) return;
        // The unchecked setter lets the shortcut move progress down as well as up.
        _chapterModle->SetAnyChapter(reply->chapterdataresponse().passhighestchapter());
        SendEvent(RefreshPassHighestChapterEvent{n});
    });
}

// The elite counterpart: with 20 chapters, 25 is cut to 20 and 19 is sent, while a negative number
// sends 0. The reply goes through the model's own setter, and the event follows it.
void EliteChapterSystem::PassChapter(std::int32_t chapter) {
    const std::int32_t n = std::min(chapter, _eliteChapterModel->MaxChapter);
    _eliteChapterApi.GMPassChapter(n < 0 ? 0 : n - 1, [this](const ReplyPtr& reply) {
        if (!reply || reply->result().errcode() != 0) return;
        _eliteChapterModel->SetPassHighestChapter(reply->elitechapterdataresponse().passhighestchapter());
        SendEvent(RefreshPassHighestEliteChapterEvent{});
    });
}

}  // namespace App::Runtime::Progression
#endif

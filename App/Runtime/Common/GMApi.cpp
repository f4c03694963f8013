/*
 * Fills one protobuf request per developer command and passes it with that command's endpoint to
 * the inherited Send. Without ORU_DEV_TOOLS this compiles to nothing.
 */
#include "App/Runtime/Common/GMApi.h"

#if ORU_DEV_TOOLS
#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Endpoints.h"

namespace App::Runtime::Common {

void GMApi::GMOrder(const std::string& key, std::int32_t orderId) {
    ::Client::GMOrderRequest req;
    req.set_key(key);
    req.set_orderid(orderId);
    // The null callback means the caller gets no answer from this call.
    Send(Oru::Endpoints::kGMOrder, req, nullptr);
}

void GMApi::GMAddItem(std::int32_t itemID, std::int64_t itemCount, bool isShow) {
    ::Client::GMAddItemRequest req;
    req.set_itemid(itemID);
    req.set_itemcount(itemCount);
    req.set_isshow(isShow);
    Send(Oru::Endpoints::kGMAddItem, req, nullptr);
}

void GMApi::GMSkipCurrGuideTask(Oru::App::ReplyCallback callBack) {
    // The request has no fields to set, so a temporary is enough; the callback is moved on to
    // Send.
    Send(Oru::Endpoints::kGMSkipCurrGuideTask, ::Client::SkipCurrGuideTaskRequest(), std::move(callBack));
}

void GMApi::PassChapter(std::int32_t chapter, Oru::App::ReplyCallback CallBack) {
    ::Client::PassChapterRequest req;
    req.set_chapter(chapter);
    Send(Oru::Endpoints::kGMPassChapter, req, std::move(CallBack));
}

}  // namespace App::Runtime::Common
#endif

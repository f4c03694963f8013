/*
 * Sends the push-gift requests: the list request is awaited for its reply, while the two trigger
 * checks go out with an empty callback.
 */
#include "App/Runtime/Commerce/PushGiftApi.h"

#include <utility>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/PushGiftEndpoints.h"

namespace App::Runtime::Commerce {

namespace E = Oru::Endpoints;

Vell::Task<Oru::App::ReplyPtr> PushGiftApi::GetAlreadyPushGiftData() {
    return SendAsync(E::kGetAlreadyPushGiftData.path, ::Client::GetAlreadyPushGiftDataRequest());
}

void PushGiftApi::PushGiftCheckProp(const std::vector<std::int32_t>& itemIds) {
    if (itemIds.empty()) return;
    ::Client::PushGiftCheckPropRequest req;
    // Ids go out as given, in order and with duplicates; the caller does the filtering.
    for (const std::int32_t id : itemIds) req.add_itemidlist(id);
    Send(E::kPushGiftCheckProp, req, {});
}

void PushGiftApi::PushGiftCheckLogin() {
    Send(E::kPushGiftCheckLogin, ::Client::PushGiftCheckLoginRequest(), {});
}

}  // namespace App::Runtime::Commerce

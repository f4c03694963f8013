/*
 * Turns each wing action into one protobuf request and sends it to that action's endpoint. Replies
 * are not read here: the caller's callback is moved into Send, and WingSystem's callbacks check
 * the reply and update its model.
 */
#include "App/Runtime/Growth/Wings/WingApi.h"
#include "App/Protobuf/Endpoints.h"

#include <utility>

#include "App/Protobuf/Client.pb.h"

namespace App::Runtime::Growth {

void WingApi::WearWing(std::int32_t wingCid, Oru::App::ReplyCallback callback) {
    ::Client::WearWingReruest req;
    req.set_wingcid(wingCid);
    Send(Oru::Endpoints::kWearWing, req, std::move(callback));
}

void WingApi::UnlockWing(std::int32_t wingCid, Oru::App::ReplyCallback callback) {
    ::Client::UnlockWingRequest req;
    req.set_unlockwingcid(wingCid);
    Send(Oru::Endpoints::kUnlockWing, req, std::move(callback));
}

void WingApi::UseWingSpiritItem(std::int32_t spiritId, Oru::App::ReplyCallback callback) {
    ::Client::UseWingSpiritItemRequest req;
    req.set_wingspiritid(spiritId);
    Send(Oru::Endpoints::kUseWingSpiritItem, req, std::move(callback));
}

// The request carries no fields, so whatever uses the caller planned do not travel with it.
void WingApi::QuickUseWingSpiritItem(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kQuickUseWingSpiritItem, ::Client::QuickUseWingSpiritItemRequest(),
         std::move(callback));
}

}  // namespace App::Runtime::Growth

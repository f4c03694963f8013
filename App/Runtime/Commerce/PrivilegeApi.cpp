/*
 * Builds the gift purchase request and sends it with the caller's callback; the gift index travels
 * in the request's privilege level field.
 */
#include "App/Runtime/Commerce/PrivilegeApi.h"

#include <utility>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Endpoints.h"

namespace App::Runtime::Commerce {

void PrivilegeApi::BuyPrivilegeGift(std::int32_t giftIndex, Oru::App::ReplyCallback callBack) {
    ::Client::PrivilegBuyGirtRequest req;
    req.set_privilegelevel(giftIndex);
    Send(Oru::Endpoints::kPrivilegeBuyGift, req, std::move(callBack));
}

}  // namespace App::Runtime::Commerce

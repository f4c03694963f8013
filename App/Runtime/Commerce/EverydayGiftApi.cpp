/*
 * Sends the everyday gift's new-day request, which has no fields to fill, and hands the caller's
 * callback on for the reply.
 */
#include "App/Runtime/Commerce/EverydayGiftApi.h"

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/RebateEndpoints.h"

namespace App::Runtime::Commerce {

void EverydayGiftApi::EnterNewDay(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kEverydayGiftEnterNewDay, ::Client::ShopEnterNewDayRequest{}, std::move(callback));
}

}  // namespace App::Runtime::Commerce

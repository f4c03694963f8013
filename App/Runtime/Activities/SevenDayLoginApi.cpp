/*
 * Sends the login's two requests, the claim and the new day, as messages with no fields set, and
 * passes the caller's callback on to the base class's Send.
 */
#include "App/Runtime/Activities/SevenDayLoginApi.h"

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/SevenDayEndpoints.h"

namespace App::Runtime::Activities {

void SevenDayLoginApi::ReceiveReward(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kSevenDayLoginReceiveReward, ::Client::ReceiveSevenDayLoginRewardRequest{},
         std::move(callback));
}

void SevenDayLoginApi::EnterNewDay(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kSevenDayLoginEnterNewDay, ::Client::SevenDayLoginEnterNewDayRequest{},
         std::move(callback));
}

}  // namespace App::Runtime::Activities

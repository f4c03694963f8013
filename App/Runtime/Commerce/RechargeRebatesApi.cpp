/*
 * Sends the rebate claim as a request with no fields set, passing the caller's callback on to Send
 * for the reply.
 */
#include "App/Runtime/Commerce/RechargeRebatesApi.h"

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/RebateEndpoints.h"

namespace App::Runtime::Commerce {

void RechargeRebatesApi::ReceiveRechargeRebatesReward(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kReceiveRechargeRebatesReward, ::Client::ReceiveRechargeRebatesRewardRequest{},
         std::move(callback));
}

}  // namespace App::Runtime::Commerce

/*
 * Packs a guide task's id into a claim request and sends it, moving the caller's callback along to
 * take the reply.
 */
#include "App/Runtime/Tutorial/GuideTaskApi.h"

#include <utility>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Endpoints.h"

namespace App::Runtime::Tutorial {

void GuideTaskApi::ReceiveReward(std::int32_t id, Oru::App::ReplyCallback callback) {
    ::Client::ReceiveTaskRewardRequest req;
    req.set_id(id);
    Send(Oru::Endpoints::kReceiveGuideTaskReward, req, std::move(callback));
}

}  // namespace App::Runtime::Tutorial

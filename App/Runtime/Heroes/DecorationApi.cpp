/*
 * Fills decoration requests with the id, type and hero id of a DecorationDataInfo and sends them.
 * Only the star upgrade takes a callback; putting on passes none, so its caller gets no reply
 * through this call.
 */
#include "App/Runtime/Heroes/DecorationApi.h"

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Endpoints.h"
#include "App/Runtime/Heroes/DecorationSystem.h"

namespace App::Runtime::Heroes {

void DecorationApi::PutOnDecoration(const DecorationDataInfo& dataInfo, bool isPutOn) {
    ::Client::PutOnDecorationRequest req;
    // Taking off uses the same request with id 1 in place of the decoration's own: decoration 7 is
    // sent as 7 to put it on and as 1 to take it off.
    req.set_id(isPutOn ? dataInfo.Id : 1);
    req.set_type(dataInfo.Type);
    req.set_heroid(dataInfo.HeroId);
    Send(Oru::Endpoints::kPutOnDecoration, req, nullptr);
}

void DecorationApi::UpStarDecoration(const DecorationDataInfo& dataInfo, Oru::App::ReplyCallback callBack) {
    ::Client::DecorationUpStarRequest req;
    req.set_id(dataInfo.Id);
    req.set_type(dataInfo.Type);
    req.set_heroid(dataInfo.HeroId);
    Send(Oru::Endpoints::kUpStarDecoration, req, std::move(callBack));
}

}  // namespace App::Runtime::Heroes

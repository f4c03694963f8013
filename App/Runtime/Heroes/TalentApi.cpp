/*
 * Sends the empty activated-talent request to its endpoint, with null passed as the last argument.
 */
#include "App/Runtime/Heroes/TalentApi.h"
#include "App/Protobuf/Endpoints.h"

#include "App/Protobuf/Client.pb.h"

namespace App::Runtime::Heroes {

void TalentApi::GetActivatedTalentList() {
    Send(Oru::Endpoints::kGetActivatedTalentList, ::Client::GetActivatedTalentRequest(), nullptr);
}

}  // namespace App::Runtime::Heroes

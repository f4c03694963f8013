#include "App/Runtime/Heroes/TalentApi.h"

#include "App/Protobuf/Client.pb.h"

namespace App::Runtime::Heroes {

void TalentApi::GetActivatedTalentList() {
    Send(kGetActivatedTalentListPath, ::Client::GetActivatedTalentRequest(), nullptr);
}

}  // namespace App::Runtime::Heroes

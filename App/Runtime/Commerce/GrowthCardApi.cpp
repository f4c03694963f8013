/*
 * Fills in the growth card requests and sends them without a reply callback, so a caller learns
 * nothing from the call itself and has to wait for the reply message.
 */
#include "App/Runtime/Commerce/GrowthCardApi.h"

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/GrowthCardEndpoints.h"

namespace App::Runtime::Commerce {

void GrowthCardApi::GetGrowthCardData() {
    Send(Oru::Endpoints::kGetGrowthCardData, ::Client::GrowthCardDataRequset(), nullptr);
}

void GrowthCardApi::ReceiveReward(std::int32_t cardId) {
    ::Client::GrowthReceiveRewardRequset req;
    req.set_cardid(cardId);
    Send(Oru::Endpoints::kGrowthReceiveReward, req, nullptr);
}

void GrowthCardApi::ReceiveRewardIndex(std::int32_t cardId, std::int32_t index, bool isFree) {
    ::Client::GrowthReceiveRewardIndexRequset req;
    req.set_cardid(cardId);
    // The index goes out as given, so the caller must already count positions the way the server
    // does.
    req.set_index(index);
    req.set_isfree(isFree);
    Send(Oru::Endpoints::kGrowthReceiveRewardIndex, req, nullptr);
}

}  // namespace App::Runtime::Commerce

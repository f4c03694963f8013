/*
 * Turns each pet action into a protobuf request and passes it with its endpoint and reply callback
 * to the inherited Send. The level-up and battle-pet requests carry a pet id; the other two go out
 * empty.
 */
#include "App/Runtime/Growth/Pets/PetApi.h"
#include "App/Protobuf/Endpoints.h"

#include <utility>

#include "App/Protobuf/Client.pb.h"

namespace App::Runtime::Growth {

void PetApi::GetAllPetData(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kGetAllPetData, ::Client::GetAllPetDataRequest(), std::move(callback));
}

void PetApi::PetLevelUp(std::int32_t petCid, Oru::App::ReplyCallback callback) {
    ::Client::PetLevelUpRequest req;
    req.set_petcid(petCid);
    Send(Oru::Endpoints::kPetLevelUp, req, std::move(callback));
}

void PetApi::SetBattlePet(std::int32_t petCid, Oru::App::ReplyCallback callback) {
    ::Client::SetBattlePetRequest req;
    req.set_petcid(petCid);
    Send(Oru::Endpoints::kSetBattlePet, req, std::move(callback));
}

// Names no pet; the caller learns which ones levelled from the reply's list.
void PetApi::PetQuickLevelUp(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kPetQuickLevelUp, ::Client::PetQuickLevelUpRequest(), std::move(callback));
}

}  // namespace App::Runtime::Growth

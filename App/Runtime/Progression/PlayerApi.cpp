/*
 * Sends the player service's requests, each pairing an endpoint with its message and handing the
 * caller's callback on to Send. Apart from the seen-skill record, the messages go out with no
 * field set.
 */
#include "App/Runtime/Progression/PlayerApi.h"
#include "App/Protobuf/Endpoints.h"

#include <utility>

namespace App::Runtime::Progression {

void PlayerApi::GetPlayerData(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kGetPlayerData, ::Client::PlayerInfoDataRequest(), std::move(callback));
}

void PlayerApi::UpdatePlayerData(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kUpdatePlayerData, ::Client::UpdatePlayerInfoDataRequest(), std::move(callback));
}

void PlayerApi::SyncPlayerEnergy(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kSyncPlayerEnergy, ::Client::SyncPlayerEnergyRequest(), std::move(callback));
}

void PlayerApi::RecordPlayerWatchADCount(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kRecordPlayerWatchADCount, ::Client::RecordWatchADRequest(), std::move(callback));
}

// The ids are copied into the message in the given order, repeats included. An empty list still
// sends a request, so a caller that wants none has to test for that first, as PlayerSystem does.
void PlayerApi::SkillNewRecord(const std::vector<std::int32_t>& RecordSkills,
                               Oru::App::ReplyCallback callback) {
    ::Client::SkillNewRecrdRequset req;
    for (const std::int32_t id : RecordSkills) req.add_skillid(id);
    Send(Oru::Endpoints::kSkillNewRecrd, req, std::move(callback));
}

void PlayerApi::WatchADCostItem(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kWatchADCostItem, ::Client::WatchADCostItemRequest(), std::move(callback));
}

}  // namespace App::Runtime::Progression

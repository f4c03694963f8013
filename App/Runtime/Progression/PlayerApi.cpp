#include "App/Runtime/Progression/PlayerApi.h"
#include "App/Protobuf/Endpoints.h"

#include <utility>

namespace App::Runtime::Progression {

void PlayerApi::GetPlayerData(Oru::App::ReplyCallback callback) {
    Send("api/v1/player/GetPlayerData", ::Client::PlayerInfoDataRequest(), std::move(callback));
}

void PlayerApi::UpdatePlayerData(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kUpdatePlayerData.path, ::Client::UpdatePlayerInfoDataRequest(),
         std::move(callback));
}

void PlayerApi::SyncPlayerEnergy(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kSyncPlayerEnergy.path, ::Client::SyncPlayerEnergyRequest(), std::move(callback));
}

void PlayerApi::RecordPlayerWatchADCount(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kRecordPlayerWatchADCount.path, ::Client::RecordWatchADRequest(),
         std::move(callback));
}

void PlayerApi::SkillNewRecord(const std::vector<std::int32_t>& RecordSkills,
                               Oru::App::ReplyCallback callback) {
    ::Client::SkillNewRecrdRequset req;
    for (const std::int32_t id : RecordSkills) req.add_skillid(id);
    Send(Oru::Endpoints::kSkillNewRecrd.path, req, std::move(callback));
}

void PlayerApi::WatchADCostItem(Oru::App::ReplyCallback callback) {
    Send(Oru::Endpoints::kWatchADCostItem.path, ::Client::WatchADCostItemRequest(), std::move(callback));
}

}  // namespace App::Runtime::Progression

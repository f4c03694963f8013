#pragma once
#include <cstdint>
#include <vector>

#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Progression {

// The player service: the new day, energy, ads and newly seen skills.
class PlayerApi : public Oru::App::ApiBase {
public:
    void GetPlayerData(Oru::App::ReplyCallback callback);
    void UpdatePlayerData(Oru::App::ReplyCallback callback);
    void SyncPlayerEnergy(Oru::App::ReplyCallback callback);
    void RecordPlayerWatchADCount(Oru::App::ReplyCallback callback);
    void SkillNewRecord(const std::vector<std::int32_t>& RecordSkills, Oru::App::ReplyCallback callback);
    void WatchADCostItem(Oru::App::ReplyCallback callback);
};

}  // namespace App::Runtime::Progression

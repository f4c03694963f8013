/*
 * Holds the account fields as public data, filled by the login reply and adjusted by updates and
 * small setters. OnInit loads nothing, so the fields keep their defaults until PlayerSystem passes
 * the login data to InitPlayerData. The date-times are local and belong next to other local times
 * only.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "App/Protobuf/Oru.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Lang/DateTime.h"
#include "Vell/Lang/TimeSpan.h"

namespace App::Runtime::Progression {

// The player's account-level record as the server last sent it.
class PlayerModel final : public Oru::Core::Architecture::AbstractModel {
public:
    Vell::Lang::DateTime CreatePlayerTime;
    Vell::Lang::DateTime HangUpStartTime;
    Vell::Lang::DateTime DayFirstLoginTime;
    std::int32_t QuickHangUpGainUsedCount = 0;
    std::int32_t WatchADCount = 0;
    std::int32_t LoginCount = 0;
    std::int32_t AccumulatedDayCount = 0;
    std::int32_t AccumulatedCount = 0;
    std::int32_t AccumulatedAmount = 0;
    // Ids in the order they were recorded, repeats possible; a skill counts as new while its id is
    // absent here.
    std::vector<std::int32_t> SkillNews;
    ::Oru::ADChannel ADChannel = ::Oru::ADChannel_Default;
    // Stays false until the ad settings arrive, and also when that request fails.
    bool ADIsCostItem = false;

    // Uncapped: the claim screen caps it by the privilege.
    Vell::Lang::TimeSpan HangUpSpan() const;

    void InitPlayerData(const ::Server::PlayerInfoDataResponse* msg);
    void UpdatePlayerData(const ::Server::UpdatePlayerInfoDataResponse* msg);
    void SetHangUpStartTime(Vell::Lang::DateTime hangUpStartTime) { HangUpStartTime = hangUpStartTime; }
    void SetGetQuickHangUpReward(std::int32_t UseCount) { QuickHangUpGainUsedCount = UseCount; }
    void SetWatchADCount(std::int32_t watchADCount) { WatchADCount = watchADCount; }
    void RecordNewSkill(const std::vector<std::int32_t>& newSkillids);
    void InitWatchADInfo(::Oru::ADChannel adChannel, bool isCostItem);

protected:
    void OnInit() override {}
};

}  // namespace App::Runtime::Progression

#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareModel.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/DungeonQueries.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Lang/DateTime.h"

namespace App::Runtime::Dungeons {

using BattleModes::EnhanceData;

// The client's copy of the player's tower state, written only from the login
// record and the server's replies, kept as sent.
class GodWarDungeonModel final : public Oru::Core::Architecture::AbstractModel,
                                 public Common::ICommonGrowthFundModel,
                                 public Common::IGodWarDungeonBattleModel {
public:
    using EnhanceRecords = google::protobuf::RepeatedPtrField<::App::EnhanceDataInfo>;
    using FundStates = google::protobuf::RepeatedPtrField<::App::DictionaryKeyIntValueIntData>;

    std::int64_t LastLoginTime = 0;
    std::int32_t PassHighestLevel = 0;
    std::int32_t CurrLevel = 0;
    bool TodayIsChallenge = false;
    std::vector<std::int32_t> ReceivedRewardLevels;
    std::int32_t EnhancePoint = 0;
    // Keyed by Id, in the order they came.
    std::vector<EnhanceData> HaveEnhances;
    std::vector<std::int32_t> EnhancePool;
    std::vector<std::int32_t> Cheats;
    std::vector<std::int32_t> Skills;
    bool SkipEmbattle = false;
    std::map<std::int32_t, std::int32_t> GrowthFundRewardState;
    bool GrowthFundIsUnlock = false;

    void Reset();
    void LoadData();
    // The login record; none leaves the model empty.
    void LoadData(const ::Server::GetGodWarDungeonDataResponse* data);
    void SortEnhance();
    const EnhanceData* FindEnhance(std::int32_t id) const;
    static std::vector<EnhanceData> EnhanceDataInfoToDatas(const EnhanceRecords& records);
    void SetEnhances(const EnhanceRecords& records) { HaveEnhances = EnhanceDataInfoToDatas(records); }

    // A won floor; null changes nothing.
    void UpdateBattleResultData(const ::Server::GodWarDungeonBattleResultResponse* resp) override;
    void ApplyFastChallenge(const ::Server::FastChallengeGodWarDungeonResponse& resp);
    // The new day's record; the enhancements keep the record's order.
    void ApplyNewDay(const ::Server::GodWarDungeonTimeChangeResponse& resp);
    // An applied choice: the owned set as the server now holds it, by slot.
    void ApplySelectEnhance(const ::Server::SelectEnhanceResponse& resp);
    void ApplyGiveUpEnhance(const ::Server::GiveUpEnhanceResponse& resp);
    // The selections the server now stores, replacing the held ones.
    void ApplyCheats(const ::Server::ChangeGodWarDungeonCheatsResponse& resp);
    void ApplySkills(const ::Server::ChangeGodWarDungeonSkillsResponse& resp);
    void SetSkipEmbattle(bool IsSkip) { SkipEmbattle = IsSkip; }
    // The device's local clock, not the server's: the day turns at the player's midnight.
    Vell::Lang::DateTime GetNowTime() const;

    const cfg::GodWarDungeonCfg* CurrGodWarDungeonCfg() const override;
    std::int32_t CurrLevelId() const override { return CurrLevel; }
    // Null when no floor is passed.
    const cfg::GodWarDungeonCfg* HighestGodWarDungeonCfg() const;
    std::int32_t MaxCheatsPoint() const;
    std::int32_t MaxSkillPoint() const;

    bool RechargeTokenIsUnlock() const override { return GrowthFundIsUnlock; }
    std::int32_t CostItemCount() const override { return PassHighestLevel; }
    std::int32_t RewardState(std::int32_t RewardId, std::int32_t RewardIndex) const override;
    bool TokenIsReceived(std::int32_t RewardId, std::int32_t RewardIndex) const {
        return RewardState(RewardId, RewardIndex) == 1;
    }
    void SetGrowthFundIsUnlock(bool IsUnlock) { GrowthFundIsUnlock = IsUnlock; }
    void UpdateTokenRewardState(const ::Server::ReceiveGodwarDungeonGrowthFundRewardResponse& resp);
    void UpdateTokenRewardStates(const ::Server::QuickReceiveGodwarDungeonGrowthFundRewardResponse& resp);

protected:
    void OnInit() override { LoadData(); }

private:
    void SetFundStates(const FundStates& states);
};

}  // namespace App::Runtime::Dungeons

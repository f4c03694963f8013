#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/DungeonQueries.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Lang/DateTime.h"

namespace App::Runtime::Dungeons {

// The client's copy of the player's lava dungeon state, written only from the
// login record and the server's replies. Reply lists are bounded, and fund
// states for rows the table lacks are logged and left out.
class LavaSecretDungeonModel final : public Oru::Core::Architecture::AbstractModel,
                                     public Common::ICommonGrowthFundModel,
                                     public Common::ILavaSecretDungeonBattleModel {
public:
    using FundStates = google::protobuf::RepeatedPtrField<::App::DictionaryKeyIntValueIntData>;

    std::int32_t CurrLevel = 0;
    std::int32_t PassHighestLevel = 0;
    std::vector<std::int32_t> Cheats;
    std::vector<std::int32_t> Skills;
    std::vector<std::int32_t> ReceivedRewards;
    bool SkipEmbattle = false;
    std::map<std::int32_t, std::int32_t> GrowthFundRewardState;
    bool GrowthFundIsUnlock = false;

    void Reset();
    void LoadData();
    // The login record; none leaves the model empty.
    void LoadData(const ::Server::GetLavaSecretDungeonDataResponse* data);
    // A won floor; null changes nothing.
    void UpdateBattleResultData(const ::Server::LavaSecretDungeonChallengeResponse* resp) override;
    void SetReceivedRewards(const google::protobuf::RepeatedField<std::int32_t>& ids);
    // The selections the server now stores, replacing the held ones.
    void ApplyCheats(const ::Server::ChangeLavaSecretDungeonCheatsResponse& resp);
    void ApplySkills(const ::Server::ChangeLavaSecretDungeonSkillsResponse& resp);
    void SetSkipEmbattle(bool IsSkip) { SkipEmbattle = IsSkip; }
    void SetGrowthFundIsUnlock(bool IsUnlock) { GrowthFundIsUnlock = IsUnlock; }
    bool IsReceived(std::int32_t rewardId) const;

    const cfg::LavaSecretDungeonCfg* CurrLavaSecretDungeonCfg() const override;
    std::int32_t CurrLevelId() const override { return CurrLevel; }
    // Null while nothing is passed.
    const cfg::LavaSecretDungeonCfg* HighestDungeonCfg() const;
    std::int32_t MaxCheatsPoint() const;
    std::int32_t MaxSkillPoint() const;

    bool RechargeTokenIsUnlock() const override { return GrowthFundIsUnlock; }
    std::int32_t CostItemCount() const override { return PassHighestLevel; }
    std::int32_t RewardState(std::int32_t RewardId, std::int32_t RewardIndex) const override;
    // The device's local clock, not the server's.
    Vell::Lang::DateTime GetNowTime() const;
    bool TokenIsReceived(std::int32_t RewardId, std::int32_t RewardIndex) const {
        return RewardState(RewardId, RewardIndex) == 1;
    }
    void UpdateTokenRewardState(const ::Server::ReceiveLavaSecretDungeonGrowthFundRewardResponse& resp);
    void UpdateTokenRewardStates(const ::Server::QuickReceiveLavaSecretDungeonGrowthFundRewardResponse& resp);

protected:
    void OnInit() override { LoadData(); }

private:
    void SetFundStates(const FundStates& states);
};

}  // namespace App::Runtime::Dungeons

#pragma once
#include <cstdint>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Progression {

// One reward line of a battle, as the result screen shows it.
struct BattleReward {
    std::int64_t uid = 0;
    std::int32_t cid = 0;
    const cfg::Items::ItemCfg* Cfg = nullptr;
    std::int64_t Num = 0;
    bool IsFirstReward = false;
};

// The rewards of the running or last battle and the stored battle speed.
class CombatPrepareModel final : public Oru::Core::Architecture::AbstractModel,
                                 public Common::IBattleSpeedQueries {
public:
    bool IsDoubleSpeedBattle = false;
    std::vector<BattleReward> BattleRewards;
    std::int32_t RankValue1 = 0;
    std::int32_t RankValue2 = 0;
    std::int32_t RankValueOffset1 = 0;
    std::int32_t RankValueOffset2 = 0;

    void InitCombatData(const ::Server::CombatDataResponse& msg) {
        IsDoubleSpeedBattle = msg.isdoublespeedbattle();
    }
    void SetDoubleSpeedBattle() { IsDoubleSpeedBattle = !IsDoubleSpeedBattle; }
    bool DoubleSpeedChosen() const override { return IsDoubleSpeedBattle; }
    void ClearCombatPrepareData() { BattleRewards.clear(); }
    void BattleInfoSyncReward(const google::protobuf::RepeatedPtrField<::Oru::RewardsInfo>& rewards);
    void BattleInfoSyncReward(const ::Server::CommonReward* reward);
    void ArenaBattleInfoSyncReward(std::int32_t rank1, std::int32_t rank2, std::int32_t offset1,
                                   std::int32_t offset2, const ::Server::CommonReward* reward);

protected:
    void OnInit() override {}
};

}  // namespace App::Runtime::Progression

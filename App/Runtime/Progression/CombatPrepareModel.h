/*
 * Holds the rewards of a battle, the arena rank values and the player's speed choice, and serves
 * them through its query interfaces. CombatPrepareSystem clears the rewards around a battle's
 * start, lets syncs add to them and lets the result replace them. The speed choice comes from the
 * login data and flips after the server accepts a change.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/BattleModes/IChapterCombat.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Progression {

using BattleModes::BattleReward;

// The rewards of the running or last battle and the stored battle speed.
class CombatPrepareModel final : public Oru::Core::Architecture::AbstractModel,
                                 public Common::IBattleSpeedQueries,
                                 public BattleModes::IBattleRewardQueries,
                                 public BattleModes::IBattleRewardStore {
public:
    // The stored choice alone; CombatPrepareSystem::IsDoubleSpeedBattleState also requires a
    // permanent card.
    bool IsDoubleSpeedBattle = false;
    std::vector<BattleReward> BattleRewards;
    std::int32_t RankValue1 = 0;
    std::int32_t RankValue2 = 0;
    std::int32_t RankValueOffset1 = 0;
    std::int32_t RankValueOffset2 = 0;

    void InitCombatData(const ::Server::CombatDataResponse& msg) {
        IsDoubleSpeedBattle = msg.isdoublespeedbattle();
    }
    // Flips the value instead of taking one, so call it once per accepted change.
    void SetDoubleSpeedBattle() { IsDoubleSpeedBattle = !IsDoubleSpeedBattle; }
    bool DoubleSpeedChosen() const override { return IsDoubleSpeedBattle; }
    // Returns the live list, so a later sync, result or clear changes it and can invalidate
    // iterators the caller holds.
    const std::vector<BattleReward>& Rewards() const override { return BattleRewards; }
    void ClearCombatPrepareData() { BattleRewards.clear(); }
    void ClearBattleRewards() override { ClearCombatPrepareData(); }
    void BattleInfoSyncReward(const google::protobuf::RepeatedPtrField<::Oru::RewardsInfo>& rewards);
    void BattleInfoSyncReward(const ::Server::CommonReward* reward);
    void ArenaBattleInfoSyncReward(std::int32_t rank1, std::int32_t rank2, std::int32_t offset1,
                                   std::int32_t offset2, const ::Server::CommonReward* reward);
    BattleModes::ArenaRankValues ArenaRanks() const override {
        return {RankValue1, RankValue2, RankValueOffset1, RankValueOffset2};
    }

protected:
    void OnInit() override {}
};

}  // namespace App::Runtime::Progression

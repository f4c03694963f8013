#pragma once
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/Queries/BattleTokenQueries.h"
#include "App/Runtime/Common/Queries/DungeonQueries.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Lang/DateTime.h"

namespace App::Runtime::Dungeons {

// The client's copy of the artifact dungeons: per dungeon the level to challenge next and the first-pass
// mask, the exchange counts, the battle token and the stored picks. Only design-data ids get an entry, so
// a reply naming unknown ids, or a great many of them, grows nothing.
class ArtifactDungeonModel final : public Oru::Core::Architecture::AbstractModel,
                                   public Common::ICommonBattleTokenModel,
                                   public Common::IArtifactDungeonLevelState {
public:
    using DateTime = Vell::Lang::DateTime;
    // Reward indices of a milestone.
    static constexpr std::int32_t kFree = 0;
    static constexpr std::int32_t kTier1 = 1;
    static constexpr std::int32_t kTier2 = 2;

    std::map<std::int32_t, std::int32_t> ArtifactDungeonPassingLevel;
    std::map<std::int32_t, std::int32_t> ArtifactDungeonLevelFirstRewardState;
    std::map<std::int32_t, std::int32_t> ExchangeShopItemState;
    std::map<std::int32_t, std::int32_t> ArtifactDungeonTokenState;
    std::map<std::int32_t, std::vector<std::int32_t>> CheatsPrepare;
    std::map<std::int32_t, std::vector<std::int32_t>> SkillPrepare;
    DateTime RecorShopDateTime;
    bool Token32IsUnlock = false;
    bool Token68IsUnlock = false;
    std::int64_t CostVitality = 0;
    DateTime TokenStatrTime;
    DateTime TokenEndTime;
    std::int64_t TokenEndTime_L = 0;
    std::int64_t LastLoginTime = 0;

    void InitArtifactDungeonData(const ::Server::GetArtifactDungeonDataResponse& reply);
    // True when the level to challenge next moved.
    bool UpdateArtifactDungeonLevelState(
        const ::Server::ArtifactDungeonChallengeResultResponse& reply) override;
    // 0 for a dungeon without entry.
    std::int32_t GetArtifactDungeonPassingLevel(std::int32_t ArtifactDungeonID) const;
    std::int32_t GetArtifactDungeonPassHighLevel(std::int32_t ArtifactDungeonID) const;
    bool GetFirstStateIsReceived(std::int32_t Dungeonid, std::int32_t DungeonLevelid) const;
    void RefreshArtifactDungeonShop(const ::Server::RefreshArtifactDungeonShopResponse& reply);
    void RefreshArtifactDungeonShopExchangeItem(
        const ::Server::ExchnageArtifactDungeonShopItemResponse& reply);
    std::int32_t GetShopItemExchangedCount(std::int32_t itemID) const;
    bool TokenIsReceived(std::int32_t tokenId, std::int32_t rewardIndex) const {
        return RewardState(tokenId, rewardIndex) == 1;
    }
    void UpdateArtifactDungeonTokenRewardState(
        const ::Server::ReceiveArtifactDungeonTokenRewardResponse& reply);
    void UpdateArtifactDungeonTokenRewardStates(
        const ::Server::QuickReceiveArtifactDungeonTokenRewardResponse& reply);
    void BuyArtifactDungeonTokonReward(const ::Server::BuyArtifactDungeonTokonRewardResponse& reply);
    void UpdateArtifactDungeonTokenData(const ::Server::UpdateArtifactDungeonTokenDataResponse& reply);
    void SetCheatsPrepare(std::int32_t DungeonID, std::span<const std::int32_t> cheatsids);
    void SetSkillPrepare(std::int32_t DungeonID, std::span<const std::int32_t> skillids);
    // The stored list, or an empty one.
    const std::vector<std::int32_t>& GetCheatsPrepare(std::int32_t DungeonID) const;
    const std::vector<std::int32_t>& GetSkillPrepare(std::int32_t DungeonID) const;
    void SetLoginTime(std::int64_t loginTime);

    bool RechargeToken1IsUnlock() const override { return Token32IsUnlock; }
    bool RechargeToken2IsUnlock() const override { return Token68IsUnlock; }
    std::int32_t CostItemCount() const override { return static_cast<std::int32_t>(CostVitality); }
    std::int32_t RewardState(std::int32_t tokenId, std::int32_t rewardIndex) const override;
    DateTime GetTokenStartTime() const override { return TokenStatrTime; }
    DateTime GetTokenEndTime() const override { return TokenEndTime; }

    // Server seconds as a local date-time; times no calendar holds are pinned to its ends.
    static DateTime LocalTimeOf(std::int64_t unixSeconds);
    // The dungeon's levels in table order; the key of its stored picks is the first one's id (0 without).
    static std::vector<const cfg::ArtifactDungeonLevelCfg*> LevelsOf(std::int32_t dungeonId);
    static std::int32_t FirstLevelId(std::int32_t dungeonId);

protected:
    void OnInit() override;

private:
    void ResetShopCounts(
        const google::protobuf::RepeatedPtrField<::App::ArtifactDungeonShopExchangeState>& states);
    void SetTokenPeriod(std::int64_t start, std::int64_t end);
    static void Store(std::map<std::int32_t, std::vector<std::int32_t>>& picks, std::int32_t dungeonId,
                      std::span<const std::int32_t> ids);
    static const std::vector<std::int32_t>& Find(
        const std::map<std::int32_t, std::vector<std::int32_t>>& picks, std::int32_t dungeonId);
};

}  // namespace App::Runtime::Dungeons

#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Arena/ArenaPlayerBattleData.h"
#include "App/Runtime/Common/Queries/ArenaQueries.h"
#include "App/Runtime/Common/Queries/BattleTokenQueries.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Lang/DateTime.h"

namespace App::Runtime::Arena {

// The client's copy of the arena: the rank rewards and their record times, the
// battle pass, the stored picks, the ranking entries of the player, the top
// three and the challenge candidates, and the defence history. Replies are
// outside input: values are kept as sent, times are pinned to the calendar,
// a reward item without a row and battle-pass masks of no row are left out,
// and no list grows past the reply-list bound.
class ArenaModel final : public Oru::Core::Architecture::AbstractModel,
                         public Common::IArenaQueries,
                         public Common::ICommonBattleTokenModel {
public:
    using DateTime = Vell::Lang::DateTime;
    // Reward indices of a battle-pass row.
    static constexpr std::int32_t kFree = 0;
    static constexpr std::int32_t kTier1 = 1;
    static constexpr std::int32_t kTier2 = 2;
    // Rank reward kinds.
    static constexpr std::int32_t kDaily = 1;
    static constexpr std::int32_t kWeekly = 2;

    ArenaModel();

    std::int32_t ChallengeCount = 0;
    bool IsActiveToken = false;
    std::int32_t TokenChallengeCount = 0;
    bool Token1IsUnlock = false;
    bool Token2IsUnlock = false;
    DateTime TokenStatrTime;
    DateTime TokenEndTime;
    std::map<std::int32_t, std::int32_t> TokenRewardState;
    std::vector<std::int32_t> CheatsPrepareDatas;
    std::vector<std::int32_t> SkillPrepareDatas;
    // Loadouts fetched so far, one per arena id in each list; a loadout keeps its address while held.
    std::vector<std::unique_ptr<ArenaPlayerBattleData>> ExcellentPlayerBattleDatas;
    std::vector<std::unique_ptr<ArenaPlayerBattleData>> ChallengePlayerBattleDatas;
    ArenaPlayerBattleData SelfBattleData;
    std::vector<::App::LeaderboardRankItem> ExcellentPlayerRankItems;
    std::vector<::App::LeaderboardRankItem> ChallengePlayerRankItems;
    std::vector<::App::ArenaBattleHistoryPlayerInfoData> BattleHistory;
    std::vector<std::unique_ptr<ArenaPlayerBattleData>> NotifacationArenaPlayerBattleDatas;
    ::App::LeaderboardRankItem SelfRankItem;
    std::vector<std::int64_t> ChallengePlayerBattleIDs;
    std::vector<cfg::item::Simple> DayRewards;
    std::vector<cfg::item::Simple> WeekRewards;
    bool IsReceivedDailyReward = false;
    bool IsReceivedWeeklyReward = false;
    std::int32_t LastDayRank = 0;
    std::int32_t LastWeekRank = 0;
    std::int64_t ArenaID = 0;
    std::int32_t Serverid = 0;
    std::int32_t WeeklyBuffId = 0;
    DateTime RecordTime;
    DateTime DayRewardRecordTime;
    DateTime WeekRewardRecordTime;
    DateTime WeekResetRecordTime;
    std::int64_t HistoryHighPower = 0;

    // The preparation budget of an arena battle, from the chapter after the
    // highest passed one (at most the last); 0 without a chapter row.
    std::int32_t SkillPoint() const;
    std::int32_t CheatsPoint() const;

    void InitPlayerArenaData(const ::Server::GetPlayerArenaInfoDataResponse& reply);
    // One key per battle-pass row, with the first given mask of its id or 0.
    void UpdateTokenRewardStatesByClear(
        const google::protobuf::RepeatedPtrField<::App::DictionaryKeyIntValueIntData>& states);
    bool IsContentDayReeward() const override { return !IsReceivedDailyReward && !DayRewards.empty(); }
    bool IsContentWeekReeward() const override { return !IsReceivedWeeklyReward && !WeekRewards.empty(); }
    // Whether a battle-pass reward can be claimed now.
    bool IsArenaTokenReward() const override;
    bool GetArenaRewardState(std::int32_t ArenaType) const;
    void UpdateArenaRewardState(std::int32_t ArenaType);

    // The settlements and the new day; each replaces its kind's fields.
    void UpdateDayReward(const ::Server::ArenaUpdateDayRewardResponse& reply);
    void UpdateWeekReward(const ::Server::ArenaUpdateWeekRewardResponse& reply);
    void UpdateWeekReset(const ::Server::ArenaUpdateWeekResetResponse& reply);
    void UpdateNewDayData(const ::Server::UpdateNewDayDataResponse& reply);
    void ActiveArenaToken(const ::Server::ActiveArenaTokenResponse& reply);

    // Null when nothing matches.
    const ::App::LeaderboardRankItem* GetChallengePlayerRankItem(std::int64_t Arenaid) const;
    const ::App::ArenaBattleHistoryPlayerInfoData* GetNotifacationBattlePlayerData(
        std::int64_t Arenaid) const;

    // The player's own loadout, rebuilt from the growth features; the user id
    // and the power are the caller's, as the model reads no system.
    ArenaPlayerBattleData& UpdateSelfBattleData(std::int64_t userId, std::int64_t power);
    // Refill the loadout of the record's id in its list, or add one; null when
    // the list is full, so a flood of ids never grows it past the reply bound.
    ArenaPlayerBattleData* UpdateChallengePlayerBattleData(const ::App::ArenaPlayerBattleInfoData& info);
    ArenaPlayerBattleData* UpdateNotifacationBattlePlayerData(const ::App::ArenaPlayerBattleInfoData& info);
    ArenaPlayerBattleData* UpdateExcellentPlayerBattleData(const ::App::ArenaPlayerBattleInfoData& info);
    // Null when nothing matches.
    ArenaPlayerBattleData* GetChallengeArenaPlayerBattleData(std::int64_t Arenaid) const;
    ArenaPlayerBattleData* GetNotifacationArenaPlayerBattleData(std::int64_t Arenaid) const;
    bool IsContentBattleData(std::int64_t ChallengeArenaid, bool IsRevenge) const;

    void SetSelfRankItem(const ::App::LeaderboardRankItem& item);
    // The own entry and the top three of the arena ranking; a reply without
    // the own entry leaves an empty one, the player off the board.
    void UpdateSelfLeaderBoard(const ::Server::GetLeaderboardResponse& reply);
    void SetChallengePlayerBattleIDs(std::span<const std::int64_t> ids);
    void SetExcellentPlayerRankItems(std::span<const ::App::LeaderboardRankItem> items);
    // Ranked entries ascending, the unranked (0) after them.
    void SetChallengePlayerRankItems(std::span<const ::App::LeaderboardRankItem> items);
    // Newest first.
    void SetBattleHistory(std::span<const ::App::ArenaBattleHistoryPlayerInfoData> history);
    void SetCheatsPrepare(std::span<const std::int32_t> ids);
    void SetSkillPrepare(std::span<const std::int32_t> ids);
    const std::vector<std::int32_t>& GetCheatsPrepareDatas() const { return CheatsPrepareDatas; }
    const std::vector<std::int32_t>& GetSkillPrepareDatas() const { return SkillPrepareDatas; }

    // The shared battle-pass panel's reads.
    bool RechargeToken1IsUnlock() const override { return Token1IsUnlock; }
    bool RechargeToken2IsUnlock() const override { return Token2IsUnlock; }
    std::int32_t CostItemCount() const override { return TokenChallengeCount; }
    // -1 a tier not bought, 0 open, 1 claimed.
    std::int32_t RewardState(std::int32_t rewardId, std::int32_t rewardIndex) const override;
    DateTime GetTokenStartTime() const override { return TokenStatrTime; }
    DateTime GetTokenEndTime() const override { return TokenEndTime; }
    bool TokenIsReceived(std::int32_t tokenId, std::int32_t rewardIndex) const {
        return RewardState(tokenId, rewardIndex) == 1;
    }
    void BuyArenaToken(const ::Server::BuyArenaTokenResponse& reply);
    void SetUnlockToken(std::int32_t Index, bool isUnlock);
    void SetTokenStatrTime(std::int64_t statrTime);
    void SetTokenEndTime(std::int64_t endTime);
    void SetTokenChallengeCount(std::int32_t count);
    void UpdateTokenRewardState(const ::Server::ReceiveArenaTokenRewardResponse& reply);
    void UpdateArenaRewardStates(const ::Server::QuickReceiveArenaTokenRewardResponse& reply);

    // Server seconds as a local date-time; times no calendar holds are pinned to its ends.
    static DateTime LocalTimeOf(std::int64_t unixSeconds);

protected:
    void OnInit() override;

private:
    static std::vector<cfg::item::Simple> Rewards(
        const google::protobuf::RepeatedPtrField<::App::SimpleItemData>& items, const char* what);
};

}  // namespace App::Runtime::Arena

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "App/Protobuf/App.pb.h"
#include "App/Runtime/Arena/ArenaApi.h"
#include "App/Runtime/Arena/ArenaPower.h"
#include "App/Runtime/Arena/LeaderBoardApi.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/BattleTokenQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "Oru/App/Stats/StatsValue.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Async/Task.h"
#include "Vell/Async/Timer.h"

namespace App::Runtime::BattleModes {
class IBaseBattleSystem;
class IDungeonBattleSystem;
}  // namespace App::Runtime::BattleModes

namespace App::Runtime::Arena {

class ArenaModel;
class ArenaPlayerBattleData;

struct ArenaSystemHooks {
    std::function<void(const Oru::App::Stats::StatsProperties&)> UserSet;
    std::function<void(const std::string&)> Toast;
    std::function<std::int64_t()> UserId;
    // A function of the function-unlock table is open.
    std::function<bool(std::int32_t)> IsUnlockFunction;
    // Opening a screen by name answers whether it opened.
    std::function<bool(const std::string&)> OpenView;
    std::function<bool(const std::string&, std::shared_ptr<Oru::Core::UI::UIViewParam>)> OpenViewWith;
};

// The arena on the client: its start state, the periodic refreshes against the
// server clock, rankings, opponents and their loadouts, challenges, rewards,
// tokens, the history and the stored picks; also the battle pass behind the
// shared panel and the player's combat power.
class ArenaSystem : public Oru::Core::Architecture::AbstractSystem,
                    public Common::IClearData,
                    public Common::ICommonBattleTokenSystem {
public:
    // The panel's level, the row it scrolls to and that row's battle count.
    using TokenPanel = Common::ICommonBattleTokenSystem::Panel;

    ArenaSystem();
    ~ArenaSystem() override;
    ArenaSystemHooks Hooks;
    void SetApi(std::unique_ptr<ArenaApi> api) { _api = std::move(api); }

    // Recomputed at every call; a new best is recorded with the server and the analytics.
    std::int64_t CalcPlayerPower();
    // The growth features' current figures; absent features count 0.
    PowerInputs GatherPowerInputs() const;
    // The player's own loadout of the model, refilled for a battle with the current power.
    ArenaPlayerBattleData* UpdateSelfBattleData();
    // Developer check against the server's figure, written to the log.
    void TestPower();
    // Stores the arena's picks on the server; an unchanged choice (the same ids as often each, in any
    // order) sends nothing.
    void RecordArtifactDungeonPrepareCheats(const std::vector<std::int32_t>* Cheatsids);
    // Drops ids the skill table lacks from the list itself first.
    void RecordArtifactDungeonPrepareSkills(std::vector<std::int32_t>* Skillids);
    // Refreshes the own loadout and the opponent's from a challenge's records and
    // hands both to `EnterBattleAct`; nothing happens without an opponent's loadout.
    void UpdateBattleDataAndEnterBattle(
        std::int64_t ChallengeArenaid,
        const google::protobuf::RepeatedPtrField<::App::ArenaPlayerBattleInfoData>& arenaPlayerBattleDatas,
        const std::function<void(std::int32_t, const ArenaPlayerBattleData&, const ArenaPlayerBattleData&)>&
            EnterBattleAct,
        bool IsRevenge);

    // Activates the pass once; a failed activation is tried again at the next opening.
    Vell::Task<void> ActiveArenaToken();
    // Sends only a claim the client cannot already tell is impossible.
    void ReceiveTokenReward(std::int32_t TokenRewardID, std::int32_t TokenRewardIndex) override;
    void QuickReceiveTokenReward() override;
    TokenPanel GetLevelAndToIndexAndPrecess() const override;
    bool IsArenaTokenReward() const;
    // The pushed purchase of a paid tier; any other message is ignored.
    void BuyArenaToken(const google::protobuf::Message& o);
    void ClearData() override;

    // A periodic refresh whose reply failed is asked again this long after the failure,
    // rather than never again until the next login.
    static constexpr float kRefreshRetrySeconds = 60.0f;
    static constexpr const char* kArenaViewName = "ArenaView";

    using Callback = std::function<void()>;
    using BattleDatasCallback =
        std::function<void(const google::protobuf::RepeatedPtrField<::App::ArenaPlayerBattleInfoData>&)>;

    void SetLeaderBoardApi(std::unique_ptr<LeaderBoardApi> api) { _leaderBoardApi = std::move(api); }
    // The arena battle mode, in both of its roles; the arena's preparation runs through it.
    void SetBattleMode(BattleModes::IDungeonBattleSystem* mode, BattleModes::IBaseBattleSystem* base);

    // The login start state; anything else changes nothing.
    void GetArenaData(const google::protobuf::Message* o);
    // One frame: the history mark, then the new-day, settlement and reset checks against the server clock.
    void OnUpdate(float deltaSeconds);
    // Each keeps one request in flight; a reply that leaves its moment passed is asked again the next
    // frame, one that failed kRefreshRetrySeconds later.
    void UpdateNewDayData();
    void UpdateDayReward();
    void UpdateWeekReward();
    void UpdateWeekReset();

    // Every callback runs after a successful reply only, and may be empty.
    void UpdateSelfLeaderBoard(Callback callback);
    void InitRankData(bool IsForce, Callback callback);
    void RefreshChallengeLeaderBoard(bool isfreeofcharge, Callback callback);
    void UpdateBattleLeaderBoardByIDs(std::int32_t leaderboardType, std::int32_t Serverid,
                                      std::span<const std::int64_t> Arenaids, Callback callback);
    // Rewrites the own entry from the local features and moves it to the end of both lists holding it.
    void UpdateSelfShowInfo();
    // Nothing is sent for no ids, and a reply without records calls nothing back.
    void GetArenaBattleData(std::span<const std::int64_t> ArenaIDS, BattleDatasCallback CallBack);
    using LoadoutCallback = std::function<void(const ArenaPlayerBattleData&)>;
    // The loadout of a candidate, a top player or an attacker of the history: a kept one
    // at once, else fetched and kept; nothing is called back when the fetch fails.
    void GetChallengePlayerBattleData(std::int64_t Arenaid, LoadoutCallback CallBack);
    void GetExcellentPlayerBattleData(std::int64_t Arenaid, LoadoutCallback CallBack);
    void GetNotifactionPlayerBattleData(std::int64_t Arenaid, LoadoutCallback CallBack);
    // 1 the daily, 2 the weekly rank reward.
    void ArenaReceivedDayOrWeeklyReward(std::int32_t RewardType);
    // CallBack gets false for a local refusal, true for a successful exchange.
    void ArenaExchangeChallengeToken(std::function<void(bool)> CallBack);
    void OnChallengeToKenChange(std::int64_t num);
    // Fetched only while the history mark is set; each ask then sends its own request.
    void GetBattleHistory(Callback CallBack);
    bool OpenArenaView();
    // Without the challenge's cost the token offer opens instead; with picks left
    // unspent the player confirms first. Callback follows the challenge's start.
    void Challenge(std::int64_t ChallengeArenaid, bool IsRevenge, Callback callback);
    // After a reported duel: the own ranking, then a free refresh of the candidates.
    void ArenaChallengeResult(Callback callback);

protected:
    void OnInit() override;

private:
    ArenaModel* Model() const;
    std::unique_ptr<ArenaApi> _api;
    Common::Subscriptions subscriptions_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    using Done = std::function<void(bool ok)>;
    // A failed refresh keeps its flag set until its retry wait has run out.
    static void RetryLater(float& retryWait) { retryWait = kRefreshRetrySeconds; }
    static void CountDown(bool& inFlight, float& retryWait, float dt);
    void SelfLeaderBoard(Done done);
    void RankData(bool force, Done done);
    void LeaderBoardByIDs(std::int32_t type, std::int32_t serverid, std::span<const std::int64_t> ids,
                          Done done);

    using KeptLoadout = ArenaPlayerBattleData* (*)(ArenaModel&, std::int64_t);
    using KeepLoadout = ArenaPlayerBattleData* (*)(ArenaModel&, const ::App::ArenaPlayerBattleInfoData&);
    void PlayerBattleData(std::int64_t Arenaid, KeptLoadout kept, KeepLoadout keep, LoadoutCallback CallBack);

    std::unique_ptr<LeaderBoardApi> _leaderBoardApi;
    BattleModes::IDungeonBattleSystem* _battleMode = nullptr;
    BattleModes::IBaseBattleSystem* _baseBattleMode = nullptr;
    bool _isUpdateNewDayData = false;
    bool _isUpdateDayReward = false;
    bool _isUpdateWeekReward = false;
    bool _isUpdateWeekReset = false;
    // Seconds left before a failed refresh may be asked again; 0 while none failed.
    float _newDayRetry = 0.0f;
    float _dayRewardRetry = 0.0f;
    float _weekRewardRetry = 0.0f;
    float _weekResetRetry = 0.0f;
    float _tOffset = 10.0f;
    float _timeStep = 600.0f;
    bool _isUpdateBattleHistory = false;
    Vell::Timer _timer;
    Common::ItemManager::ValueListener challengeTokenListener_;
    bool challengeTokenRegistered_ = false;
};

}  // namespace App::Runtime::Arena

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "App/Runtime/Arena/ArenaApi.h"
#include "App/Runtime/Arena/ArenaPower.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Queries/BattleTokenQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "Oru/App/Stats/StatsValue.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Async/Task.h"

namespace App::Runtime::Arena {

class ArenaModel;
class ArenaPlayerBattleData;

struct ArenaSystemHooks {
    std::function<void(const Oru::App::Stats::StatsProperties&)> UserSet;
    std::function<void(const std::string&)> Toast;
    std::function<std::int64_t()> UserId;
};

// The arena's logic: so far the player's combat power and its personal best,
// and the battle pass behind the shared battle-pass panel.
class ArenaSystem : public Oru::Core::Architecture::AbstractSystem,
                    public Common::IClearData,
                    public Common::ICommonBattleTokenSystem {
public:
    // The panel's level, the row it scrolls to and that row's battle count.
    using TokenPanel = Common::ICommonBattleTokenSystem::Panel;

    ArenaSystem();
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
    // Stores the arena's picks on the server; an unchanged choice (same ids, same counts) sends nothing.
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

protected:
    void OnInit() override;

private:
    ArenaModel* Model() const;
    std::unique_ptr<ArenaApi> _api;
    Common::Subscriptions subscriptions_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace App::Runtime::Arena

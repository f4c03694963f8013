#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/BattleModes/CombatApi.h"
#include "App/Runtime/BattleModes/IChapterCombat.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "App/Runtime/Progression/CombatPrepareModel.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Async/Timer.h"

namespace App::Runtime::BattleModes {
class IBattleModeState;
}

namespace App::Runtime::Progression {

class ChapterModle;
class EliteChapterModel;

// Where every battle meets the server: the challenges, sweeps, battle speed,
// the per-minute sync and the result reports.
class CombatPrepareSystem final : public Oru::Core::Architecture::AbstractSystem,
                                  public Common::IClearData,
                                  public BattleModes::IChapterCombatActions,
                                  public BattleModes::ICombatPrepareChallenges {
public:
    ~CombatPrepareSystem() override;

    void ChapterChallenge(std::int32_t chapterId, std::function<void(std::int32_t)> callback);
    void ChapterSweep(std::int32_t chapterId,
                      std::function<void(std::shared_ptr<const ::Server::CommonReward>)> callback);
    void DoubleSweepReward(std::int32_t chapterId, std::function<void()> callback);
    void EliteChapterChallenge(std::int32_t eliteChapterId, std::function<void(std::int32_t)> callback);
    void ArtifactDungeonChallenge() override;
    void ArenaChallenge(std::int64_t ChallengeArenaid, bool IsRevenge) override;
    void BattleDoubleReward(std::function<void()> callback) override;
    void SetDoubleSpeedBattle(std::function<void()> callback) override;
    bool IsDoubleSpeedBattleState() const override;

    void ClearData() override;

    // The battle-minute sync, run once per frame while a battle runs.
    void BattleMinuteSync();
    bool IsSyncing() const { return _battleInfoSyncTimer.IsActive(); }
    // Opens a screen by its registered name; false when this build has none.
    std::function<bool(const std::string&, std::shared_ptr<Oru::Core::UI::UIViewParam>)> OpenView =
        &Oru::Core::UI::UIManager::OpenByName;
    // Replaces the endpoint, for tests that answer in place of the server.
    void SetApi(std::unique_ptr<BattleModes::CombatApi> api) { _combatApi = std::move(api); }

protected:
    void OnInit() override;

private:
    void OnEnterBattle(const Battle::EnterBattleEvent& e);
    void OnExitBattle(const Battle::ExitBattleEvent& e);
    void OnChallengeResult(const Battle::ChallengeResultEvent& e);
    void ChapterResult(const Battle::ChallengeResultEvent& e);
    void EliteResult(const Battle::ChallengeResultEvent& e);
    void ArtifactDungeonResult(const Battle::ChallengeResultEvent& e);
    void GodWarResult(const Battle::ChallengeResultEvent& e);
    void LavaResult(const Battle::ChallengeResultEvent& e);
    void ArenaResult(const Battle::ChallengeResultEvent& e);
    // The prepared artifact dungeon level; null, with a log, when it has no row.
    const cfg::ArtifactDungeonLevelCfg* PreparedArtifactLevel() const;
    bool HasEnergy(std::int32_t cost) const;
    const BattleModes::IBattleModeState* ModeOf(Battle::BattleChapterType kind) const;

    std::unique_ptr<BattleModes::CombatApi> _combatApi = std::make_unique<BattleModes::CombatApi>();
    ChapterModle* _chapterModle = nullptr;
    CombatPrepareModel* _combatPrepareModel = nullptr;
    EliteChapterModel* _eliteChapterModel = nullptr;
    Vell::Timer _battleInfoSyncTimer;
    std::int32_t _battleMinuteTime = 0;
    Battle::BattleChapterType _battleChapterType = Battle::BattleChapterType::None;
    // An arena challenge awaits its reply: each one spends a challenge token, and a second
    // would pay for a duel that cannot start while the first runs.
    bool _arenaChallengeSent = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Common::Subscriptions subscriptions_;
};

}  // namespace App::Runtime::Progression

#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/BattleModes/CombatApi.h"
#include "App/Runtime/BattleModes/IChapterCombat.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "App/Runtime/Progression/CombatPrepareModel.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Async/Timer.h"

namespace App::Runtime::BattleModes {
class IBattleModeState;
}

namespace App::Runtime::Progression {

class ChapterModle;
class EliteChapterModel;

// Where every chapter and elite battle meets the server: the challenges,
// sweeps, battle speed, the per-minute sync and the result reports.
class CombatPrepareSystem final : public Oru::Core::Architecture::AbstractSystem,
                                  public Common::IClearData,
                                  public BattleModes::IChapterCombatActions {
public:
    ~CombatPrepareSystem() override;

    void ChapterChallenge(std::int32_t chapterId, std::function<void(std::int32_t)> callback);
    void ChapterSweep(std::int32_t chapterId,
                      std::function<void(std::shared_ptr<const ::Server::CommonReward>)> callback);
    void DoubleSweepReward(std::int32_t chapterId, std::function<void()> callback);
    void EliteChapterChallenge(std::int32_t eliteChapterId, std::function<void(std::int32_t)> callback);
    void BattleDoubleReward(std::function<void()> callback) override;
    void SetDoubleSpeedBattle(std::function<void()> callback) override;
    bool IsDoubleSpeedBattleState() const override;

    void ClearData() override;

    // The battle-minute sync, run once per frame while a battle runs.
    void BattleMinuteSync();
    bool IsSyncing() const { return _battleInfoSyncTimer.IsActive(); }

protected:
    void OnInit() override;

private:
    void OnEnterBattle(const Battle::EnterBattleEvent& e);
    void OnExitBattle(const Battle::ExitBattleEvent& e);
    void OnChallengeResult(const Battle::ChallengeResultEvent& e);
    void ChapterResult(const Battle::ChallengeResultEvent& e);
    void EliteResult(const Battle::ChallengeResultEvent& e);
    bool HasEnergy(std::int32_t cost) const;
    const BattleModes::IBattleModeState* ModeOf(Battle::BattleChapterType kind) const;

    BattleModes::CombatApi _combatApi;
    ChapterModle* _chapterModle = nullptr;
    CombatPrepareModel* _combatPrepareModel = nullptr;
    EliteChapterModel* _eliteChapterModel = nullptr;
    Vell::Timer _battleInfoSyncTimer;
    std::int32_t _battleMinuteTime = 0;
    Battle::BattleChapterType _battleChapterType = Battle::BattleChapterType::None;
    Common::Subscriptions subscriptions_;
};

}  // namespace App::Runtime::Progression

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/BattleModes/BaseBattleSystem.h"
#include "App/Runtime/BattleModes/BattleShopCtrls.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareModel.h"
#include "App/Runtime/BattleModes/IBattleModeState.h"
#include "App/Runtime/BattleModes/IChapterCombat.h"
#include "App/Runtime/BattleModes/IDungeonBattleSystem.h"
#include "App/Runtime/Common/Queries/DungeonQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Async/Task.h"
#include "Vell/Math/FixedPoint.h"

namespace App::Runtime::Dungeons {

class ArtifactDungeonModel;
class ArtifactDungeonSystem;

// The level list of a dungeon, as the battle's exit reopens it.
struct ArtifactDungeonLevelViewParams : Oru::Core::UI::UIViewParam {
    const cfg::ArtifactDungeonCfg* DungeonCfg = nullptr;
};

// The artifact dungeon's battle: one boss per level, no waves, no time
// limit and no revives. Killing every enemy wins, the hero's death loses.
class ArtifactDungeonBattleSystem final
    : public System::BaseBattleSystem<BattleModes::DungeonBattlePrepareModel>,
      public BattleModes::IDungeonBattleSystem,
      public BattleModes::IBattleModeState,
      public Common::IArtifactDungeonBattle {
public:
    ArtifactDungeonBattleSystem();
    ~ArtifactDungeonBattleSystem() override;

    std::int32_t ArtifactDungeonLevelID = 0;
    void SetArtifactDungeonLevel(int levelId) { ArtifactDungeonLevelID = levelId; }
    const cfg::ArtifactDungeonCfg* ArtifactGungeonCfg() const { return artifactGungeonCfg_; }
    void ArtifactGungeonCfg(const cfg::ArtifactDungeonCfg* value) { artifactGungeonCfg_ = value; }
    const cfg::ArtifactDungeonLevelCfg* ArtifactDungeonLevelCfg() const { return artifactDungeonLevelCfg_; }
    void ArtifactDungeonLevelCfg(const cfg::ArtifactDungeonLevelCfg* value) {
        artifactDungeonLevelCfg_ = value;
    }

    // IDungeonBattleSystem
    std::string GetTitle() override;
    Vell::Task<void> InitData() override;
    void RecordDungeonPrepareCheats(std::vector<int> Cheatsids) override;
    void RecordDungeonPrepareSkills(std::vector<int> Skillids) override;
    // The combat preparation's challenge of the prepared level.
    void PreEnterBattle() override;
    void EnterBattle() override;
    std::int32_t PreparedLevelID() const override { return ArtifactDungeonLevelID; }

    // The screens' faces.
    std::int64_t GetCheatsLimit() override { return 100; }
    bool IsShowChallengeStartTip() override { return false; }
    float GetChallengeTime() override { return 0; }
    bool IsShowExpStatus() override { return false; }
    std::string GetExpStatusText() override { return {}; }
    float GetExpStatusValue() override { return 0; }
    // "mm:ss" of the battle time; rebuilt once per second.
    std::string ProcessTimeText() override;
    // "关卡进度：" and the boss's lost share of its HP; rebuilt only when that moves.
    const std::string& ProcessTimeRatioText() override;
    std::int64_t ProgressStamp() const override;
    Vell::Task<void> ExitBattle(bool IsContinueBattle) override;
    bool IsShowChallengeGoal() override { return false; }
    std::string GetChallengeGoalContent() override { return {}; }
    bool IsShowKillGoalBar() override { return false; }
    std::string GetBossHpTxtContent() override { return {}; }
    float GetBossHpFillAmount() override { return 0; }

    void checkFFBattleResultFunction(int TimeMS) override;
    void OnBattleUpdate(Vell::FP) override {}
    void OnEnterBattleEndStateFunction() override;

    // IBattleModeState, for the result screen.
    bool IsRunning() const override { return isRunning_; }
    bool IsBattle() const override { return _logic != nullptr; }
    bool IsBattleReady() const override { return isBattle_; }
    std::int32_t ChapterId() const override { return ArtifactDungeonLevelID; }
    bool IsQuickBattle() const override { return false; }
    double TotalTime() const override;
    std::int32_t BattleResult() const override { return battleResult_; }
    std::int64_t GoldGain() const override { return 0; }

    // The boss of the running battle; null outside one.
    Battle::Role* Boss() const { return _boss; }
    Vell::FP PassTime() const { return _passTime; }
    // Spawns the level's boss at a random distance beside `basePos`.
    Battle::Role* SpanBoss(int monsterId, const Battle::TSVector& basePos);

protected:
    void OnInit() override;

private:
    Vell::Task<void> EnterBattleTask();
    void AddPreparedSkills();
    Vell::Task<void> ShowResult(bool success);
    // The boss's (HP, MaxHP) for the progress text; (0, 0) without a boss.
    std::pair<std::int64_t, std::int64_t> BossHp() const;
    float ProgressPercent() const;
    std::int32_t WholeSeconds() const;

    const cfg::ArtifactDungeonCfg* artifactGungeonCfg_ = nullptr;
    const cfg::ArtifactDungeonLevelCfg* artifactDungeonLevelCfg_ = nullptr;
    ArtifactDungeonModel* _artifactDungeonModel = nullptr;
    ArtifactDungeonSystem* _artifactDungeonSystem = nullptr;
    const Common::ICheatsBattleQueries* _cheatsSystem = nullptr;
    BattleModes::ICombatPrepareChallenges* _combatPrepareSystem = nullptr;
    Battle::Role* _boss = nullptr;
    Vell::FP _passTime{};

    BattleModes::NoBattleShop noShops_;
    std::int32_t battleResult_ = 999;
    // Bumped by every exit: what a battle already left still awaits ends quietly.
    int battleSerial_ = 0;
    bool exiting_ = false;
    // The boss died: its HP is read as 0 from then on, since the simulation
    // may hand its object to another role.
    bool bossDead_ = false;
    std::int64_t bossMaxHp_ = 0;
    Common::Subscriptions battleEvents_;
    std::int32_t timeTextSecond_ = -1;
    std::string timeText_;
    std::uint32_t ratioBits_ = 0xFFFFFFFFu;
    std::string ratioText_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Chooses the level the next preparation and battle are for.
class SetArtifactDungeonLevelCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    explicit SetArtifactDungeonLevelCommand(std::int32_t levelId) : ArtifactDungeonLevelId(levelId) {}
    std::int32_t ArtifactDungeonLevelId;

protected:
    void OnExecute() override;
};

}  // namespace App::Runtime::Dungeons

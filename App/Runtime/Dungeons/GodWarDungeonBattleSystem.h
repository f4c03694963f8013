#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Battle/Logic/Records/HeroAttr.h"
#include "App/Runtime/BattleModes/BaseBattleSystem.h"
#include "App/Runtime/BattleModes/BattleShopCtrls.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareModel.h"
#include "App/Runtime/BattleModes/IChapterCombat.h"
#include "App/Runtime/BattleModes/IDungeonBattleSystem.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "App/Runtime/Dungeons/DungeonWaves.h"
#include "App/Runtime/Dungeons/GodWarDungeonApi.h"
#include "Oru/App/Stats/StatsValue.h"

namespace App::Runtime::Dungeons {

class GodWarDungeonModel;

// What the end of a floor shows: the result screen's arguments.
class GodWarDungeonBattleSystem;

struct GodWarBattleResult {
    bool IsSuccess = false;
    std::vector<BattleModes::BattleReward> Reward;
    bool IsShowTime = false;
    bool IsShowDoubleReward = false;
};

struct GodWarDungeonBattleHooks {
    std::function<void(std::string_view name, const Oru::App::Stats::StatsProperties& props)> Track;
    // Opens the result screen; false when this build has none.
    std::function<bool(GodWarDungeonBattleSystem& battle, const GodWarBattleResult& result)> OpenResult;
    std::function<void(const char* path)> PlaySound;
};

// The god-war tower's battle: one floor, waves of its monster until the time
// is up, won by the kill goal (the boss on boss floors) before the time runs
// out. The owned enhancements become the hero's attribute bonuses.
class GodWarDungeonBattleSystem final
    : public System::BaseBattleSystem<BattleModes::DungeonBattlePrepareModel>,
      public BattleModes::IDungeonBattleSystem {
public:
    static constexpr std::int64_t kCheatsLimit = 100;

    GodWarDungeonBattleSystem();
    ~GodWarDungeonBattleSystem() override;

    // The base's faces.
    void checkFFBattleResultFunction(int TimeMS) override;
    void OnBattleUpdate(Vell::FP fixedDeltaTime) override;
    void OnEnterBattleEndStateFunction() override;
    Vell::Task<void> ExitBattle(bool IsContinueBattle) override;
    bool IsShowChallengeGoal() override { return true; }
    std::string GetChallengeGoalContent() override;
    bool IsShowKillGoalBar() override;
    std::string GetBossHpTxtContent() override;
    float GetBossHpFillAmount() override;
    float GetChallengeTime() override;
    bool IsShowExpStatus() override { return false; }
    std::string GetExpStatusText() override;
    float GetExpStatusValue() override;
    std::string ProcessTimeText() override;
    const std::string& ProcessTimeRatioText() override;
    std::int64_t ProgressStamp() const override;
    std::int64_t GetCheatsLimit() override { return kCheatsLimit; }
    bool IsShowChallengeStartTip() override { return true; }

    // IDungeonBattleSystem
    std::string GetTitle() override;
    Vell::Task<void> InitData() override;
    void RecordDungeonPrepareCheats(std::vector<int> cheats) override;
    void RecordDungeonPrepareSkills(std::vector<int> skills) override;
    void PreEnterBattle() override;
    void EnterBattle() override;

    // One more defeated enemy.
    void OnMonsterDie();

    std::int32_t KillMonsterNum() const { return _killMonsterNum; }
    std::int32_t GoalKillNum() const { return _goalKillNum; }
    // Milliseconds.
    Vell::FP ProcessTime() const { return ProcessTime_; }
    Vell::FP ChallengeTime() const { return ChallengeTime_; }
    Vell::FP SpanPassTime() const { return _waves.Elapsed(); }
    int CurrentMonsterId() const { return currentMonsterId; }
    // The floor's end: entered, still waiting for the result reply, and what was shown.
    bool IsEnded() const { return ended_; }
    bool IsWaitingForResult() const { return waiting_; }
    const GodWarBattleResult* ShownResult() const { return shown_ ? &result_ : nullptr; }
    // The enhancement bonuses the battle started with.
    const AttrMap& EnhanceBonuses() const { return enhances_; }

    // Replaces the endpoint, for tests that answer in place of the server.
    void SetApi(std::unique_ptr<GodWarDungeonApi> tower);

    GodWarDungeonBattleHooks Hooks;

protected:
    void OnInit() override;

private:
    Vell::Task<void> Enter();
    Vell::Task<void> EndBattle(bool success);
    void Record(std::vector<int> ids, bool skills);
    void InitSkill();
    void UpdateSpanMonster(Vell::FP dt);
    Battle::Role* SpanMonster(int monsterId, const Vell::TSVector& basePos);
    void ShowResult();
    void RegisterBattleEvents();

    GodWarDungeonModel* _godWarModel = nullptr;
    const Common::ICheatsBattleQueries* _cheatsSystem = nullptr;
    BattleModes::IBattleRewardStore* _combatPrepareModel = nullptr;
    // The floor row held for the running battle.
    const cfg::GodWarDungeonCfg* floor_ = nullptr;
    Vell::FP ChallengeTime_{};
    Vell::FP ProcessTime_{};
    DungeonWaveTimer _waves;
    float monsterRefreshTimeScaleFactor = 0.0f;
    std::int32_t _killMonsterNum = 0;
    std::int32_t _goalKillNum = 0;
    int currentMonsterId = 0;
    AttrMap enhances_;
    Battle::HeroAttr spawnAttrs_;
    BattleModes::NoBattleShop noShop_;

    // The end of the running battle.
    bool ended_ = false;
    bool waiting_ = false;
    bool shown_ = false;
    bool leaving_ = false;
    GodWarBattleResult result_;
    // Bumped by every exit: an end of a battle already left finishes quietly.
    int battleSerial_ = 0;

    // The HUD texts, rebuilt only when what they show changes.
    std::int64_t timeTextSeconds_ = -1;
    std::string timeText_;
    std::int64_t killTextCount_ = -1;
    std::string killText_;

    std::unique_ptr<GodWarDungeonApi> _api;
    Common::Subscriptions battleEvents_;
    // Replies that arrive after this system is gone find it expired.
    std::shared_ptr<GodWarDungeonBattleSystem*> self_ = std::make_shared<GodWarDungeonBattleSystem*>(this);
};

}  // namespace App::Runtime::Dungeons

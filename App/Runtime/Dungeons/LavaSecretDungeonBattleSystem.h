#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Battle/Logic/Records/HeroAttr.h"
#include "App/Runtime/BattleModes/BaseBattleSystem.h"
#include "App/Runtime/BattleModes/BattleShopCtrls.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareModel.h"
#include "App/Runtime/BattleModes/IChapterCombat.h"
#include "App/Runtime/BattleModes/IDungeonBattleSystem.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonApi.h"
#include "Oru/App/Stats/StatsService.h"
#include "Vell/Math/FixedPoint.h"

namespace App::Runtime::Dungeons {

class LavaSecretDungeonModel;
class LavaSecretDungeonBattleSystem;

// What the lava battle opens, plays and reports outside the simulation; tests record them.
struct LavaSecretDungeonBattleHooks {
    std::function<void(LavaSecretDungeonBattleSystem& battle, bool win)> OpenResult;
    std::function<void(const char* clip)> PlaySound;
    std::function<void(std::string_view event, const Oru::App::Stats::StatsProperties& props)> Track;
    // The dungeon tab's lava screen, after the battle is left to go on.
    std::function<void()> OpenDungeonView;
};

// The lava dungeon's floor battle: a timed fight in the floor's scene, won by
// reaching the kill goal before the countdown ends. Waves come on a timer
// that runs on from one battle to the next; on a boss floor every monster is
// flagged as boss.
class LavaSecretDungeonBattleSystem final
    : public System::BaseBattleSystem<BattleModes::DungeonBattlePrepareModel>,
      public BattleModes::IDungeonBattleSystem {
public:
    LavaSecretDungeonBattleSystem();
    ~LavaSecretDungeonBattleSystem() override;

    // IDungeonBattleSystem
    std::string GetTitle() override;
    Vell::Task<void> InitData() override;
    void RecordDungeonPrepareCheats(std::vector<int> cheats) override;
    void RecordDungeonPrepareSkills(std::vector<int> skills) override;
    void PreEnterBattle() override;
    void EnterBattle() override;

    bool IsPassMaxLevel() const;
    bool IsSkipEmbattle() const;
    void SetSkipEmbattle(bool IsSkip);
    Vell::Task<void> ExitBattle(bool IsContinueBattle) override;
    void OnMonsterDie() {
        if (_killMonsterNum < INT32_MAX) ++_killMonsterNum;
    }
    // No step of the game asks for it.
    static std::int64_t CalMonsterBattleValue(const std::map<cfg::Role::AttrType, std::int64_t>& attrs);
    // A monster attribute scaled by a ratio in ten-thousandths: the product and
    // the quotient in single precision, truncated.
    static std::int64_t ScaledMonsterAttr(std::int64_t value, std::int64_t ratio);

    // The battle screens' faces.
    std::int64_t GetCheatsLimit() override { return 100; }
    bool IsShowChallengeStartTip() override { return true; }
    float GetChallengeTime() override;
    bool IsShowExpStatus() override { return false; }
    std::string GetExpStatusText() override;
    float GetExpStatusValue() override;
    std::string ProcessTimeText() override;
    const std::string& ProcessTimeRatioText() override;
    std::int64_t ProgressStamp() const override { return RemainingSeconds(); }
    bool IsShowChallengeGoal() override { return true; }
    std::string GetChallengeGoalContent() override;
    bool IsShowKillGoalBar() override;
    std::string GetBossHpTxtContent() override;
    float GetBossHpFillAmount() override;

    void checkFFBattleResultFunction(int TimeMS) override;
    void OnBattleUpdate(Vell::FP fixedDeltaTime) override;
    void OnEnterBattleEndStateFunction() override;

    // Around the player's x at 600 to 1000 on either side: three draws of the battle generator.
    Battle::Role* SpanMonster(int monsterId, const Battle::TSVector& basePos, bool isElite, bool IsBoss);
    // Draws a position it does not use, then spawns as SpanMonster does: six draws.
    Battle::Role* SpanBoss(int monsterId, const Battle::TSVector& basePos);

    // Milliseconds.
    Vell::FP ChallengeTime() const { return ChallengeTime_; }
    Vell::FP ProcessTime() const { return ProcessTime_; }
    int KillMonsterNum() const { return _killMonsterNum; }
    int GoalKillNum() const { return _goalKillNum; }
    // 0 for a won floor, 999 for a lost one.
    std::int32_t BattleResult() const { return battleResult_; }

    // Replaces the endpoint, for tests that answer in place of the server.
    void SetApi(std::unique_ptr<LavaSecretDungeonApi> api) { _api = std::move(api); }

    LavaSecretDungeonBattleHooks Hooks;

protected:
    void OnInit() override;

private:
    const cfg::LavaSecretDungeonCfg* Floor() const;
    int RemainingSeconds() const;
    Vell::Task<void> EnterBattleTask();
    void InitSkill();
    void RegisterKills();
    void Track(std::string_view event, std::int32_t floorNumber) const;
    static Vell::Task<void> EndBattle(std::weak_ptr<LavaSecretDungeonBattleSystem*> weak, int serial,
                                      bool win);

    LavaSecretDungeonModel* _lavaSecretDungeonModel = nullptr;
    const Common::ICheatsBattleQueries* _cheatsSystem = nullptr;
    BattleModes::IBattleRewardStore* _combatPrepareModel = nullptr;
    std::unique_ptr<LavaSecretDungeonApi> _api;
    Vell::FP ChallengeTime_;
    Vell::FP ProcessTime_;
    Vell::FP _spanPassTime;
    Battle::Role* _boss = nullptr;
    float monsterRefreshTimeScaleFactor = 0;
    int _killMonsterNum = 0;
    int _goalKillNum = 0;
    int currentMonsterId = 0;

    // The fought floor's row, the wave interval and the wave size, checked at entry.
    const cfg::LavaSecretDungeonCfg* floor_ = nullptr;
    Vell::FP waveInterval_;
    int waveMonsterNum_ = 0;
    int maxMonsterNum_ = 0;
    std::int32_t battleResult_ = 999;
    // Bumped by every exit: a result wait of a battle already left ends quietly.
    int battleSerial_ = 0;
    bool exiting_ = false;
    Battle::HeroAttr spawnAttrs_;
    // The floor battle sells nothing: the level-up panel shows its effects only.
    BattleModes::NoBattleShop noShop_;
    // The remaining-time text, built once per shown second.
    int shownSeconds_ = -1;
    std::string timeText_;
    Common::Subscriptions battleEvents_;
    std::shared_ptr<LavaSecretDungeonBattleSystem*> self_ =
        std::make_shared<LavaSecretDungeonBattleSystem*>(this);
};

}  // namespace App::Runtime::Dungeons

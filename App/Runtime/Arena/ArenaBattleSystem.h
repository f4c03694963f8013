#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Arena/ArenaPlayerBattleData.h"
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Battle/Logic/Records/BattleRoleData.h"
#include "App/Runtime/BattleModes/BaseBattleSystem.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareModel.h"
#include "App/Runtime/BattleModes/IArenaBattleSystem.h"
#include "App/Runtime/BattleModes/IChapterCombat.h"
#include "App/Runtime/BattleModes/IDungeonBattleSystem.h"
#include "App/Runtime/Common/Queries/ArenaQueries.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Async/Task.h"
#include "Vell/Math/FixedPoint.h"

namespace App::Runtime::Arena {

class ArenaModel;
class ArenaSystem;

using Common::ArenaMatchViewParams;

// What the duel's result screen shows.
struct ArenaBattleResultViewParams : Oru::Core::UI::UIViewParam {
    BattleModes::IBaseBattleSystem* BattleSystem = nullptr;
    std::int32_t Head1 = 0;
    std::int32_t Head2 = 0;
    std::int32_t HeadWin1 = 0;
    std::int32_t HeadWin2 = 0;
    std::string Name1;
    std::string Name2;
    std::string RankValue1;
    std::string RankValue2;
    std::int32_t RankValueOffset1 = 0;
    std::int32_t RankValueOffset2 = 0;
    bool IsVictory = false;
    std::vector<BattleModes::BattleReward> Rewards;
};

struct ArenaBattleHooks {
    // Opens an arena screen by its registered name; false when the build lacks it.
    std::function<bool(const std::string&, std::shared_ptr<Oru::Core::UI::UIViewParam>)> OpenView;
};

// One arena duel: the player's loadout against a stored one, both fighting on
// their own for at most 30 s of battle time. Only the opponent's death wins.
class ArenaBattleSystem final : public System::BaseBattleSystem<BattleModes::DungeonBattlePrepareModel>,
                                public BattleModes::IDungeonBattleSystem,
                                public BattleModes::IArenaBattleSystem,
                                public Common::IArenaCombat {
public:
    static constexpr std::int32_t kDuelMilliseconds = 30000;
    static constexpr const char* kScene = "Level_98";

    ArenaBattleSystem();
    ~ArenaBattleSystem() override;

    ArenaBattleHooks Hooks;
    Battle::Role* Player2 = nullptr;
    Vell::FP BattleLeftTime{};
    bool IsRevenge = false;

    // Fire and forget; a second entry during a duel is refused.
    void EnterBattle(std::int32_t weeklyBuffId, const ArenaPlayerBattleData& SelfData,
                     const ArenaPlayerBattleData& EnemyData, bool IsRevenge);

    Battle::BattleRoleData GetHeroBattleRoleData(const AttrMap* enhances) override;
    void checkFFBattleResultFunction(int TimeMS) override;
    bool IsShowChallengeGoal() override { return false; }
    std::string GetChallengeGoalContent() override { return "击败对手"; }
    bool IsShowKillGoalBar() override { return false; }
    // The arena's progress area replaces the ones that ask these.
    std::string GetBossHpTxtContent() override;
    float GetBossHpFillAmount() override;
    void OnBattleUpdate(Vell::FP fixedDeltaTime) override;
    void OnEnterBattleEndStateFunction() override;
    Vell::Task<void> ExitBattle(bool IsContinueBattle) override;
    // Seconds of the whole duel.
    float GetChallengeTime() override;
    bool IsShowExpStatus() override { return false; }
    std::string GetExpStatusText() override;
    float GetExpStatusValue() override;
    // "mm:ss" of the time left; rebuilt once per second.
    std::string ProcessTimeText() override;
    const std::string& ProcessTimeRatioText() override;
    std::int64_t ProgressStamp() const override { return WholeSecondsLeft(); }
    std::int64_t GetCheatsLimit() override { return 100; }
    bool IsShowChallengeStartTip() override { return true; }

    // IDungeonBattleSystem
    std::string GetTitle() override { return "演武场"; }
    Vell::Task<void> InitData() override;
    void RecordDungeonPrepareCheats(std::vector<int> Cheatsids) override;
    void RecordDungeonPrepareSkills(std::vector<int> Skillids) override;
    // Duels start from the arena's challenge; the preparation's button has none to start.
    void PreEnterBattle() override;
    void EnterBattle() override {}

    // IArenaBattleSystem
    Battle::Role* GetRole1() override { return GetPlayer(); }
    Battle::Role* GetRole2() override { return Player2; }
    BattleModes::ArenaPlayerBattleData GetPlayer1() override;
    BattleModes::ArenaPlayerBattleData GetPlayer2() override;

    // IArenaCombat
    void MatchFaces(std::int64_t ChallengeArenaid, bool IsRevenge,
                    ArenaMatchViewParams& match) const override;
    bool IsContentBattleData(std::int64_t ChallengeArenaid, bool IsRevenge) const override;
    void SetTokenChallengeCount(std::int32_t count) override;
    void UpdateBattleDataAndEnterBattle(
        std::int64_t ChallengeArenaid,
        const google::protobuf::RepeatedPtrField<::App::ArenaPlayerBattleInfoData>& arenaPlayerBattleDatas,
        bool IsRevenge, std::function<void()> entered) override;
    bool IsRevengeDuel() const override { return IsRevenge; }
    void ArenaChallengeResult(std::function<void()> completion) override;

    // The duel's loadouts; empty outside a duel.
    const ArenaPlayerBattleData& SelfData() const { return _selfData; }
    const ArenaPlayerBattleData& EnemyData() const { return _enemyData; }
    std::int32_t BattleResult() const { return battleResult_; }
    const BattleModes::BattleHeroSkills& Player2Skills() const { return _player2BattleHeroSkills; }
    const std::vector<BattleModes::BattleCheats>& Player2Cheats() const { return _player2BattleCheats; }

protected:
    void OnInit() override;

private:
    Vell::Task<void> EnterBattleTask();
    void ResetData();
    Battle::BattleRoleData GetBattleRoleData(const ArenaPlayerBattleData& data) const;
    void SpawnEnemy(const ArenaPlayerBattleData& data);
    void InitSkill();
    void InitSkill(Battle::Role& role, BattleModes::BattleHeroSkills& battleHeroSkills,
                   const ArenaPlayerBattleData& data);
    void InitChests(Battle::Role& role, const ArenaPlayerBattleData& data,
                    std::vector<BattleModes::BattleCheats>& battleCheats);
    void AddWeeklyBuff();
    Vell::Task<void> ShowResult(bool won);
    bool Player2Dead() const;
    std::int32_t WholeSecondsLeft() const;

    const Common::ICheatsBattleQueries* _cheatsSystem = nullptr;
    ArenaSystem* _arenaSystem = nullptr;
    ArenaModel* _arenaModel = nullptr;
    ArenaPlayerBattleData _selfData;
    ArenaPlayerBattleData _enemyData;
    BattleModes::BattleHeroSkills _player2BattleHeroSkills;
    std::vector<BattleModes::BattleCheats> _player2BattleCheats;
    BattleModes::BattleCheatAttrCache _player2BattleCheatAttrCache;
    std::int32_t _weeklyBuffId = 0;

    std::int32_t battleResult_ = 999;
    // The opponent died: read from then on, since the simulation may hand its object to another role.
    bool player2Dead_ = false;
    // Bumped by every exit: what a duel already left still awaits ends quietly.
    int battleSerial_ = 0;
    bool exiting_ = false;
    std::int32_t timeTextSecond_ = -1;
    std::string timeText_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace App::Runtime::Arena

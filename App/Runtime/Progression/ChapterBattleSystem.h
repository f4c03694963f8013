#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "App/Runtime/BattleModes/IBattleModeState.h"
#include "App/Runtime/Progression/BaseChapterBattleSystem.h"
#include "App/Runtime/Progression/ChapterBattleModel.h"

namespace App::Runtime::System {

// The normal chapter battle: enters the battle scene, runs the chapter's
// clock over the simulation, reports the result and leaves the scene.
class ChapterBattleSystem final : public BaseChapterBattleSystem<Progression::ChapterBattleModel>,
                                  public BattleModes::IChapterBattleMode {
public:
    ~ChapterBattleSystem() override;

    // Yields false, touching nothing, while a battle runs; false, leaving no
    // battle behind, when the entry fails; fails for a chapter without a row.
    Vell::Task<bool> EnterBattle(std::int32_t ChallengeChapterID, bool isQuickBattle);
    // Leaves the scene; the main screen comes back through the exit event.
    Vell::Task<void> ExitBattle(bool IsContinueBattle = false) override;

    bool IsRunning() const override { return isRunning_; }
    bool IsBattle() const override { return _logic != nullptr; }
    bool IsBattleReady() const override { return isBattle_; }
    std::int32_t ChapterId() const override { return chapterId_; }
    bool IsQuickBattle() const override { return isQuickBattle_; }
    double TotalTime() const override { return ChapterSeconds(); }
    std::int32_t BattleResult() const override { return battleResult_; }
    std::int64_t GoldGain() const override { return HeroGoldGain(); }

    BattleModes::ChapterType GetChpaterType() const override {
        return BattleModes::ChapterType::NormalChapter;
    }
    void InitPrepareSkill() override;
    bool IsShowChallengeGoal() override { return false; }
    std::string GetChallengeGoalContent() override { return {}; }
    bool IsShowKillGoalBar() override { return false; }
    // Never asked for: the kill-goal bar is hidden.
    std::string GetBossHpTxtContent() override { return {}; }
    float GetBossHpFillAmount() override { return 0; }
    void OnEnterBattleEndStateFunction() override;

    void InitData();

private:
    bool isQuickBattle_ = false;
    std::int32_t chapterId_ = 0;
};

}  // namespace App::Runtime::System

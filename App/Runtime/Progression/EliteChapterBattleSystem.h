#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "App/Runtime/BattleModes/IBattleModeState.h"
#include "App/Runtime/Progression/BaseChapterBattleSystem.h"
#include "App/Runtime/Progression/ChapterBattleModel.h"

namespace App::Runtime::Progression {
template <class T>
class AutoTouchChapter;
}  // namespace App::Runtime::Progression

namespace App::Runtime::System {

// The elite chapter battle: the chapter battle over the elite tables, with no
// quick battle and no preset skills, answered by auto-play while it is on.
class EliteChapterBattleSystem final : public BaseChapterBattleSystem<Progression::EliteChapterBattleModel>,
                                       public BattleModes::IEliteChapterBattleMode {
public:
    ~EliteChapterBattleSystem() override;

    // Yields false, touching nothing, while a battle runs; false, leaving no
    // battle behind, when the entry fails; fails for an elite chapter without a row.
    Vell::Task<bool> EnterBattle(std::int32_t ChallengeChapterID);
    // Auto-play goes before the exit is announced.
    Vell::Task<void> ExitBattle(bool IsContinueBattle = false) override;

    bool IsRunning() const override { return isRunning_; }
    bool IsBattle() const override { return _logic != nullptr; }
    bool IsBattleReady() const override { return isBattle_; }
    std::int32_t ChapterId() const override { return chapterId_; }
    bool IsQuickBattle() const override { return false; }
    double TotalTime() const override { return ChapterSeconds(); }
    std::int32_t BattleResult() const override { return battleResult_; }
    std::int64_t GoldGain() const override { return HeroGoldGain(); }

    BattleModes::ChapterType GetChpaterType() const override {
        return BattleModes::ChapterType::EliteChapter;
    }
    bool IsShowChallengeGoal() override { return false; }
    std::string GetChallengeGoalContent() override { return {}; }
    bool IsShowKillGoalBar() override { return false; }
    // Never asked for: the kill-goal bar is hidden.
    std::string GetBossHpTxtContent() override { return {}; }
    float GetBossHpFillAmount() override { return 0; }
    void OnEnterBattleEndStateFunction() override;

    // The auto-play of the running battle, or null.
    Progression::AutoTouchChapter<Progression::EliteChapterBattleModel>* AutoTouch() const {
        return autoTouch_.get();
    }

private:
    std::int32_t chapterId_ = 0;
    std::shared_ptr<Progression::AutoTouchChapter<Progression::EliteChapterBattleModel>> autoTouch_;
};

}  // namespace App::Runtime::System

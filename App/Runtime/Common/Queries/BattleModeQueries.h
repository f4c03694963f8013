#pragma once
#include <cstdint>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "Vell/Async/Task.h"

// A running battle of any mode, as the screens and popups opened over it
// see it.
namespace App::Runtime::Battle {
class Role;
}

namespace App::Runtime::Common {

// A running battle as the screens and popups opened over it see it: it
// pauses while any pausing popup is open.
class IBaseBattleSystem {
public:
    virtual ~IBaseBattleSystem() = default;
    virtual void OpenNeedPauseView(std::type_index view) = 0;
    virtual void CloseNeedPauseView(std::type_index view) = 0;

    virtual std::int64_t GetCheatsLimit() { return 0; }
    virtual bool IsShowChallengeStartTip() { return false; }
    // The screens that hold the battle paused, oldest first.
    virtual const std::vector<std::type_index>& GetNeedPauseView() const {
        static const std::vector<std::type_index> none;
        return none;
    }
    // Null before the hero is built.
    virtual Battle::Role* GetPlayer() { return nullptr; }
    // Seconds.
    virtual float GetChallengeTime() { return 0; }
    virtual bool IsShowExpStatus() { return false; }
    virtual std::string GetExpStatusText() { return {}; }
    virtual float GetExpStatusValue() { return 0; }
    virtual std::string ProcessTimeText() { return {}; }
    // Kept by the battle and rewritten in place as the ratio moves.
    virtual const std::string& ProcessTimeRatioText() {
        static const std::string none;
        return none;
    }
    // What the two progress texts are made from: they change only when it
    // does, so a screen asks for them again only then. -1: ask every frame.
    virtual std::int64_t ProgressStamp() const { return -1; }
    virtual int GetFetterNum(int partId) {
        (void)partId;
        return 0;
    }
    virtual void Resume() {}
    virtual void Revive() {}
    virtual void CancelRevive() {}
    virtual Vell::Task<void> ExitBattle(bool IsContinueBattle) {
        (void)IsContinueBattle;
        co_return;
    }
    virtual bool IsBattleReady() const { return false; }
    // Revives left and revives granted.
    virtual std::pair<int, int> GetReviveTimes() { return {0, 0}; }
    virtual bool IsShowChallengeGoal() { return false; }
    virtual std::string GetChallengeGoalContent() { return {}; }
    virtual bool IsShowKillGoalBar() { return false; }
    virtual std::string GetBossHpTxtContent() { return {}; }
    virtual float GetBossHpFillAmount() { return 0; }
};

}  // namespace App::Runtime::Common

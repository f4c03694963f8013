#include "App/Runtime/Progression/EliteChapterBattleSystem.h"

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/BattleModes/AutoTouchManager.h"
#include "App/Runtime/Progression/AutoTouchChapter.h"
#include "App/Runtime/Progression/IChapterCfg.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::System {

using namespace App::Runtime::Progression;
using Battle::BattleChapterType;

EliteChapterBattleSystem::~EliteChapterBattleSystem() {
    // A battle still installed when the architecture goes leaves no auto-play behind.
    if (autoTouch_ && BattleModes::AutoTouchManager::Instance().Installed() == autoTouch_.get())
        BattleModes::AutoTouchManager::Instance().Disable();
}

Vell::Task<bool> EliteChapterBattleSystem::EnterBattle(std::int32_t ChallengeChapterID) {
    // A second entry is refused before anything of the running battle changes.
    if (isRunning_) {
        Vell::Log::Warning("enter battle twice!");
        co_return false;
    }
    chapterId_ = ChallengeChapterID;
    battleResult_ = static_cast<std::int32_t>(Battle::BATTLE_RESULT::BATTLE_RESULT_DEFAULT);
    // An unknown elite chapter ends the entry here, before the scene is touched; the task reports it.
    const bool entered = co_await ChapterBattleSystemBase::EnterBattle(
        std::make_unique<EliteChapterCfg>(ChallengeChapterID),
        std::make_unique<EliteMonsterGrowupCfg>(*Tables().EliteMonsterGrowup()));
    if (!entered) co_return false;
    SendEvent(Battle::EnterBattleEvent{ChallengeChapterID, BattleChapterType::EliteChapter});
    // Installed only once the battle runs, so the switch is read before the first screen opens.
    autoTouch_ = std::make_shared<AutoTouchChapter<Progression::EliteChapterBattleModel>>(*this);
    BattleModes::AutoTouchManager::Instance().Init(autoTouch_);
    co_return true;
}

Vell::Task<void> EliteChapterBattleSystem::ExitBattle(bool IsContinueBattle) {
    BattleModes::AutoTouchManager::Instance().Disable();
    autoTouch_.reset();
    SendEvent(Battle::ExitBattleEvent{chapterId_, BattleChapterType::EliteChapter});
    // A battle already left is not unloaded again: that would close the screens opened since.
    if (!isRunning_) co_return;
    ++battleSerial_;
    co_await ChapterBattleSystemBase::ExitBattle(IsContinueBattle);
}

void EliteChapterBattleSystem::OnEnterBattleEndStateFunction() {
    const Battle::Role* p = GetPlayer();
    const bool success = p != nullptr && !p->IsDead();
    SetBattleResult(success ? Battle::BATTLE_RESULT::BATTLE_RESULT_VICTORY
                            : Battle::BATTLE_RESULT::BATTLE_RESULT_DEFAULT);
    battleResult_ = static_cast<std::int32_t>(GetBattleResult());
    AwaitResultAndOpen(BattleChapterType::EliteChapter, success).Forget();
}

}  // namespace App::Runtime::System

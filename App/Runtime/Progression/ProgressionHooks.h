#pragma once
#include <cstdint>
#include <functional>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Records/BattleRoleData.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/GameObject.h"

namespace App::Runtime::Progression {

// What progression opens or asks of screens and features that are built
// elsewhere. Each is empty until its owner installs it; progression then goes
// on as if the screen had closed at once.
struct ProgressionHooks {
    // The function-unlock popup; it clears ChapterSystem::IsShowFunctionLockView when it closes.
    std::function<void(const cfg::Chapter::MainViewLockBtnCfg&)> openUnlockFunctionView;
    std::function<bool()> isMainViewOpen;
    // The energy purchase offer shown before the "体力不足" toast.
    std::function<void()> showEnergyPurchase;
    // The store-rating offer after a new highest chapter, and whether it is up.
    std::function<Vell::Task<void>(std::int32_t chapterid)> autoOpenIosScoreRewardView;
    std::function<bool()> isShowIosScoreRewardView;
    // The hero as the growth features build it for a battle.
    std::function<Battle::BattleRoleData()> battleHero;
    // The battle screen's boss warning; it calls `shown` once it has been shown.
    std::function<void(std::function<void()> shown)> showBossWarning;
    // The battle result screen, opened once the result's reply has come;
    // leaving it exits the battle.
    std::function<void(bool victory)> openBattleResult;
    // The drawn battle scene's root, which carries the scene component and the
    // driver; a headless scene when empty.
    std::function<Vell::Ref<Vell::GameObject>()> makeBattleScene;
};

// Reset with the engine, so each test starts without hooks.
ProgressionHooks& Hooks();

}  // namespace App::Runtime::Progression

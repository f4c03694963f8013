/*
 * Fills the hooks through which the battle modes open screens, so the modes need not know the view
 * classes. The battle and result hooks each pack a fresh param and let UIManager open the view by
 * its type. InstallBattleScreens has to run before a mode calls one of these hooks.
 */
#include "App/Runtime/BattleScreens/BattleScreens.h"

#include <memory>

#include "App/Runtime/BattleModes/IBattleModeState.h"
#include "App/Runtime/BattleModes/IChapterCombat.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/BattleScreens/BattleResultView.h"
#include "App/Runtime/BattleScreens/BattleScreenHelpers.h"
#include "App/Runtime/BattleScreens/BattleSkillTips.h"
#include "App/Runtime/BattleScreens/BattleView.h"
#include "App/Runtime/BattleScreens/HurtStatisticsView.h"
#include "Oru/Core/UI/UIManager.h"

namespace App::Runtime::BattleScreens {

void InstallBattleScreens() {
    auto& hooks = BattleModes::Hooks();
    hooks.openBattleView = [](BattleModes::IBaseBattleSystem& battle) {
        auto p = std::make_shared<BattleViewParam>();
        // Only the address is passed on, so the battle has to outlive the view.
        p->BattleSystem = &battle;
        Oru::Core::UI::UIManager::Instance()->OpenView(typeid(BattleView), p).Forget();
    };
    hooks.openBattleResult = [](BattleModes::IBaseBattleSystem& battle, bool victory) {
        // A battle that does not implement this interface gives null, which leads to a time of 0
        // and a hidden clock.
        const auto* mode = dynamic_cast<const BattleModes::IBattleModeState*>(&battle);
        auto p = std::make_shared<BattleResultViewParam>();
        p->IsSuccess = victory;
        p->BattleSystem = &battle;
        p->TotalTime = mode ? mode->TotalTime() : 0;
        // The timed floors (tower, lava) keep no battle clock of their own to show.
        p->IsShowTime = mode != nullptr;
        // The doubled reward is the chapters' own request; no other mode offers it.
        p->IsShowDoubleReward = dynamic_cast<const BattleModes::IChapterBattleMode*>(&battle) != nullptr ||
                                dynamic_cast<const BattleModes::IEliteChapterBattleMode*>(&battle) != nullptr;
        // The param gets its own list, which the result view is free to sort. Without the utility
        // it stays empty.
        if (const auto* rewards = UtilityOf<BattleModes::IBattleRewardQueries>())
            p->Reward = rewards->Rewards();
        Oru::Core::UI::UIManager::Instance()->OpenView(typeid(BattleResultView), p).Forget();
    };
    hooks.openHurtStatistics = [](BattleModes::IBaseBattleSystem& battle) { OpenHurtStatistics(&battle); };
    InstallSkillTips();
}

}  // namespace App::Runtime::BattleScreens

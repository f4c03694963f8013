#include "App/Runtime/Battle/Screens/BattleScreens.h"

#include <memory>

#include "App/Runtime/Battle/Modes/ProgressionHooks.h"
#include "App/Runtime/Battle/Screens/BattleResultView.h"
#include "App/Runtime/Battle/Screens/BattleSkillTips.h"
#include "App/Runtime/Battle/Screens/BattleView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/ChapterBattleSystem.h"
#include "App/Runtime/Progression/CombatPrepareModel.h"
#include "Oru/Core/UI/UIManager.h"

namespace App::Runtime::Battle::Screens {

void InstallBattleScreens() {
    auto& hooks = Progression::Hooks();
    hooks.openBattleView = [](Progression::IBaseBattleSystem& battle) {
        auto p = std::make_shared<BattleViewParam>();
        p->BattleSystem = &battle;
        Oru::Core::UI::UIManager::Instance()->OpenView(typeid(BattleView), p).Forget();
    };
    hooks.openBattleResult = [](bool victory) {
        auto& game = Runtime::GameArchitecture::Interface();
        auto* mode = game.GetSystem<Progression::ChapterBattleSystem>();
        auto p = std::make_shared<BattleResultViewParam>();
        p->IsSuccess = victory;
        p->BattleSystem = mode;
        p->TotalTime = mode ? mode->TotalTime() : 0;
        if (const auto* combat = game.GetModel<Progression::CombatPrepareModel>())
            p->Reward = combat->BattleRewards;
        Oru::Core::UI::UIManager::Instance()->OpenView(typeid(BattleResultView), p).Forget();
    };
    InstallSkillTips();
}

}  // namespace App::Runtime::Battle::Screens

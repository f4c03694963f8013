/*
 * Opens the damage statistics view by looking its type up by name and handing it the battle
 * through a parameter object.
 */
#include "App/Runtime/Battle/Screens/HurtStatisticsView.h"

#include <memory>

#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle::Screens {

void OpenHurtStatistics(Common::IBaseBattleSystem* battle) {
    if (battle == nullptr) return;
    const auto* entry = Oru::Core::UI::UIViewRegistry::FindByName("HurtStatisticsView");
    if (entry == nullptr) {
        Vell::Log::Warning("HurtStatisticsView is not part of this build");
        return;
    }
    auto p = std::make_shared<HurtStatisticsViewParam>();
    // Only the pointer is stored; the parameter does not own the battle.
    p->BaseBattleSystem = battle;
    Oru::Core::UI::UIManager::Instance()->OpenView(entry->type, p).Forget();
}

}  // namespace App::Runtime::Battle::Screens

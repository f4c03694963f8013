/*
 * Clears the charge gift's popup flag and closes ChargeView, skipping either step when the system,
 * the view's entry or the UI manager isn't there.
 */
#include "tools/screentour/ActivityViewParams.h"

#include "App/Runtime/Activities/ActivitySystem.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"

namespace ScreenTour {

void HoldDailyChargeGift() {
    namespace Activities = App::Runtime::Activities;
    if (auto* system = App::Runtime::GameArchitecture::Interface().GetSystem<Activities::ActivitySystem>())
        system->IsNeedChargeGiftPopup = false;
    // Independent of the flag above: a missing ActivitySystem doesn't keep the view open.
    const auto ui = Oru::Core::UI::UIManager::Instance();
    if (const auto* entry = Oru::Core::UI::UIViewRegistry::FindByName("ChargeView"); entry && ui.IsSet())
        ui->CloseView(entry->type);
}

}  // namespace ScreenTour

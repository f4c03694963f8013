/*
 * Opens and closes the tutorial overlay, the view registered as GuideTempView, by the type its
 * registry entry gives.
 */
#include "App/Runtime/Tutorial/UIManagerExtension.h"

#include <memory>

#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"

namespace Oru::App::UI {
namespace {

const Oru::Core::UI::UIViewRegistry::Entry* Overlay() {
    // The first lookup is kept for good, a null result included, so the view has to be registered
    // before either method runs.
    static const Oru::Core::UI::UIViewRegistry::Entry* entry =
        Oru::Core::UI::UIViewRegistry::FindByName("GuideTempView");
    return entry;
}

}  // namespace

Vell::Task<bool> UIManagerExtension::ShowGuide(GuideTempViewParam param) {
    const auto* entry = Overlay();
    const auto ui = Oru::Core::UI::UIManager::Instance();
    // False here, or for a null view below, tells the driver that nothing is on screen, so it
    // clears its showing flag.
    if (!entry || !ui.IsAlive()) co_return false;
    const Oru::Core::UI::ViewPtr view =
        co_await ui->OpenView(entry->type, std::make_shared<GuideTempViewParam>(param));
    co_return view != nullptr;
}

void UIManagerExtension::CloseGuide() {
    const auto* entry = Overlay();
    if (!entry) return;
    // Asked every late frame once the tutorial is done: cheap when nothing is open.
    if (!Oru::Core::UI::UIManager::_openedViewsByType().ContainsKey(entry->type)) return;
    if (const auto ui = Oru::Core::UI::UIManager::Instance(); ui.IsAlive()) ui->CloseView(entry->type);
}

}  // namespace Oru::App::UI

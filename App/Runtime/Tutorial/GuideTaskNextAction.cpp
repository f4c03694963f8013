/*
 * Runs the named actions that follow a guide-task tap, of which ScrollToPetBox is the single
 * entry. It waits frame by frame for the lottery view, then finds the box list under the safe area
 * and scrolls it.
 */
#include "App/Runtime/Tutorial/GuideTaskNextAction.h"

#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Async/Waits.h"
#include "Vell/UI/ScrollRect.h"

namespace App::Runtime::Tutorial {

namespace {

// The registry entry is looked up on the first call and kept, so the view must be registered
// before then.
bool LotteryOpen() {
    // Commerce's screen is reached by its registered name: this floor never includes its views.
    static const Oru::Core::UI::UIViewRegistry::Entry* entry =
        Oru::Core::UI::UIViewRegistry::FindByName("ChouKaView");
    const auto ui = Oru::Core::UI::UIManager::Instance();
    return entry && ui.IsAlive() && ui->GetSingletonView(entry->type) != nullptr;
}

}  // namespace

const GuideTaskNextAction::Registry& GuideTaskNextAction::All() {
    static const Registry registry = {{"ScrollToPetBox", &GuideTaskNextAction::ScrollToPetBox}};
    return registry;
}

Vell::Task<void> GuideTaskNextAction::ScrollToPetBox() {
    while (!LotteryOpen()) co_await Vell::NextFrame();
    // Fetched after the wait, which has no time limit, so the UI is checked as it stands now.
    const auto ui = Oru::Core::UI::UIManager::Instance();
    if (!ui.IsAlive() || !ui->SafeAreaRT.IsAlive()) co_return;
    const Vell::Ref<Vell::Transform> box = ui->SafeAreaRT->Find(kPetBoxPath);
    if (!box.IsAlive()) co_return;
    if (const Vell::Ref<Vell::ScrollRect> scroll = box->GetComponent<Vell::ScrollRect>(); scroll.IsAlive())
        scroll->normalizedPosition({0.0f, 0.0f});
}

}  // namespace App::Runtime::Tutorial

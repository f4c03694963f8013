/*
 * Turns the toggles under a node into one group of tabs that reports the chosen child's index.
 * Binding has to come before switching the first tab on, or that switch reaches no onTab.
 */
#include "App/Runtime/Common/Views/ToggleTabs.h"

#include <utility>

#include "Vell/UI/Graphic.h"
#include "Vell/UI/Toggle.h"

namespace App::Runtime::Common {

void BindToggleTabs(const Vell::Ref<Vell::Transform>& tags, std::function<void(int)> onTab) {
    if (!tags.IsAlive()) return;
    Vell::Ref<Vell::ToggleGroup> group = tags->GetComponent<Vell::ToggleGroup>();
    if (!group.IsSet()) group = tags->gameObject()->AddComponent<Vell::ToggleGroup>();
    for (int k = 0; k < tags->childCount(); ++k) {
        // A child without a toggle is skipped but still counts: with toggles at children 0 and 2,
        // onTab gets 0 or 2.
        const auto toggle = tags->GetChild(k)->GetComponent<Vell::Toggle>();
        if (!toggle.IsSet()) continue;
        toggle->group(group);
        // The prefab's state is set before its checkmark reference resolves: show it now.
        if (toggle->graphic.IsAlive()) toggle->graphic->enabled(toggle->isOn());
        // Clearing first keeps a second binding from reporting each tab twice.
        toggle->onValueChanged.RemoveAllListeners();
        toggle->onValueChanged.AddListener([onTab, k](bool on) {
            if (on) onTab(k);
        });
    }
}

void SwitchFirstTabOn(const Vell::Ref<Vell::Transform>& tags) {
    if (!tags.IsAlive() || tags->childCount() == 0) return;
    if (const auto first = tags->GetChild(0)->GetComponent<Vell::Toggle>(); first.IsSet()) first->isOn(true);
}

}  // namespace App::Runtime::Common

/*
 * Switches toggles on and off and keeps a group exclusive. Clicks and setters end in Set, which
 * has the group turn the other members off through their own Set. A toggle enters or leaves the
 * group's list when it is copied, regrouped or destroyed.
 */
#include "Vell/UI/Toggle.h"

#include <algorithm>

namespace Vell {

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}
void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase(toggles_, t);
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    // Loops over a copy, since a callback may register or unregister toggles and so invalidate
    // iterators into toggles_.
    const std::vector<Toggle*> toggles = toggles_;
    for (Toggle* t : toggles)
        if (t != on) t->Set(false, sendCallback);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

Toggle::Toggle(const Toggle& other)
    : Cloneable<Toggle, Selectable>(other),
      IPointerClickHandler(other),
      graphic(other.graphic),
      isOn_(other.isOn_) {
    // The setter, unlike a plain copy of group_, puts the new toggle into the group's list.
    group(other.group_);
}

Toggle::~Toggle() {
    if (group_.IsSet()) group_->UnregisterToggle(this);
}

void Toggle::group(const Ref<ToggleGroup>& g) {
    if (group_.IsSet()) group_->UnregisterToggle(this);
    group_ = g;
    if (group_.IsSet()) {
        group_->RegisterToggle(this);
        if (isOn_) group_->NotifyToggleOn(this);
    }
}

void Toggle::Remap(const RefRemap& remap) {
    Selectable::Remap(remap);
    remap(graphic);
    Ref<ToggleGroup> g = group_;
    remap(g);
    if (g != group_) group(g);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    // The last toggle on in a group that must keep one stays on.
    if (!value && group_.IsSet() && !group_->allowSwitchOff && group_->AnyTogglesOn() && notify &&
        std::count_if(group_->toggles().begin(), group_->toggles().end(),
                      [](Toggle* t) { return t->isOn(); }) == 1)
        return;
    // Stored before the group is told: with A on and B switching on, A then counts two toggles on
    // and may go off; otherwise it would count one and refuse.
    isOn_ = value;
    if (isOn_ && group_.IsSet()) group_->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (graphic.IsAlive()) graphic->enabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    isOn(!isOn_);
}

}  // namespace Vell

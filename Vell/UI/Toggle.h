/*
 * Declares an on/off control and the group that makes several of them exclusive. A toggle holds
 * its group by Ref, while the group lists its toggles by plain pointer, so a toggle has to leave
 * the list before it dies. State changes go through the private Set, with or without callbacks.
 */
#pragma once
#include <vector>

#include "Vell/UI/Selectable.h"

namespace Vell {

class Toggle;

// Keeps at most one toggle of its group on.
class ToggleGroup : public Cloneable<ToggleGroup> {
public:
    ToggleGroup() = default;
    // The member list is not copied: a new group starts empty and toggles join it themselves.
    ToggleGroup(const ToggleGroup& other)
        : Cloneable<ToggleGroup>(other), allowSwitchOff(other.allowSwitchOff) {}
    // When false, a notifying switch-off of the last toggle on is refused.
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool sendCallback = true);
    bool AnyTogglesOn() const;
    const std::vector<Toggle*>& toggles() const { return toggles_; }

private:
    std::vector<Toggle*> toggles_;
};

class Toggle : public Cloneable<Toggle, Selectable>, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle& other);
    ~Toggle() override;

    // The checkmark, shown while on.
    Ref<Graphic> graphic;
    ListenerList<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void isOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    Ref<ToggleGroup> group() const { return group_; }
    void group(const Ref<ToggleGroup>& g);

    void OnPointerClick(PointerEventData& e) override;
    void Remap(const RefRemap& remap) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace Vell

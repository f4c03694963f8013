/*
 * Ties a Vell::Dropdown to an enumeration through parallel lists filled in the constructor, where
 * one index stands for a member's value, name and option. SetValue turns a member into an index
 * for the widget, and OnValueChanged turns the widget's index back into a member for ValueChanged.
 * Awake and Reset find the widget and put the options in place; the listener is held between
 * OnEnable and OnDisable.
 */
#pragma once
#include <string>
#include <vector>

#include "Oru/Core/EventSystems/CallbackList.h"
#include "Oru/Core/Extensions/EnumExtension.h"
#include "Vell/UI/Dropdown.h"

namespace Oru::Core::Types {

// A drop-down widget bound to an enumeration: one option per member name in
// the order of their values, and the chosen member reported as T.
template <Oru::Core::Extensions::TabledEnum T>
class EnumDropdown : public Vell::Cloneable<EnumDropdown<T>> {
public:
    EnumDropdown() {
        for (T v : Oru::Core::Extensions::EnumUtil::GetValues<T>()) {
            values_.push_back(v);
            enumNames.push_back(Oru::Core::Extensions::EnumUtil::ToString(v));
            defaultOptions.push_back(Vell::Dropdown::OptionData{enumNames.back(), {}});
        }
    }
    // ValueChanged and listener_ are left out, so a copy starts without subscribers and without a
    // claim on the source's listener.
    EnumDropdown(const EnumDropdown& other)
        : Vell::Cloneable<EnumDropdown<T>>(other),
          dropdown(other.dropdown),
          enumNames(other.enumNames),
          defaultOptions(other.defaultOptions),
          values_(other.values_) {}

    CallbackList<T> ValueChanged;
    Vell::Ref<Vell::Dropdown> dropdown;
    std::vector<std::string> enumNames;
    std::vector<Vell::Dropdown::OptionData> defaultOptions;

    bool UsesDefaultOptions() const {
        // Only the number, order and texts of the options are compared; other changes to an option
        // do not cause a reset.
        if (!dropdown.IsSet() || dropdown->options.size() != defaultOptions.size()) return false;
        for (std::size_t i = 0; i < defaultOptions.size(); ++i)
            if (dropdown->options[i].text != defaultOptions[i].text) return false;
        return true;
    }
    // A value without a name changes nothing.
    void SetValue(T newValue) {
        const std::string name = Oru::Core::Extensions::EnumUtil::ToString(newValue);
        for (std::size_t i = 0; i < enumNames.size(); ++i)
            if (enumNames[i] == name) {
                // The widget gets the position, not the enumeration's number: with members A = 5
                // and B = 9, SetValue(B) passes 1.
                if (dropdown.IsSet()) dropdown->value(static_cast<int>(i));
                return;
            }
    }
    void OnValueChanged(int newIndex) {
        if (newIndex < 0 || newIndex >= static_cast<int>(enumNames.size())) return;
        ValueChanged.Invoke(values_[static_cast<std::size_t>(newIndex)]);
    }
    void ResetOptions() {
        if (!dropdown.IsSet()) return;
        dropdown->ClearOptions();
        dropdown->options = defaultOptions;
        dropdown->RefreshShownValue();
    }
    // The engine's reset: options back to the defaults, index 0 without a report.
    void Reset() {
        dropdown = this->template GetComponent<Vell::Dropdown>();
        if (!UsesDefaultOptions()) ResetOptions();
        if (dropdown.IsSet()) dropdown->SetValueWithoutNotify(0);
    }
    void Remap(const Vell::RefRemap& remap) override { remap(dropdown); }

protected:
    void Awake() override {
        // A widget assigned beforehand is kept, whereas Reset looks it up again.
        if (!dropdown.IsSet()) dropdown = this->template GetComponent<Vell::Dropdown>();
        if (!UsesDefaultOptions()) ResetOptions();
    }
    void OnEnable() override {
        // The listener captures this, so OnDisable has to remove it before the object goes away.
        if (dropdown.IsSet())
            listener_ = dropdown->onValueChanged.AddListener([this](int i) { OnValueChanged(i); });
    }
    void OnDisable() override {
        if (dropdown.IsSet() && listener_ != 0) dropdown->onValueChanged.RemoveListener(listener_);
        listener_ = 0;
    }

private:
    std::vector<T> values_;  // the value of each name, by index
    int listener_ = 0;
};

}  // namespace Oru::Core::Types

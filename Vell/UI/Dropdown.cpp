#include "Vell/UI/Dropdown.h"

#include <algorithm>

namespace Vell {

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const bool has = value_ >= 0 && value_ < static_cast<int>(options.size());
    if (captionText.IsAlive())
        captionText->text(has ? options[static_cast<std::size_t>(value_)].text : std::string());
    if (captionImage.IsAlive()) {
        captionImage->sprite(has ? options[static_cast<std::size_t>(value_)].image : Ref<Sprite>{});
        captionImage->enabled(captionImage->sprite().IsSet());
    }
}

void Dropdown::Set(int v, bool notify) {
    const int clamped = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    if (clamped == value_) return;
    value_ = clamped;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::Show() {
    if (IsInteractable() && !options.empty()) expanded_ = true;
}

void Dropdown::Select(int index) {
    if (!expanded_) return;
    expanded_ = false;
    value(index);
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerButton::Left) Show();
}

}  // namespace Vell

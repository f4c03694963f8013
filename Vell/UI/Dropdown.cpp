/*
 * Keeps a chosen index, the caption that shows it and a popup list in step. Opening builds the
 * list objects afresh from options and closing destroys them, so an edit to options reaches the
 * rows at the next opening. Each row's button calls Select with its own index, which closes the
 * list and then goes through value to Set, where the caption is refreshed before listeners hear of
 * the change.
 */
#include "Vell/UI/Dropdown.h"

#include <algorithm>
#include <string>

#include "Vell/Core/GameObject.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/RectTransform.h"

namespace Vell {

// The index stays as it is, but the caption needs a refresh: in an empty dropdown, index 0 becomes
// a real option with the first text added.
void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}

// Goes back to index 0 without invoking onValueChanged.
void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

// options is public and can shrink below value_, so the index is checked here and one out of range
// blanks the caption. Code that edits options directly has to call this itself.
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
    // With three options, 7 becomes 2 and -1 becomes 0. The empty case is separate because
    // std::clamp needs an upper bound that is not below the lower one.
    const int clamped = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    // A value that clamps to the current one causes neither a refresh nor an event.
    if (clamped == value_) return;
    value_ = clamped;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::Show() {
    if (expanded_ || !IsInteractable() || options.empty()) return;
    expanded_ = true;
    BuildList();
}

void Dropdown::Hide() {
    expanded_ = false;
    if (list_.IsAlive()) Object::Destroy(list_);
    list_ = {};
}

void Dropdown::Select(int index) {
    if (!expanded_) return;
    // Closing comes first, so listeners run with isExpanded already false and may call Show again.
    Hide();
    value(index);
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (expanded_)
        Hide();
    else
        Show();
}

void Dropdown::BuildList() {
    const auto own = transform().As<RectTransform>();
    if (!own.IsSet()) return;
    // A dropdown 30 high gets rows of 40, so three options make a list 120 high.
    const float rowHeight = std::max(own->rect().height, 40.0f);
    const int fontSize = captionText.IsAlive() ? captionText->fontSize : 24;
    list_ = GameObject::Create<RectTransform>("Dropdown List");
    auto listRect = list_->transform().As<RectTransform>();
    list_->transform()->SetParent(own, false);
    listRect->anchorMin({0, 0});
    listRect->anchorMax({1, 0});
    listRect->pivot({0.5f, 1});
    listRect->anchoredPosition({0, 0});
    listRect->sizeDelta({0, rowHeight * static_cast<float>(options.size())});
    // Its own sorting, on the layer of the canvas it sits in and far above its order, puts the
    // list over the screen's later widgets, for the eye and for taps.
    const Ref<Canvas> within = GetComponentInParent<Canvas>();
    const Canvas* sorting = within.IsSet() ? within->sortingCanvas() : nullptr;
    auto canvas = list_->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingLayerID(sorting ? sorting->sortingLayerID() : SortingLayer::kDefault);
    canvas->sortingOrder = (sorting ? sorting->sortingOrder : 0) + 30000;
    list_->AddComponent<Image>()->color({0.12f, 0.12f, 0.16f, 0.96f});
    for (std::size_t i = 0; i < options.size(); ++i) {
        auto item = GameObject::Create<RectTransform>("Item " + std::to_string(i));
        auto itemRect = item->transform().As<RectTransform>();
        item->transform()->SetParent(list_->transform(), false);
        itemRect->anchorMin({0, 1});
        itemRect->anchorMax({1, 1});
        itemRect->pivot({0.5f, 1});
        // Rows hang from the list's top edge: with a row height of 40, row 2 sits at -80. The 4
        // taken off the height below leaves a gap between rows.
        itemRect->anchoredPosition({0, -rowHeight * static_cast<float>(i)});
        itemRect->sizeDelta({-4, rowHeight - 4});
        const bool chosen = static_cast<int>(i) == value_;
        item->AddComponent<Image>()->color(chosen ? Color{0.45f, 0.4f, 0.25f, 1}
                                                  : Color{0.3f, 0.3f, 0.38f, 1});
        // The listener captures its own copy, since the loop counter is gone when a row is
        // pressed.
        const int index = static_cast<int>(i);
        item->AddComponent<Button>()->onClick.AddListener([this, index] { Select(index); });
        auto label = GameObject::Create<RectTransform>("Text");
        auto labelRect = label->transform().As<RectTransform>();
        label->transform()->SetParent(item->transform(), false);
        labelRect->anchorMin({0, 0});
        labelRect->anchorMax({1, 1});
        labelRect->sizeDelta({0, 0});
        auto text = label->AddComponent<UI::Text>();
        text->fontSize = fontSize;
        text->alignment = TextAnchor::MiddleCenter;
        text->raycastTarget = false;
        text->color({1, 1, 1, 1});
        text->text(options[i].text);
    }
}

}  // namespace Vell

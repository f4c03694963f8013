/*
 * Keeps a slider's value inside its limits, turns pointer positions into values and values into
 * anchors. Presses and drags go through UpdateDrag, which finds the fraction along the track and
 * hands it to normalizedValue; that maps it onto the range and ends in Set, which clamps, redraws
 * and notifies. The limit setters use Set too, so moving a limit can raise onValueChanged.
 */
#include "Vell/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "Vell/UI/RectTransformUtility.h"

namespace Vell {

void Slider::minValue(float v) {
    minValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::maxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    // Needed even when Set returns early, because the fraction shown depends on the limits: value
    // 5 sits at 0.5 in 0 to 10, but at 0.25 in 0 to 20.
    UpdateVisuals();
}
void Slider::wholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // std::clamp needs its low bound first, so limits given as 10 and 0 are put in order here.
    float c = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (wholeNumbers_) c = std::round(c);
    return c;
}

void Slider::Set(float v, bool notify) {
    const float c = ClampValue(v);
    if (c == value_) return;
    value_ = c;
    // Done before the listeners run, so they find anchors that match the new value.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (minValue_ == maxValue_) return 0.0f;
    // Reversed limits work as well: from 10 to 0, value 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::normalizedValue(float v) {
    value(minValue_ + (maxValue_ - minValue_) * std::clamp(v, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float t = normalizedValue();
    if (fillRect.IsAlive()) {
        Vector2 aMin = Vector2::zero(), aMax = Vector2::one();
        // At t = 0.3 a forward fill spans 0 to 0.3 and a reversed one 0.7 to 1, while the other
        // axis stays at 0 to 1.
        if (reverse)
            (axis == 0 ? aMin.x : aMin.y) = 1.0f - t;
        else
            (axis == 0 ? aMax.x : aMax.y) = t;
        fillRect->anchorMin(aMin);
        fillRect->anchorMax(aMax);
    }
    if (handleRect.IsAlive()) {
        Vector2 aMin = Vector2::zero(), aMax = Vector2::one();
        const float p = reverse ? 1.0f - t : t;
        (axis == 0 ? aMin.x : aMin.y) = p;
        (axis == 0 ? aMax.x : aMax.y) = p;
        handleRect->anchorMin(aMin);
        handleRect->anchorMax(aMax);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = nullptr;
    if (handleRect.IsAlive())
        area = handleRect->parentRectTransform();
    else if (fillRect.IsAlive())
        area = fillRect->parentRectTransform();
    if (!area) area = dynamic_cast<RectTransform*>(transform().get());
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, e.pressEventCamera,
                                                                  local))
        return;
    const Rect r = area->rect();
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const float size = axis == 0 ? r.width : r.height;
    // A collapsed track has no fraction to compute, and dividing by its size would fail.
    if (size <= 0.0f) return;
    float t = axis == 0 ? (local.x - r.xMin()) / size : (local.y - r.yMin()) / size;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
    normalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) UpdateDrag(e);
}

void Slider::Remap(const RefRemap& remap) {
    Selectable::Remap(remap);
    remap(fillRect);
    remap(handleRect);
}

}  // namespace Vell

/*
 * Slider built on the press state of Selectable, with limits, a value and a direction. Assigning
 * through value() notifies listeners and SetValueWithoutNotify does not, but both pass through the
 * clamp in Set. The two rectangles and the direction are plain public fields, so changing one does
 * not move the visuals until something next calls UpdateVisuals.
 */
#pragma once
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"

namespace Vell {

// A value between min and max, shown by a fill and a handle, set by pressing
// or dragging along it.
class Slider : public Cloneable<Slider, Selectable>,
               public IDragHandler,
               public IInitializePotentialDragHandler {
public:
    // The first two run along x and the last two along y. RightToLeft and TopToBottom mirror the
    // fraction, so 0.25 becomes 0.75.
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Slider() = default;
    // Leaves out onValueChanged: a copy keeps the value and limits but has no listeners.
    Slider(const Slider& other)
        : Cloneable<Slider, Selectable>(other),
          IDragHandler(other),
          IInitializePotentialDragHandler(other),
          fillRect(other.fillRect),
          handleRect(other.handleRect),
          direction(other.direction),
          minValue_(other.minValue_),
          maxValue_(other.maxValue_),
          wholeNumbers_(other.wholeNumbers_),
          value_(other.value_) {}

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    ListenerList<float> onValueChanged;

    float minValue() const { return minValue_; }
    void minValue(float v);
    float maxValue() const { return maxValue_; }
    void maxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void wholeNumbers(bool v);
    float value() const { return value_; }
    void value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void normalizedValue(float v);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void Remap(const RefRemap& remap) override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace Vell

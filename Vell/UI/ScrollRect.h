/*
 * Scroll view that takes drag and wheel events through handler interfaces and holds its content
 * and viewport as Ref handles. The public normalized-position accessors go through one private
 * getter and one private setter that take an axis index, 0 for x and 1 for y. Settings and
 * references carry over to copies, while velocity, listeners and drag state belong to the single
 * instance.
 */
#pragma once
#include "Vell/UI/EventData.h"
#include "Vell/UI/ListenerList.h"
#include "Vell/UI/RectTransform.h"

namespace Vell {

// Moves its content inside its viewport by drag and wheel. Headless it has
// no inertia: Elastic and Clamped both keep the content covering the view.
class ScrollRect : public Cloneable<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    ScrollRect() = default;
    // Leaves out velocity, onValueChanged and the three drag fields, so a copy made in mid-drag is
    // not dragging and has no listeners. A new setting has to be added to this list, or copies
    // silently get its default.
    ScrollRect(const ScrollRect& other)
        : Cloneable<ScrollRect>(other),
          IInitializePotentialDragHandler(other),
          IBeginDragHandler(other),
          IDragHandler(other),
          IEndDragHandler(other),
          IScrollHandler(other),
          content(other.content),
          viewport(other.viewport),
          horizontal(other.horizontal),
          vertical(other.vertical),
          movementType(other.movementType),
          scrollSensitivity(other.scrollSensitivity) {}

    Ref<RectTransform> content;
    // Its own rectangle when not set.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float scrollSensitivity = 1.0f;
    Vector2 velocity;
    ListenerList<Vector2> onValueChanged;

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    // The axes are written one after the other, x before y, not as one step.
    void normalizedPosition(Vector2 v) {
        SetNormalizedPosition(v.x, 0);
        SetNormalizedPosition(v.y, 1);
    }
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    void StopMovement() { velocity = Vector2::zero(); }

    // The content's bounds in the viewport's space, grown to the view where smaller.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    void SetContentAnchoredPosition(Vector2 position);

    // Leftover velocity is dropped as soon as a drag becomes possible, without waiting for
    // OnBeginDrag.
    void OnInitializePotentialDrag(PointerEventData& e) override {
        velocity = Vector2::zero();
        (void)e;
    }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    // The copy constructor takes the source's references as they are, so both must pass through
    // the remap for a copy to point at its own objects.
    void Remap(const RefRemap& remap) override {
        remap(content);
        remap(viewport);
    }

private:
    RectTransform* view() const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    Vector2 CalculateOffset(Vector2 delta) const;

    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    bool dragging_ = false;
};

}  // namespace Vell

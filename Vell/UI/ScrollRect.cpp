/*
 * Scrolls a content rectangle inside a view, by drag, by wheel or by normalized position. Bounds
 * are compared in the view's local space, while the movement itself is written to the content's
 * anchored position. Drag and wheel handlers work out a wanted position, correct it with
 * CalculateOffset and hand it to SetContentAnchoredPosition, which holds locked axes still and
 * notifies listeners. A drag takes effect only after OnBeginDrag has recorded its starting points.
 */
#include "Vell/UI/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "Vell/UI/RectTransformUtility.h"

namespace Vell {

RectTransform* ScrollRect::view() const {
    if (viewport.IsAlive()) return viewport.get();
    return dynamic_cast<RectTransform*>(transform().get());
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* v = view();
    return v ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* v = view();
    if (!content.IsAlive() || !v) return {};
    std::array<Vector3, 4> c;
    content->GetWorldCorners(c);
    // Starts inside out, so the first corner replaces all four limits.
    float xMin = 1e30f, yMin = 1e30f, xMax = -1e30f, yMax = -1e30f;
    for (const Vector3& w : c) {
        const Vector3 p = v->InverseTransformPoint(w);
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    // A content smaller than the view counts as the view's size, placed by its pivot.
    const Rect view = ViewBounds();
    const Vector2 pivot = content->pivot();
    Vector2 size{xMax - xMin, yMax - yMin};
    Vector2 centre{(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f};
    const Vector2 excess = view.size() - size;
    if (excess.x > 0) {
        // Keeps the pivot's side in place. In a view 100 wide, content from -30 to 30 with pivot x
        // 0 has an excess of 40; the centre moves from 0 to 20 and the bounds become -30 to 70.
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = view.width;
    }
    if (excess.y > 0) {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = view.height;
    }
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

float ScrollRect::NormalizedPosition(int axis) const {
    const Rect c = ContentBounds(), v = ViewBounds();
    const float cMin = axis == 0 ? c.xMin() : c.yMin();
    const float vMin = axis == 0 ? v.xMin() : v.yMin();
    const float cSize = axis == 0 ? c.width : c.height;
    const float vSize = axis == 0 ? v.width : v.height;
    // Nothing is hidden, so the ratio below would divide by about zero; the answer is just one end
    // or the other.
    if (cSize <= vSize + 0.001f) return vMin > cMin ? 1.0f : 0.0f;
    // Content from -50 to 250 in a view from 0 to 100 gives 50 / 200 = 0.25.
    return (vMin - cMin) / (cSize - vSize);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!content.IsAlive()) return;
    const Rect c = ContentBounds(), v = ViewBounds();
    const float cMin = axis == 0 ? c.xMin() : c.yMin();
    const float vMin = axis == 0 ? v.xMin() : v.yMin();
    const float hidden = (axis == 0 ? c.width - v.width : c.height - v.height);
    // The inverse of NormalizedPosition: 0.25 with 200 hidden puts the content's low edge 50
    // before the view's.
    const float wantedMin = vMin - value * hidden;
    Vector2 p = content->anchoredPosition();
    const float delta = wantedMin - cMin;
    if (std::fabs(delta) <= 0.01f) return;
    (axis == 0 ? p.x : p.y) += delta;
    content->anchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
}

// Returns the correction to add after moving by delta so that no gap opens at the view's edges.
// Content from -50 to 250 in a view from 0 to 100, moved by 70, would start at 20, so x gets -20.
// Because ContentBounds is at least as large as the view, gaps on both sides cannot occur together
// beyond rounding.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Rect c = ContentBounds(), v = ViewBounds();
    if (horizontal) {
        const float minOffset = v.xMin() - (c.xMin() + delta.x);
        const float maxOffset = v.xMax() - (c.xMax() + delta.x);
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        const float minOffset = v.yMin() - (c.yMin() + delta.y);
        const float maxOffset = v.yMax() - (c.yMax() + delta.y);
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    if (!content.IsAlive()) return;
    const Vector2 current = content->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // Raises no event for an unchanged position, so a listener that writes the same position back
    // does not loop.
    if (position == current) return;
    content->anchoredPosition(position);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = view();
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !v || !content.IsAlive()) return;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, e.position, e.pressEventCamera,
                                                             pointerStartLocal_);
    // Stored together with the pointer's start. OnDrag measures from this pair instead of adding
    // up steps, so the content stays under the pointer again after being held at an edge.
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = view();
    if (!dragging_ || !v || !content.IsAlive()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, e.position, e.pressEventCamera, local))
        return;
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // CalculateOffset starts from the present bounds, so it is given the step from the current
    // position, not from the drag's start.
    position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content.IsAlive()) return;
    Vector2 delta = e.scrollDelta;
    // Wheel down is positive; content moves up.
    delta.y *= -1.0f;
    if (vertical && !horizontal) {
        // On a one-axis view the stronger wheel direction drives that axis. A scrollDelta of (3,
        // 1) is (3, -1) after the flip and ends as (0, 3).
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Trims the step at the content's edge, so a large wheel step stops there unless movement is
    // unrestricted.
    position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

}  // namespace Vell

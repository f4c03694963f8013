/*
 * Computes world-space clip bounds and raycast tests for the two mask components. Both use their
 * own node's RectTransform; without one, raycasts pass unfiltered and RectMask2D returns a default
 * Rect.
 */
#include "Vell/UI/Mask.h"

#include <algorithm>

#include "Vell/Core/GameObject.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/RectTransformUtility.h"

namespace Vell {

Rect Mask::WorldRect(const RectTransform& rt) {
    std::array<Vector3, 4> c;
    rt.GetWorldCorners(c);
    // Starting from a corner rather than from zero keeps the origin out of the bounds. A 2 by 2
    // square turned 45 degrees gives a box about 2.83 wide.
    float xMin = c[0].x, xMax = c[0].x, yMin = c[0].y, yMax = c[0].y;
    for (const Vector3& p : c) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const ICameraProjection* eventCamera) const {
    auto rt = transform().As<RectTransform>();
    return !rt.IsSet() || RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera);
}

Rect RectMask2D::WorldClipRect() const {
    auto rt = transform().As<RectTransform>();
    if (!rt.IsSet()) return {};
    Rect r = rt->rect();
    const float xMin = r.xMin() + padding.x, yMin = r.yMin() + padding.y;
    // Oversized padding collapses the rectangle instead of inverting it: edges 0 and 100 with
    // padding 70 and 50 give xMin 70 and xMax max(70, 50) = 70.
    const float xMax = std::max(xMin, r.xMax() - padding.z), yMax = std::max(yMin, r.yMax() - padding.w);
    const Vector3 a = rt->TransformPoint({xMin, yMin, 0.0f});
    const Vector3 b = rt->TransformPoint({xMax, yMax, 0.0f});
    // A negative scale swaps the corners, so they are sorted again.
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const ICameraProjection* eventCamera) const {
    auto rt = transform().As<RectTransform>();
    if (!rt.IsSet()) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, eventCamera, local))
        return false;
    const Rect r = rt->rect();
    return local.x >= r.xMin() + padding.x && local.x <= r.xMax() - padding.z &&
           local.y >= r.yMin() + padding.y && local.y <= r.yMax() - padding.w;
}

}  // namespace Vell

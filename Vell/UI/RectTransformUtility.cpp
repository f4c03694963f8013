/*
 * Converts between screen points and points on a rectangle's plane. The containment test calls the
 * local conversion, which in turn calls the world conversion that does the ray and plane
 * arithmetic. A ray that misses there makes each caller return false.
 */
#include "Vell/UI/RectTransformUtility.h"

#include <cmath>

namespace Vell {

Vector2 RectTransformUtility::WorldToScreenPoint(const ICameraProjection* cam, Vector3 world) {
    if (!cam) return {world.x, world.y};
    const Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const ICameraProjection* cam,
                                                              Vector3& worldPoint) {
    // Without a camera, screen x and y are used directly as world x and y. The start depth does
    // not limit what can be hit, because t below may be negative.
    Vector3 origin{screenPoint.x, screenPoint.y, -100.0f};
    Vector3 direction = Vector3::forward();
    if (cam) {
        origin = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
        // The difference of two depths under one pixel gives the ray's direction. It need not be
        // unit length: t is measured in the same units.
        direction = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 1.0f}) - origin;
    }
    const Vector3 normal = rect.rotation() * Vector3::back();
    const float denom = Vector3::Dot(direction, normal);
    // The ray runs along the plane, so the division below would blow up.
    if (std::fabs(denom) < 1e-6f) {
        worldPoint = Vector3::zero();
        return false;
    }
    const float t = Vector3::Dot(rect.position() - origin, normal) / denom;
    worldPoint = origin + direction * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const ICameraProjection* cam,
                                                              Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) {
        localPoint = Vector2::zero();
        return false;
    }
    // Local space has its origin at the pivot, as rect() does, so the two can be compared
    // directly.
    const Vector3 local = rect.InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const ICameraProjection* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
    const Rect r = rect.rect();
    // Inclusive on every edge, as the engine's containment test is.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace Vell

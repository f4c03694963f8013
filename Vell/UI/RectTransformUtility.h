#pragma once
#include <optional>

#include "Vell/Math/Vector2.h"
#include "Vell/Math/Vector3.h"
#include "Vell/UI/CameraProjection.h"
#include "Vell/UI/RectTransform.h"

namespace Vell {

// Conversions between screen points and points on a rectangle's plane. A null
// camera is a screen space overlay canvas.
class RectTransformUtility {
public:
    static Vector2 WorldToScreenPoint(const ICameraProjection* cam, Vector3 world);
    // The point where the ray through the screen point meets the rectangle's plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const ICameraProjection* cam, Vector3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const ICameraProjection* cam, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const ICameraProjection* cam);
};

}  // namespace Vell

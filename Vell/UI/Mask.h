#pragma once
#include "Vell/Core/Component.h"
#include "Vell/Math/Rect.h"
#include "Vell/Math/Vector4.h"
#include "Vell/UI/Graphic.h"

namespace Vell {

class RectTransform;

// Clips its children to its own graphic's rectangle, for drawing and for raycasts.
class Mask : public Cloneable<Mask>, public ICanvasRaycastFilter {
public:
    Mask() = default;
    Mask(const Mask& other) = default;

    bool showMaskGraphic = true;

    bool IsRaycastLocationValid(Vector2 screenPoint, const ICameraProjection* eventCamera) const override;
    // The axis-aligned world bounds of a rectangle.
    static Rect WorldRect(const RectTransform& rt);
};

// Clips its children to its rectangle shrunk by the padding (left, bottom,
// right, top), for drawing and for raycasts.
class RectMask2D : public Cloneable<RectMask2D>, public ICanvasRaycastFilter {
public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D& other) = default;

    Vector4 padding;

    Rect WorldClipRect() const;
    bool IsRaycastLocationValid(Vector2 screenPoint, const ICameraProjection* eventCamera) const override;
};

}  // namespace Vell

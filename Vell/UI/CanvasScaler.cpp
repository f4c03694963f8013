/*
 * Turns the screen size into a scale factor and hands it to a root canvas on the same object, on
 * enable and at each update.
 */
#include "Vell/UI/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "Vell/Core/GameObject.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/Canvas.h"

namespace Vell {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float sx = screen.x / referenceResolution.x;
    const float sy = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            if (sx <= 0.0f || sy <= 0.0f) return 1.0f;
            const float logW = std::log2(sx);
            const float logH = std::log2(sy);
            const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // Blending logarithms lets opposite ratios cancel: sx 2, sy 0.5 and t 0.5 average 1
            // and -1 to 0, giving 1.
            return std::pow(2.0f, logW + (logH - logW) * t);
        }
    }
}

void CanvasScaler::Handle() {
    Ref<Canvas> canvas = GetComponent<Canvas>();
    if (!canvas.IsSet() || !canvas->isRootCanvas()) return;
    const float f =
        ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    canvas->referencePixelsPerUnit = referencePixelsPerUnit;
    // An equal factor can still come with a new screen size, as when Expand ignores the larger
    // ratio, so the rectangle is refitted anyway.
    if (f != canvas->scaleFactor())
        canvas->scaleFactor(f);
    else
        canvas->UpdateRootRect();
}

}  // namespace Vell

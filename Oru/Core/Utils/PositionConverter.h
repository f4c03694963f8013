#pragma once
#include "Vell/Core/Ref.h"
#include "Vell/Math/Vector2.h"
#include "Vell/Math/Vector3.h"
#include "Vell/Render/Camera.h"
#include "Vell/UI/RectTransform.h"

namespace Oru::Utils::Converter {

// The one place where screen, world and UI-rectangle points are converted
// through a camera. An empty UI camera is a screen-space overlay canvas.
class PositionConverter {
public:
    static Vell::Vector2 WorldToScreenPoint(const Vell::Ref<Vell::Camera>& worldCamera,
                                            Vell::Vector3 worldPoint);
    // planeZ is the distance from the camera.
    static Vell::Vector3 ScreenToWorldPoint(const Vell::Ref<Vell::Camera>& worldCamera,
                                            Vell::Vector2 screenPoint, float planeZ);
    static Vell::Vector2 UIToScreenPoint(const Vell::Ref<Vell::Camera>& uiCamera, Vell::Vector3 worldPoint);
    // Where the ray through the screen point meets the rectangle's plane; the
    // zero point when it misses.
    static Vell::Vector3 ScreenToUIPoint(const Vell::Ref<Vell::Camera>& uiCamera,
                                         const Vell::Ref<Vell::RectTransform>& rt, Vell::Vector2 screenPoint);
    // The same point in the rectangle's local space, relative to its pivot.
    static Vell::Vector2 ScreenToUILocalPoint(const Vell::Ref<Vell::Camera>& uiCamera,
                                              const Vell::Ref<Vell::RectTransform>& targetParentRT,
                                              Vell::Vector2 screenPoint);
};

}  // namespace Oru::Utils::Converter

#pragma once
#include "Vell/Core/Component.h"
#include "Vell/Math/Color.h"

namespace Vell {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

// A light for the objects on the layers of its culling mask. Headless it is
// plain state; the front end may tint what it lights.
class Light : public Cloneable<Light> {
public:
    Light() = default;
    Light(const Light&) = default;

    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    int cullingMask = -1;
    LightShadows shadows = LightShadows::None;
};

}  // namespace Vell

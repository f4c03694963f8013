/*
 * Normalizes the direction passed in, so GetPoint measures true distance: from the zero origin
 * along (0, 0, 2), GetPoint(3) is (0, 0, 3).
 */
#pragma once
#include "Vell/Math/Vector3.h"

namespace Vell {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length

    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(Vector3::Normalize(d)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Vell

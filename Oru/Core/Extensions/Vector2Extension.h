/*
 * Vector helpers that work on copies: the caller's vector stays as it was and the result is
 * returned.
 */
#pragma once
#include "Vell/Math/Mathf.h"
#include "Vell/Math/Vector2.h"

namespace Oru::Core::Extensions::Vector2Extension {

inline Vell::Vector2 SetX(Vell::Vector2 v, float x) {
    return {x, v.y};
}
inline Vell::Vector2 SetY(Vell::Vector2 v, float y) {
    return {v.x, y};
}

// Both ends included; a coordinate that is not a number passes.
inline bool IsWithin01(Vell::Vector2 vector) {
    return !(vector.x < 0.0f || vector.x > 1.0f || vector.y < 0.0f || vector.y > 1.0f);
}

// Standard 2D rotation about the origin, with degrees turned into radians first: (1, 0) by 90
// gives about (0, 1).
inline Vell::Vector2 Rotate(Vell::Vector2 vector, float degreesCounterClockwise) {
    const float a = degreesCounterClockwise * 0.017453292f;
    const float c = Vell::Mathf::Cos(a);
    const float s = Vell::Mathf::Sin(a);
    return {vector.x * c - vector.y * s, vector.x * s + vector.y * c};
}

}  // namespace Oru::Core::Extensions::Vector2Extension

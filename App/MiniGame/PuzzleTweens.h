#pragma once
#include "Vell/Async/Tween.h"
#include "Vell/Core/Ref.h"
#include "Vell/Math/Vector2.h"
#include "Vell/Math/Vector3.h"
#include "Vell/UI/Graphic.h"
#include "Vell/UI/RectTransform.h"

namespace Pinewick::Game {

// The property tweens the puzzle's choreography uses. Each belongs to its
// target and stops, without completing, once the target is destroyed.
Vell::Tween FadeTo(Vell::Ref<Vell::Graphic> graphic, float alpha, float duration);
Vell::Tween AnchorPosTo(Vell::Ref<Vell::RectTransform> rect, Vell::Vector2 position, float duration);
// About the axis perpendicular to the screen, in degrees.
Vell::Tween RotateZTo(Vell::Ref<Vell::Transform> transform, float degrees, float duration);
Vell::Tween ScaleTo(Vell::Ref<Vell::Transform> transform, Vell::Vector3 scale, float duration);

// The z angle of a transform in (-180, 180].
float AngleZ(const Vell::Transform& transform);

}  // namespace Pinewick::Game

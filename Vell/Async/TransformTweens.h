#pragma once
#include "Vell/Async/Tween.h"
#include "Vell/Core/Ref.h"
#include "Vell/Core/Transform.h"
#include "Vell/Math/Quaternion.h"
#include "Vell/Math/Vector3.h"

// Tweens of a Transform's values. Each is owned by the transform: it stops,
// without completing, once the transform is destroyed, and
// Tween::KillAll(transform.get()) ends every tween running on it.

namespace Vell {

enum class Axis : unsigned char { X, Y, Z };

Tween TweenMove(Ref<Transform> target, Vector3 worldPosition, float duration);
Tween TweenLocalMove(Ref<Transform> target, Vector3 localPosition, float duration);
// One coordinate of the local position; the other two are left as they are.
Tween TweenLocalMoveAxis(Ref<Transform> target, Axis axis, float value, float duration);
Tween TweenScale(Ref<Transform> target, Vector3 localScale, float duration);
Tween TweenRotate(Ref<Transform> target, Quaternion worldRotation, float duration);
Tween TweenLocalRotate(Ref<Transform> target, Quaternion localRotation, float duration);

}  // namespace Vell

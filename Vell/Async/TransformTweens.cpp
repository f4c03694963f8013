#include "Vell/Async/TransformTweens.h"

#include <optional>
#include <utility>

namespace Vell {
namespace {

Owner OwnerOf(const Ref<Transform>& t) {
    return Owner{t.get(), [t] { return t.IsAlive(); }};
}

// From the value at the start to `end`, through the transform's getter and
// setter; the lerp allows the overshoot of back eases.
template <class V, class Get, class Set, class Lerp>
Tween Drive(Ref<Transform> target, V end, float duration, Get get, Set set, Lerp lerp) {
    if (!target.IsSet()) throw ArgumentNullError("target");
    Owner owner = OwnerOf(target);
    return Tween::Custom(duration,
                         [target = std::move(target), end, get, set, lerp,
                          start = std::optional<V>()](float e) mutable {
                             if (!target.IsAlive()) return;
                             Transform& t = *target;
                             if (!start) start.emplace(get(t));
                             set(t, lerp(*start, end, e));
                         })
        .SetOwner(std::move(owner));
}

Vector3 LerpVector(Vector3 a, Vector3 b, float e) {
    return Vector3::LerpUnclamped(a, b, e);
}
Quaternion LerpRotation(Quaternion a, Quaternion b, float e) {
    return Quaternion::SlerpUnclamped(a, b, e);
}

}  // namespace

Tween TweenMove(Ref<Transform> target, Vector3 worldPosition, float duration) {
    return Drive(
        std::move(target), worldPosition, duration, [](Transform& t) { return t.position(); },
        [](Transform& t, Vector3 v) { t.position(v); }, LerpVector);
}

Tween TweenLocalMove(Ref<Transform> target, Vector3 localPosition, float duration) {
    return Drive(
        std::move(target), localPosition, duration, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, Vector3 v) { t.localPosition(v); }, LerpVector);
}

Tween TweenLocalMoveAxis(Ref<Transform> target, Axis axis, float value, float duration) {
    auto coordinate = [axis](Vector3& v) -> float& {
        return axis == Axis::X ? v.x : axis == Axis::Y ? v.y : v.z;
    };
    return Drive(
        std::move(target), value, duration,
        [coordinate](Transform& t) {
            Vector3 p = t.localPosition();
            return coordinate(p);
        },
        [coordinate](Transform& t, float x) {
            Vector3 p = t.localPosition();
            coordinate(p) = x;
            t.localPosition(p);
        },
        [](float a, float b, float e) { return a + (b - a) * e; });
}

Tween TweenScale(Ref<Transform> target, Vector3 localScale, float duration) {
    return Drive(
        std::move(target), localScale, duration, [](Transform& t) { return t.localScale(); },
        [](Transform& t, Vector3 v) { t.localScale(v); }, LerpVector);
}

Tween TweenRotate(Ref<Transform> target, Quaternion worldRotation, float duration) {
    return Drive(
        std::move(target), worldRotation, duration, [](Transform& t) { return t.rotation(); },
        [](Transform& t, Quaternion q) { t.rotation(q); }, LerpRotation);
}

Tween TweenLocalRotate(Ref<Transform> target, Quaternion localRotation, float duration) {
    return Drive(
        std::move(target), localRotation, duration, [](Transform& t) { return t.localRotation(); },
        [](Transform& t, Quaternion q) { t.localRotation(q); }, LerpRotation);
}

}  // namespace Vell

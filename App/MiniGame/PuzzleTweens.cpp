/*
 * Builds time-driven property changes for the UI choreography. The fade, move and rotate tweens
 * take their starting value on the first step rather than when they are built, so one placed late
 * in a sequence starts from whatever the earlier steps left behind. Each of these three is also
 * tied to its target through an owner whose test is the target's aliveness.
 */
#include "App/MiniGame/PuzzleTweens.h"

#include <optional>

#include "Vell/Async/TransformTweens.h"
#include "Vell/Math/Quaternion.h"

namespace Pinewick::Game {

namespace {

// Pairs the target's address, as the owner's identity, with a test that reports whether the target
// still lives.
template <class T>
Vell::Owner OwnerOf(const Vell::Ref<T>& target) {
    return Vell::Owner{target.get(), [target] { return target.IsAlive(); }};
}

}  // namespace

Vell::Tween FadeTo(Vell::Ref<Vell::Graphic> graphic, float alpha, float duration) {
    Vell::Owner owner = OwnerOf(graphic);
    return Vell::Tween::Custom(duration,
                               [graphic, alpha, start = std::optional<float>()](float e) mutable {
                                   if (!graphic.IsAlive()) return;
                                   // The colour is read afresh at each step and only its alpha
                                   // replaced, so a tint set by other code during the fade
                                   // survives. From alpha 0.2 to 1.0, e = 0.5 gives 0.6.
                                   Vell::Color c = graphic->color();
                                   if (!start) start = c.a;
                                   c.a = *start + (alpha - *start) * e;
                                   graphic->color(c);
                               })
        .SetOwner(std::move(owner));
}

Vell::Tween AnchorPosTo(Vell::Ref<Vell::RectTransform> rect, Vell::Vector2 position, float duration) {
    Vell::Owner owner = OwnerOf(rect);
    return Vell::Tween::Custom(duration,
                               [rect, position, start = std::optional<Vell::Vector2>()](float e) mutable {
                                   if (!rect.IsAlive()) return;
                                   if (!start) start = rect->anchoredPosition();
                                   rect->anchoredPosition(*start + (position - *start) * e);
                               })
        .SetOwner(std::move(owner));
}

// Angles above 180 become negative: 350 reads as -10, while exactly 180 stays 180.
float AngleZ(const Vell::Transform& transform) {
    float z = transform.localEulerAngles().z;
    if (z > 180.0f) z -= 360.0f;
    return z;
}

Vell::Tween RotateZTo(Vell::Ref<Vell::Transform> transform, float degrees, float duration) {
    Vell::Owner owner = OwnerOf(transform);
    return Vell::Tween::Custom(
               duration,
               [transform, degrees, start = std::optional<float>()](float e) mutable {
                   if (!transform.IsAlive()) return;
                   if (!start) start = AngleZ(*transform);
                   // The signed number is interpolated as it stands, with no search for the
                   // shorter way round: -10 to 10 turns 20 degrees, but -170 to 170 sweeps 340.
                   const float z = *start + (degrees - *start) * e;
                   // Any x or y tilt on the target is overwritten with zero.
                   transform->localRotation(Vell::Quaternion::Euler(Vell::Vector3(0.0f, 0.0f, z)));
               })
        .SetOwner(std::move(owner));
}

Vell::Tween ScaleTo(Vell::Ref<Vell::Transform> transform, Vell::Vector3 scale, float duration) {
    return Vell::TweenScale(std::move(transform), scale, duration);
}

}  // namespace Pinewick::Game

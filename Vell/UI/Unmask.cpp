/*
 * Keeps the list of enabled holes, fits a hole over its target and lets raycasts through it. Holes
 * enter and leave the list as they are enabled and disabled, and an engine reset empties it.
 */
#include "Vell/UI/Unmask.h"

#include <algorithm>

#include "Vell/Core/Engine.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/RectTransformUtility.h"

namespace Vell {
namespace {

std::vector<Unmask*>& Registry() {
    static std::vector<Unmask*> list;
    // A static initialiser runs once, so the reset hook is added a single time however often the
    // list is asked for.
    static const bool hooked = [] {
        Engine::AddResetHook([] { list.clear(); });
        return true;
    }();
    (void)hooked;
    return list;
}

}  // namespace

const std::vector<Unmask*>& Unmask::Enabled() {
    return Registry();
}

void Unmask::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Unmask::OnDisable() {
    std::erase(Registry(), this);
}

void Unmask::FitTarget() {
    auto self = transform().As<RectTransform>();
    if (!self.IsSet() || !fitTarget.IsAlive()) return;
    const auto corners = fitTarget->GetWorldCorners();
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const Vector3 scale = self->parent().IsSet() ? self->parent()->lossyScale() : Vector3::one();
    // World size becomes parent units, because the parent's scale applies to sizeDelta again: 200
    // wide under a scale of 2 gives 100. A zero scale counts as 1 to avoid a division by zero.
    const float w = (corners[2].x - corners[0].x) / (scale.x != 0.0f ? scale.x : 1.0f);
    const float h = (corners[2].y - corners[0].y) / (scale.y != 0.0f ? scale.y : 1.0f);
    self->anchorMin({0.5f, 0.5f});
    self->anchorMax({0.5f, 0.5f});
    self->pivot({0.5f, 0.5f});
    self->sizeDelta({w, h});
    self->position(centre);
}

bool Unmask::Contains(Vector2 screenPoint, const ICameraProjection* eventCamera) const {
    auto self = transform().As<RectTransform>();
    return isActiveAndEnabled() && self.IsSet() &&
           RectTransformUtility::RectangleContainsScreenPoint(*self, screenPoint, eventCamera);
}

bool UnmaskRaycastFilter::IsRaycastLocationValid(Vector2 screenPoint,
                                                 const ICameraProjection* eventCamera) const {
    // With no live target, or a disabled one, every point is valid and the layer has no hole for
    // raycasts.
    return !targetUnmask.IsAlive() || !targetUnmask->Contains(screenPoint, eventCamera);
}

}  // namespace Vell

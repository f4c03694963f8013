#pragma once
#include "Vell/UI/Graphic.h"
#include "Vell/UI/RectTransform.h"

namespace Vell {

// A hole in a dimmed layer, fitted over a target rectangle (a tutorial's
// highlighted widget).
class Unmask : public Cloneable<Unmask> {
public:
    Unmask() = default;
    Unmask(const Unmask& other) = default;

    Ref<RectTransform> fitTarget;
    // Follows the target every late update, as it moves or animates.
    bool fitOnLateUpdate = false;

    // Places and sizes this hole over the target now.
    void FitTarget();
    // Whether a screen point falls inside the hole.
    bool Contains(Vector2 screenPoint, const ICameraProjection* eventCamera) const;

    void Remap(const RefRemap& remap) override { remap(fitTarget); }

protected:
    void LateUpdate() override {
        if (fitOnLateUpdate) FitTarget();
    }
};

// On the dimmed layer's graphic: points inside the hole pass through to
// whatever lies beneath.
class UnmaskRaycastFilter : public Cloneable<UnmaskRaycastFilter>, public ICanvasRaycastFilter {
public:
    UnmaskRaycastFilter() = default;
    UnmaskRaycastFilter(const UnmaskRaycastFilter& other) = default;

    Ref<Unmask> targetUnmask;

    bool IsRaycastLocationValid(Vector2 screenPoint, const ICameraProjection* eventCamera) const override;
    void Remap(const RefRemap& remap) override { remap(targetUnmask); }
};

}  // namespace Vell

#pragma once
#include <vector>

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

    // The enabled holes, for a front end that draws them.
    static const std::vector<Unmask*>& Enabled();

    void Remap(const RefRemap& remap) override { remap(fitTarget); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override {
        if (fitOnLateUpdate) FitTarget();
    }
};

// On a dimming graphic: every enabled hole under the same canvas is cut out
// of it where it is drawn, so what lies beneath shows through. Raycasts are
// not changed by it (see UnmaskRaycastFilter).
class UnmaskCutout : public Cloneable<UnmaskCutout> {
public:
    UnmaskCutout() = default;
    UnmaskCutout(const UnmaskCutout& other) = default;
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

#pragma once
#include "Vell/Core/Component.h"
#include "Vell/UI/RectTransform.h"

namespace Oru::App::Views {

// Keeps a tips node just below its target widget, or just above it where
// below would leave the screen; placed every late frame.
class GuideTipsPositionFit : public Vell::Cloneable<GuideTipsPositionFit> {
public:
    GuideTipsPositionFit() = default;
    GuideTipsPositionFit(const GuideTipsPositionFit&) = default;

    Vell::Ref<Vell::RectTransform> target;

    // The node's anchored height for the target's present place.
    void Place() { Place(transform().As<Vell::RectTransform>(), target); }
    // The same placement for any node and target.
    static void Place(const Vell::Ref<Vell::RectTransform>& node,
                      const Vell::Ref<Vell::RectTransform>& target);

    void Remap(const Vell::RefRemap& remap) override { remap(target); }

protected:
    void LateUpdate() override { Place(); }
};

}  // namespace Oru::App::Views

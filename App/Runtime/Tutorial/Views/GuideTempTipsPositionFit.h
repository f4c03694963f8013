#pragma once
#include "Vell/Core/Component.h"
#include "Vell/UI/RectTransform.h"

namespace App::Runtime::Guide::Runtime {

// Keeps a tips node just below its target widget, or just above it where
// below would leave the screen; placed every late frame.
class GuideTempTipsPositionFit : public Vell::Cloneable<GuideTempTipsPositionFit> {
public:
    GuideTempTipsPositionFit() = default;
    GuideTempTipsPositionFit(const GuideTempTipsPositionFit&) = default;

    Vell::Ref<Vell::RectTransform> target;

    // The node's anchored height for the target's present place.
    void Place();

    void Remap(const Vell::RefRemap& remap) override { remap(target); }

protected:
    void LateUpdate() override { Place(); }
};

}  // namespace App::Runtime::Guide::Runtime

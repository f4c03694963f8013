#pragma once
#include "Vell/Anim/SkeletonComponent.h"
#include "Vell/Math/Color.h"

namespace Vell {

// A 2D skeleton as a UI widget: it lives on a UI node and draws with its
// canvas, but needs nothing of the UI beyond the node it sits on.
class SkeletonGraphic : public Cloneable<SkeletonGraphic, SkeletonComponent> {
public:
    SkeletonGraphic() = default;
    SkeletonGraphic(const SkeletonGraphic&) = default;

    Color color = Color::white();
    bool raycastTarget = false;
};

}  // namespace Vell

#pragma once
#include <string>

#include "Vell/Anim/SkeletonComponent.h"
#include "Vell/Math/Color.h"

namespace Vell {

// A 2D skeleton in the world, drawn in the renderers' sorting order.
class SkeletonAnimation : public Cloneable<SkeletonAnimation, SkeletonComponent> {
public:
    SkeletonAnimation() = default;
    SkeletonAnimation(const SkeletonAnimation&) = default;

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    Color color = Color::white();
};

}  // namespace Vell

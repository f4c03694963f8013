#pragma once
#include "Vell/UI/Mask.h"

namespace App::Runtime::Common {

// A mask that takes touches only where its sprite is see-through, so a
// highlighted hole lets the player reach what lies below.
class HoleMask : public Vell::Cloneable<HoleMask, Vell::Mask> {
public:
    float alpahThreshold = 0.3f;

    bool IsRaycastLocationValid(Vell::Vector2 screenPoint,
                                const Vell::ICameraProjection* eventCamera) const override;
};

}  // namespace App::Runtime::Common

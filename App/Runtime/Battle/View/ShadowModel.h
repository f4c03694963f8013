#pragma once
#include "Vell/Core/Component.h"

namespace App::Runtime::Battle {

class RoleController;

// A flat shadow that stays on the floor under its role and shrinks as the
// role rises, to nothing at 6 units up.
class ShadowModel : public Vell::Cloneable<ShadowModel, Vell::Behaviour> {
public:
    RoleController* controller = nullptr;
    float scaleX = 1.0f;

    void LateUpdate() override;
    // The floor scale at a height above the floor, never below 0 nor above
    // the full size (a mirrored, regrowing shadow above 6 units is wrong).
    static float ScaleAt(float height, float scaleX);
};

}  // namespace App::Runtime::Battle

#pragma once
#include "Vell/Core/Transform.h"
#include "Vell/Math/FixedPoint.h"
#include "Vell/Math/Vector3.h"

namespace App::Runtime::Battle {

class UIFloatingBar;

// A role view's floating bar: the bar taken from the shared pool, the
// anchor the model may name, and what it last showed.
struct RoleFloatingBarLink {
    // The bar's asset, and the name of a model's anchor child.
    static constexpr const char* kFloatingBarAsset = "UIFloatingBar";

    Vell::Ref<UIFloatingBar> FloatingBar;
    Vell::Ref<Vell::Transform> FloatingBarTrans;
    Vell::Vector3 FloatingBarPos{0, 2, 0};
    Vell::FP lastCountTime{-1};
    int lastShowLayerStampId = 0;
    // Seconds.
    float floatingBarHideTime = 0.0f;
};

}  // namespace App::Runtime::Battle

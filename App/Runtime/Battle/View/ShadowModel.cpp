/*
 * Places the shadow at floor height, y 1, under the live role it follows and sizes it from the
 * role's height.
 */
#include "App/Runtime/Battle/View/ShadowModel.h"

#include <algorithm>

#include "App/Runtime/Battle/View/RoleController.h"
#include "Vell/Core/Transform.h"

namespace App::Runtime::Battle {

float ShadowModel::ScaleAt(float height, float full) {
    if (height < 0.0f) return 0.0f;
    // With a full size of 2, height 3 gives (1 - 0.5) * 2 = 1. full must not be negative, as
    // std::clamp needs its bounds in order.
    return std::clamp((1.0f - height / 6.0f) * full, 0.0f, full);
}

void ShadowModel::LateUpdate() {
    if (controller == nullptr || !controller->IsAlive()) return;
    const Vell::Vector3 p = controller->GetPosition();
    transform()->position({p.x, 1.0f, p.z});
    const float s = ScaleAt(p.y - 1.0f, scaleX);
    transform()->localScale({s, 0.0f, s});
}

}  // namespace App::Runtime::Battle

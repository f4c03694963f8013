/*
 * Climbs from the guide's target to the root and rebuilds only the outermost layout group or size
 * fitter on the way, as its rebuild covers those below it.
 */
#include "App/Runtime/Tutorial/Views/GuideTargetLayout.h"

#include "Vell/Core/GameObject.h"
#include "Vell/UI/LayoutGroup.h"
#include "Vell/UI/RectTransform.h"

namespace App::Runtime::Tutorial {

void SettleLayoutAbove(const Vell::Ref<Vell::Transform>& target) {
    if (!target.IsAlive()) return;
    Vell::Ref<Vell::RectTransform> outermost;
    // Each match higher up replaces the last; a group on the target itself is not counted.
    for (Vell::Ref<Vell::Transform> t = target->parent(); t.IsAlive(); t = t->parent()) {
        const Vell::Ref<Vell::GameObject> g = t->gameObject();
        if (g->GetComponentRaw<Vell::LayoutGroup>() || g->GetComponentRaw<Vell::ContentSizeFitter>())
            if (const auto rect = t.As<Vell::RectTransform>(); rect.IsSet()) outermost = rect;
    }
    if (outermost.IsSet()) Vell::LayoutRebuilder::ForceRebuildLayoutImmediate(*outermost);
}

}  // namespace App::Runtime::Tutorial

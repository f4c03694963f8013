/*
 * Walks from the node itself up to the top transform, multiplying alphas and AND-ing the flags of
 * active, enabled groups.
 */
#include "Vell/UI/CanvasGroup.h"

#include "Vell/Core/GameObject.h"

namespace Vell {

CanvasGroup::Effect CanvasGroup::Of(const GameObject& node) {
    Effect e;
    for (Ref<Transform> t = node.transform(); t.IsSet(); t = t->parent()) {
        Ref<CanvasGroup> g = t->gameObject()->GetComponent<CanvasGroup>();
        if (!g.IsSet() || !g->isActiveAndEnabled()) continue;
        e.alpha *= g->alpha;
        e.interactable = e.interactable && g->interactable;
        e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
        // The break follows the folding, so an ignoring group still applies itself.
        if (g->ignoreParentGroups) break;
    }
    return e;
}

}  // namespace Vell

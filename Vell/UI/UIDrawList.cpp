#include "Vell/UI/UIDrawList.h"

#include <algorithm>

#include "Vell/Core/GameObject.h"
#include "Vell/UI/CanvasGroup.h"
#include "Vell/UI/Graphic.h"
#include "Vell/UI/Mask.h"
#include "Vell/UI/RectTransform.h"

namespace Vell {
namespace {

void Walk(RectTransform& rt, const Canvas& canvas, int& depth, std::vector<UIDrawItem>& out) {
    GameObject* node = rt.node();
    if (!node->activeInHierarchy()) return;
    const Canvas* sorting = &canvas;
    if (Ref<Canvas> nested = node->GetComponent<Canvas>(); nested.IsSet() && nested.get() != &canvas) {
        if (!nested->isActiveAndEnabled()) return;
        sorting = nested.get();
    }
    if (Ref<Graphic> g = node->GetComponent<Graphic>(); g.IsSet() && g->isActiveAndEnabled()) {
        Ref<Mask> mask = node->GetComponent<Mask>();
        const bool hidden = mask.IsSet() && mask->isActiveAndEnabled() && !mask->showMaskGraphic;
        UIDrawItem item;
        item.graphic = g.get();
        item.depth = depth++;
        if (!hidden) {
            item.mesh = &g->mesh();
            item.localToWorld = rt.localToWorldMatrix();
            item.camera = canvas.eventCamera();
            item.sortKey = sorting->sortKey();
            item.alpha = CanvasGroup::Of(*node).alpha;
            if (auto* m = dynamic_cast<MaskableGraphic*>(g.get()))
                item.clipped = m->GetClipRect(item.clipRect);
            out.push_back(item);
        }
    }
    for (Transform* c : rt.children())
        if (auto* child = dynamic_cast<RectTransform*>(c)) Walk(*child, *sorting, depth, out);
}

}  // namespace

void UIDrawList::Collect(std::vector<UIDrawItem>& out) {
    out.clear();
    Canvas::ForceUpdateCanvases();
    int depth = 0;
    for (Canvas* c : Canvas::Enabled()) {
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        if (auto rt = c->transform().As<RectTransform>(); rt.IsSet()) Walk(*rt, *c, depth, out);
    }
    std::stable_sort(out.begin(), out.end(), [](const UIDrawItem& a, const UIDrawItem& b) {
        if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
        return a.depth < b.depth;
    });
}

}  // namespace Vell

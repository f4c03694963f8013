#include "Vell/UI/UIDrawList.h"

#include <algorithm>

#include "Vell/Core/GameObject.h"
#include "Vell/UI/CanvasGroup.h"
#include "Vell/UI/Graphic.h"
#include "Vell/UI/Mask.h"
#include "Vell/UI/RectTransform.h"

namespace Vell {
namespace {

struct Clip {
    bool on = false;
    Rect rect;
    Clip With(const Rect& r) const {
        if (!on) return {true, r};
        const float xMin = std::max(rect.xMin(), r.xMin()), yMin = std::max(rect.yMin(), r.yMin());
        const float xMax = std::max(xMin, std::min(rect.xMax(), r.xMax()));
        const float yMax = std::max(yMin, std::min(rect.yMax(), r.yMax()));
        return {true, Rect::MinMaxRect(xMin, yMin, xMax, yMax)};
    }
};

// Alpha and clipping are carried down the walk rather than looked up per
// graphic: the same rules as CanvasGroup::Of and GetClipRect, in one pass.
void Walk(RectTransform& rt, const Canvas& canvas, int& depth, float parentAlpha, Clip parentClip,
          std::vector<UIDrawItem>& out) {
    GameObject* node = rt.node();
    if (!node->activeInHierarchy()) return;
    const Canvas* sorting = &canvas;
    if (Ref<Canvas> nested = node->GetComponent<Canvas>(); nested.IsSet() && nested.get() != &canvas) {
        if (!nested->isActiveAndEnabled()) return;
        sorting = nested.get();
        if (nested->overrideSorting) parentClip = {};
    }
    float alpha = parentAlpha;
    if (Ref<CanvasGroup> g = node->GetComponent<CanvasGroup>(); g.IsSet() && g->isActiveAndEnabled())
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    Clip clip = parentClip;
    if (Ref<RectMask2D> m = node->GetComponent<RectMask2D>(); m.IsSet() && m->isActiveAndEnabled())
        clip = clip.With(m->WorldClipRect());
    Ref<Mask> mask = node->GetComponent<Mask>();
    const bool masks = mask.IsSet() && mask->isActiveAndEnabled();
    if (Ref<Graphic> g = node->GetComponent<Graphic>(); g.IsSet() && g->isActiveAndEnabled()) {
        UIDrawItem item;
        item.graphic = g.get();
        item.depth = depth++;
        if (!(masks && !mask->showMaskGraphic)) {
            item.mesh = &g->mesh();
            item.localToWorld = rt.localToWorldMatrix();
            item.camera = canvas.eventCamera();
            item.sortKey = sorting->sortKey();
            item.alpha = alpha;
            auto* maskable = dynamic_cast<MaskableGraphic*>(g.get());
            if (maskable && maskable->maskable && clip.on) {
                item.clipped = true;
                item.clipRect = clip.rect;
            }
            out.push_back(item);
        }
    }
    if (masks) clip = clip.With(Mask::WorldRect(rt));
    for (Transform* c : rt.children())
        if (auto* child = dynamic_cast<RectTransform*>(c)) Walk(*child, *sorting, depth, alpha, clip, out);
}

}  // namespace

void UIDrawList::Collect(std::vector<UIDrawItem>& out) {
    out.clear();
    Canvas::ForceUpdateCanvases();
    int depth = 0;
    for (Canvas* c : Canvas::Enabled()) {
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        if (auto rt = c->transform().As<RectTransform>(); rt.IsSet()) Walk(*rt, *c, depth, 1.0f, {}, out);
    }
    std::stable_sort(out.begin(), out.end(), [](const UIDrawItem& a, const UIDrawItem& b) {
        if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
        return a.depth < b.depth;
    });
}

}  // namespace Vell

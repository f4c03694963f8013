/*
 * Flattens the canvas hierarchies into one sorted list of draw items. Collect updates the
 * canvases, then has Walk descend from each active root canvas, handing sorting, alpha and clip
 * down so that siblings don't affect each other. Only the depth counter and the output are shared,
 * and the counter runs on across canvases. Items point at the graphics and their meshes, so they
 * hold only while those live.
 */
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
    // Intersects the two rectangles; while off, r is taken whole. Raising the maximum to the
    // minimum keeps disjoint ones from getting a negative size: x 0..10 with 20..30 gives 20..20,
    // an empty clip that is still on.
    Clip With(const Rect& r) const {
        if (!on) return {true, r};
        const float xMin = std::max(rect.xMin(), r.xMin()), yMin = std::max(rect.yMin(), r.yMin());
        const float xMax = std::max(xMin, std::min(rect.xMax(), r.xMax()));
        const float yMax = std::max(yMin, std::min(rect.yMax(), r.yMax()));
        return {true, Rect::MinMaxRect(xMin, yMin, xMax, yMax)};
    }
};

// What a canvas gives every graphic under it, found once per canvas rather
// than per graphic.
struct CanvasFrame {
    const Canvas* canvas;
    const ICameraProjection* camera;
    Canvas::SortKey sortKey;
};

// Alpha and clipping are carried down the walk rather than looked up per
// graphic: the same rules as CanvasGroup::Of and GetClipRect, in one pass.
void Walk(RectTransform& rt, const CanvasFrame& frame, int& depth, float parentAlpha, Clip parentClip,
          std::vector<UIDrawItem>& out) {
    GameObject* node = rt.node();
    if (!node->activeInHierarchy()) return;
    CanvasFrame nestedFrame;
    const CanvasFrame* sorting = &frame;
    // The walk's first node carries the frame's own canvas, which must not count as nested.
    if (const Canvas* nested = node->GetComponentRaw<Canvas>(); nested && nested != frame.canvas) {
        if (!nested->isActiveAndEnabled()) return;
        nestedFrame = {nested, frame.camera, nested->sortKey()};
        sorting = &nestedFrame;
        // Sorting on its own frees a canvas from its ancestors' clip, but their alpha still
        // applies.
        if (nested->overrideSorting) parentClip = {};
    }
    float alpha = parentAlpha;
    if (const CanvasGroup* g = node->GetComponentRaw<CanvasGroup>(); g && g->isActiveAndEnabled())
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    Clip clip = parentClip;
    if (const RectMask2D* m = node->GetComponentRaw<RectMask2D>(); m && m->isActiveAndEnabled())
        clip = clip.With(m->WorldClipRect());
    const Mask* mask = node->GetComponentRaw<Mask>();
    const bool masks = mask && mask->isActiveAndEnabled();
    if (Graphic* g = node->GetComponentRaw<Graphic>(); g && g->isActiveAndEnabled()) {
        UIDrawItem item;
        item.graphic = g;
        // Counted even when the mask hides its graphic; a gap doesn't matter, since depths are
        // only compared.
        item.depth = depth++;
        if (!(masks && !mask->showMaskGraphic)) {
            item.mesh = &g->mesh();
            item.localToWorld = rt.localToWorldMatrix();
            item.camera = frame.camera;
            item.sortKey = sorting->sortKey;
            item.alpha = alpha;
            auto* maskable = ComponentAs<MaskableGraphic>(g);
            if (maskable && maskable->maskable && clip.on) {
                item.clipped = true;
                item.clipRect = clip.rect;
            }
            out.push_back(item);
        }
    }
    // Added after the node's own graphic, so a Mask clips only its children, while a RectMask2D
    // also clips the graphic on its node.
    if (masks) clip = clip.With(Mask::WorldRect(rt));
    for (Transform* c : rt.children())
        if (auto* child = ComponentAs<RectTransform>(c)) Walk(*child, *sorting, depth, alpha, clip, out);
}

}  // namespace

void UIDrawList::Collect(std::vector<UIDrawItem>& out) {
    out.clear();
    Canvas::ForceUpdateCanvases();
    int depth = 0;
    for (Canvas* c : Canvas::Enabled()) {
        // Walk reaches nested canvases from their root; starting at them too would list their
        // graphics twice.
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        if (auto rt = c->transform().As<RectTransform>(); rt.IsSet())
            Walk(*rt, {c, c->eventCamera(), c->sortKey()}, depth, 1.0f, {}, out);
    }
    // Depths are unique, so this order is total and needs no stable sort (whose
    // buffer would be an allocation every frame).
    const auto before = [](const UIDrawItem& a, const UIDrawItem& b) {
        if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
        return a.depth < b.depth;
    };
    if (!std::is_sorted(out.begin(), out.end(), before)) std::sort(out.begin(), out.end(), before);
}

}  // namespace Vell

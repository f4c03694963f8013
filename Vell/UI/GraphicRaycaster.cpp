/*
 * Keeps a list of the enabled raycasters and, for one of them, collects the graphics of its canvas
 * under a screen point. Raycast checks the canvas, then Walk descends depth first, numbering
 * graphics as it meets them and appending a result for each hit. The running number and the sort
 * key of the governing canvas go into the result, so that the caller can order hits from several
 * raycasters. Inactive objects end the descent into their subtree.
 */
#include "Vell/UI/GraphicRaycaster.h"

#include <algorithm>

#include "Vell/Core/Engine.h"
#include "Vell/UI/Graphic.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/RectTransformUtility.h"

namespace Vell {
namespace {

// Holds plain pointers and owns nothing. The reset hook is added once, on first use, and empties
// the list.
std::vector<GraphicRaycaster*>& Registry() {
    static std::vector<GraphicRaycaster*> list;
    static const bool hooked = [] {
        Engine::AddResetHook([] { list.clear(); });
        return true;
    }();
    (void)hooked;
    return list;
}

}  // namespace

// This is the live list: enabling or disabling a raycaster changes it, so a loop over it must not
// do either.
const std::vector<GraphicRaycaster*>& GraphicRaycaster::Enabled() {
    return Registry();
}

void GraphicRaycaster::OnEnable() {
    auto& r = Registry();
    // The search keeps a raycaster from being listed twice, which would report its hits twice.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void GraphicRaycaster::OnDisable() {
    // Erasing an absent entry does nothing, so being disabled and then destroyed is harmless.
    std::erase(Registry(), this);
}

const ICameraProjection* GraphicRaycaster::eventCamera() const {
    Ref<Canvas> c = GetComponent<Canvas>();
    return c.IsSet() ? c->eventCamera() : nullptr;
}

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    Ref<Canvas> canvas = GetComponent<Canvas>();
    auto rt = transform().As<RectTransform>();
    if (!canvas.IsSet() || !canvas->isActiveAndEnabled() || !rt.IsSet()) return;
    int depth = 0;
    Walk(*rt, screenPoint, *canvas, depth, results);
}

void GraphicRaycaster::Walk(RectTransform& rt, Vector2 screenPoint, const Canvas& canvas, int& depth,
                            std::vector<RaycastResult>& results) {
    GameObject* node = rt.node();
    if (!node->activeInHierarchy()) return;
    const Canvas* sorting = &canvas;
    if (&rt != canvas.transform().get()) {
        // A nested canvas with its own raycaster is walked by that raycaster;
        // one without is walked here, sorted by its own settings. A disabled
        // one is not drawn, so it takes no taps either (a closed screen).
        if (Ref<Canvas> nested = node->GetComponent<Canvas>(); nested.IsSet()) {
            if (!nested->isActiveAndEnabled()) return;
            Ref<GraphicRaycaster> own = node->GetComponent<GraphicRaycaster>();
            if (own.IsSet() && own->isActiveAndEnabled()) return;
            sorting = nested.get();
        }
    }
    if (Ref<Graphic> g = node->GetComponent<Graphic>(); g.IsSet()) {
        // Counted before the hit test, so the number reflects the position in the walk and not the
        // count of hits: if the third graphic alone is hit, its depth is 2.
        const int d = depth++;
        const ICameraProjection* cam = canvas.eventCamera();
        if (g->isActiveAndEnabled() && g->raycastTarget &&
            RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, cam) &&
            g->Raycast(screenPoint, cam)) {
            bool facing = true;
            // Turned 180 degrees about y, forward becomes (0, 0, -1) and the dot product -1, so
            // the graphic is dropped; at 60 degrees it is 0.5 and stays.
            if (ignoreReversedGraphics)
                facing = Vector3::Dot(rt.rotation() * Vector3::forward(), Vector3::forward()) > 0;
            if (facing) {
                RaycastResult r;
                r.gameObject = node->transform()->gameObject();
                r.graphic = g.get();
                r.module = this;
                r.sortKey = sorting->sortKey();
                r.depth = d;
                r.screenPosition = screenPoint;
                RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, screenPoint, cam,
                                                                         r.worldPosition);
                r.eventCamera = cam;
                results.push_back(std::move(r));
            }
        }
    }
    // Children get the canvas that now governs sorting, but share one depth counter, so numbers
    // keep rising across nested canvases walked here. A child without a RectTransform is skipped
    // with its whole subtree.
    for (Transform* c : rt.children())
        if (auto* child = dynamic_cast<RectTransform*>(c))
            Walk(*child, screenPoint, *sorting, depth, results);
}

}  // namespace Vell

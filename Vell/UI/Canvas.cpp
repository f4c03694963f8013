/*
 * Keeps one list of the enabled canvases, answers questions about nesting by climbing from parent
 * canvas to parent canvas, and fits root canvases to the screen. A nested canvas takes its render
 * mode and camera from the topmost canvas, but its sorting from the nearest canvas that overrides
 * it. Fitting runs on enabling, on a change of scale factor and through ForceUpdateCanvases, which
 * walks the list.
 */
#include "Vell/UI/Canvas.h"

#include <algorithm>

#include "Vell/Core/Engine.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/RectTransform.h"

namespace Vell {
namespace {

// Holds plain pointers, entered by OnEnable and erased by OnDisable; the first call also registers
// the hook that empties the list on an engine reset.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> list;
    static const bool hooked = [] {
        Engine::AddResetHook([] { list.clear(); });
        return true;
    }();
    (void)hooked;
    return list;
}

// Exact, so that fitting an unchanged screen changes nothing.
bool Same(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

Canvas* Canvas::parentCanvas() const {
    return parent_.Get([this]() -> Canvas* {
        Ref<Transform> parent = transform()->parent();
        return parent.IsSet() ? parent->gameObject()->GetComponentInParent<Canvas>().get() : nullptr;
    });
}

void Canvas::scaleFactor(float value) {
    // Zero, negative and NaN values become 1, because UpdateRootRect divides by the factor.
    scaleFactor_ = value > 0.0f ? value : 1.0f;
    UpdateRootRect();
}

bool Canvas::isRootCanvas() const {
    return parentCanvas() == nullptr;
}

Canvas* Canvas::rootCanvasRaw() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Canvas* p = root->parentCanvas(); p; p = p->parentCanvas()) root = p;
    return root;
}

const Canvas* Canvas::sortingCanvas() const {
    const Canvas* c = this;
    while (!c->overrideSorting) {
        const Canvas* p = c->parentCanvas();
        if (!p) break;
        c = p;
    }
    return c;
}

const ICameraProjection* Canvas::eventCamera() const {
    const Canvas* root = rootCanvasRaw();
    return root->renderMode == RenderMode::ScreenSpaceOverlay ? nullptr : root->worldCamera;
}

Canvas::SortKey Canvas::sortKey() const {
    const Canvas* s = sortingCanvas();
    const Canvas* root = rootCanvasRaw();
    // A camera-space root without a camera counts as overlay, as it does when UpdateRootRect fits
    // it.
    const bool overlay = root->renderMode == RenderMode::ScreenSpaceOverlay ||
                         (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera);
    return {overlay ? 1 : 0, SortingLayer::GetLayerValueFromID(s->sortingLayerID_), s->sortingOrder};
}

void Canvas::UpdateRootRect() {
    if (!owner() || !IsAlive() || renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    auto rt = transform().As<RectTransform>();
    if (!rt.IsSet()) return;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    rt->anchorMin(Vector2::zero());
    rt->anchorMax(Vector2::zero());
    rt->pivot({0.5f, 0.5f});
    // At 1920x1080 and factor 2 the rect is 960x540, and the local scale set below brings it back
    // to full size.
    rt->sizeDelta({w / scaleFactor_, h / scaleFactor_});
    if (renderMode == RenderMode::ScreenSpaceCamera && worldCamera) {
        // Two points one pixel apart give the world length of a pixel at planeDistance. An
        // orthographic size of 5 on 1000 pixels of height gives 0.01, so factor 2 makes the scale
        // 0.02.
        const Vector3 a = worldCamera->ScreenToWorldPoint({0.0f, 0.0f, planeDistance});
        const Vector3 b = worldCamera->ScreenToWorldPoint({1.0f, 0.0f, planeDistance});
        const float unit = b.x - a.x;
        const Vector3 centre = worldCamera->ScreenToWorldPoint({w * 0.5f, h * 0.5f, planeDistance});
        const Vector3 scale{unit * scaleFactor_, unit * scaleFactor_, unit * scaleFactor_};
        if (!Same(rt->position(), centre)) rt->position(centre);
        if (!Same(rt->localScale(), scale)) rt->localScale(scale);
    } else {
        rt->anchoredPosition3D({w * 0.5f, h * 0.5f, 0.0f});
        const Vector3 scale{scaleFactor_, scaleFactor_, scaleFactor_};
        if (!Same(rt->localScale(), scale)) rt->localScale(scale);
    }
}

const std::vector<Canvas*>& Canvas::Enabled() {
    return Registry();
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : Registry()) c->UpdateRootRect();
}

void Canvas::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
    UpdateRootRect();
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

}  // namespace Vell

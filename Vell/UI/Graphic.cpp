/*
 * Builds and caches the mesh a UI graphic draws, and answers two questions by climbing from the
 * graphic through its ancestors: whether a screen point may hit it, and which world rectangle
 * clips it. A mesh request compares a dirty flag, the rectangle's version and a digest of plain
 * fields with those of the last build, then refills the mesh and lets the modifiers on the same
 * object edit it. Both climbs stop after a canvas that overrides sorting, since what lies above it
 * no longer governs the graphic. The mesh build and the raycast each borrow their own scratch list
 * and must hand it back.
 */
#include "Vell/UI/Graphic.h"

#include <algorithm>

#include "Vell/Core/GameObject.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/CanvasGroup.h"
#include "Vell/UI/Mask.h"
#include "Vell/UI/RectTransform.h"

namespace Vell {
namespace {

// Reused component lists: walks run every frame. Taken and given back, so a
// nested walk simply gets a fresh list.
struct Scratch {
    std::vector<Ref<Component>> list;
};
Scratch& ScratchFor(int which) {
    static Scratch s[2];
    return s[which];
}

}  // namespace

std::string Graphic::materialName() const {
    return material.IsSet() ? material->name() : std::string("Default UI Material");
}

RectTransform* Graphic::rectTransform() const {
    return owner() ? dynamic_cast<RectTransform*>(owner()->transform().get()) : nullptr;
}

// Null without an owner. CheckAlive runs ahead of the cache, so it is reached on each call even if
// no search is needed.
Canvas* Graphic::canvas() const {
    if (!owner()) return nullptr;
    owner()->CheckAlive();
    return canvas_.Get([this] { return owner()->GetComponentInParent<Canvas>().get(); });
}

const VertexHelper& Graphic::mesh() const {
    RectTransform* rt = rectTransform();
    const unsigned version = rt ? rt->version() : 0;
    const std::size_t key = MeshKey();
    // Three independent reasons to rebuild: an explicit dirty mark, a moved rectangle version, or
    // a changed key for fields that have no setter. The returned reference is to the cached mesh,
    // so the next rebuild overwrites what a caller still holds.
    if (!verticesDirty_ && version == builtVersion_ && key == builtKey_) return mesh_;
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    if (owner()) {
        std::vector<Ref<Component>> components = std::move(ScratchFor(0).list);
        components.clear();
        owner()->GetComponents(components);
        for (const Ref<Component>& c : components) {
            auto* modifier = dynamic_cast<IMeshModifier*>(c.get());
            auto* b = dynamic_cast<Behaviour*>(c.get());
            // Modifiers run in component order, each on the result of the one before. One that is
            // not a Behaviour has no enabled state and runs regardless.
            if (modifier && (!b || b->enabled())) modifier->ModifyMesh(mesh_);
        }
        components.clear();
        ScratchFor(0).list = std::move(components);
    }
    verticesDirty_ = false;
    builtVersion_ = version;
    builtKey_ = key;
    return mesh_;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    const Color32 c = color_;
    // Corners go bottom left, top left, top right, bottom right, so both triangles wind the same
    // way. The fixed indices 0 to 3 rely on an empty helper, which mesh() ensures by clearing it
    // first.
    vh.AddVert({r.xMin(), r.yMin(), 0.0f}, c, {0.0f, 0.0f});
    vh.AddVert({r.xMin(), r.yMax(), 0.0f}, c, {0.0f, 1.0f});
    vh.AddVert({r.xMax(), r.yMax(), 0.0f}, c, {1.0f, 1.0f});
    vh.AddVert({r.xMax(), r.yMin(), 0.0f}, c, {1.0f, 0.0f});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

bool Graphic::Raycast(Vector2 screenPoint, const ICameraProjection* eventCamera) const {
    if (!isActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    std::vector<Ref<Component>> components = std::move(ScratchFor(1).list);
    // Returns the list on each way out, including the early return when a filter refuses the
    // point.
    struct GiveBack {
        std::vector<Ref<Component>>& list;
        ~GiveBack() {
            list.clear();
            ScratchFor(1).list = std::move(list);
        }
    } giveBack{components};
    for (Transform* t = rectTransform(); t;) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (!rt) break;
        GameObject* node = rt->node();
        bool continueTraversal = true;
        components.clear();
        node->GetComponents(components);
        for (const Ref<Component>& c : components) {
            if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->enabled() && cv->overrideSorting)
                continueTraversal = false;
            auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get());
            if (!filter) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
            if (dynamic_cast<CanvasGroup*>(c.get())) {
                if (ignoreParentGroups) continue;
                // The group that sets the flag is still asked below; groups met after it are
                // skipped, while other kinds of filter keep their say.
                if (static_cast<CanvasGroup*>(c.get())->ignoreParentGroups) ignoreParentGroups = true;
            }
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        t = continueTraversal ? rt->parentRectTransform() : nullptr;
    }
    return true;
}

bool MaskableGraphic::GetClipRect(Rect& worldClip) const {
    if (!maskable) return false;
    bool clipped = false;
    for (RectTransform* rt = rectTransform(); rt; rt = rt->parentRectTransform()) {
        GameObject* node = rt->node();
        Rect r;
        bool has = false;
        if (Ref<RectMask2D> m = node->GetComponent<RectMask2D>(); m.IsSet() && m->isActiveAndEnabled()) {
            r = m->WorldClipRect();
            has = true;
        } else if (Ref<Mask> k = node->GetComponent<Mask>();
                   k.IsSet() && k->isActiveAndEnabled() && node != owner()) {
            r = Mask::WorldRect(*rt);
            has = true;
        }
        if (has) {
            if (clipped) {
                const float xMin = std::max(worldClip.xMin(), r.xMin());
                const float yMin = std::max(worldClip.yMin(), r.yMin());
                // Disjoint masks collapse to an empty rectangle rather than an inverted one: x
                // ranges 0 to 100 and 120 to 200 give xMin 120 and xMax max(120, 100) = 120. The
                // result still counts as clipped.
                const float xMax = std::max(xMin, std::min(worldClip.xMax(), r.xMax()));
                const float yMax = std::max(yMin, std::min(worldClip.yMax(), r.yMax()));
                worldClip = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
            } else {
                worldClip = r;
            }
            clipped = true;
        }
        // Tested after the masks, so a mask on the canvas object itself still applies.
        if (Ref<Canvas> c = node->GetComponent<Canvas>(); c.IsSet() && c->overrideSorting) break;
    }
    return clipped;
}

}  // namespace Vell

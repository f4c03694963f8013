#pragma once
#include <string>

#include "Vell/Core/Component.h"
#include "Vell/Core/HierarchyCache.h"
#include "Vell/Math/Color.h"
#include "Vell/Math/Rect.h"
#include "Vell/UI/CameraProjection.h"
#include "Vell/UI/LayoutElement.h"
#include "Vell/UI/VertexHelper.h"

namespace Vell {

class Canvas;
class RectTransform;

// Lets a component refuse raycasts at some points (masks, canvas groups,
// alpha-tested images, holes). Every filter on a graphic's object and its
// ancestors must accept the point.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const ICameraProjection* eventCamera) const = 0;
};

// Something a canvas draws: a mesh in its rectangle's local space, tinted by
// its colour. The mesh is rebuilt lazily when marked dirty or when the
// rectangle changed.
class Graphic : public Behaviour, public ILayoutElement {
public:
    Graphic() = default;

    Color color() const { return color_; }
    void color(Color c) {
        if (c == color_ && c.a == color_.a) return;
        color_ = c;
        SetVerticesDirty();
    }
    bool raycastTarget = true;
    // The material asset; none draws with the default UI material.
    Ref<Object> material;
    std::string materialName() const;

    RectTransform* rectTransform() const;
    // The nearest canvas at or above this graphic; null outside a canvas.
    Canvas* canvas() const;

    void SetVerticesDirty() { verticesDirty_ = true; }
    void SetLayoutDirty() { verticesDirty_ = true; }
    void SetMaterialDirty() {}
    void SetAllDirty() { verticesDirty_ = true; }

    // The mesh after the modifiers on this object ran; rebuilt if stale.
    const VertexHelper& mesh() const;
    // Draw order inside its canvas, set by the last walk of the canvas.
    int depth() const { return depth_; }

    // Whether a point hits this graphic, by every raycast filter above it.
    virtual bool Raycast(Vector2 screenPoint, const ICameraProjection* eventCamera) const;

    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override { return 0.0f; }
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override { return 0.0f; }
    float flexibleHeight() const override { return -1.0f; }

protected:
    Graphic(const Graphic& other)
        : Behaviour(other),
          ILayoutElement(other),
          raycastTarget(other.raycastTarget),
          material(other.material),
          color_(other.color_) {}

    // Fills the mesh; the default is one quad over the rectangle.
    virtual void OnPopulateMesh(VertexHelper& vh) const;
    // A digest of the plain fields the mesh depends on: a change rebuilds it
    // even when nothing marked it dirty.
    virtual std::size_t MeshKey() const { return 0; }
    static void Mix(std::size_t& key, std::size_t value) {
        key ^= value + 0x9e3779b97f4a7c15ull + (key << 6) + (key >> 2);
    }
    void OnEnable() override { SetAllDirty(); }

private:
    friend class UIDrawList;
    Color color_ = Color::white();
    mutable VertexHelper mesh_;
    mutable bool verticesDirty_ = true;
    mutable unsigned builtVersion_ = ~0u;
    mutable std::size_t builtKey_ = 0;
    HierarchyCache<Canvas> canvas_;
    int depth_ = -1;
};

// A graphic that masks (Mask, RectMask2D) above it clip.
class MaskableGraphic : public Graphic {
public:
    MaskableGraphic() = default;

    bool maskable = true;
    // The world-space rectangle masks above it leave visible; false when
    // nothing clips it.
    bool GetClipRect(Rect& worldClip) const;

protected:
    MaskableGraphic(const MaskableGraphic& other) : Graphic(other), maskable(other.maskable) {}
};

}  // namespace Vell

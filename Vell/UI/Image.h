#pragma once
#include "Vell/Assets/Sprite.h"
#include "Vell/UI/Graphic.h"

namespace Vell {

// A sprite (or a plain coloured rectangle when there is none) drawn simple,
// nine-sliced, tiled or partly filled.
class Image : public Cloneable<Image, MaskableGraphic>, public ICanvasRaycastFilter {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    Image() = default;
    Image(const Image& other) = default;

    Ref<Sprite> sprite() const { return sprite_; }
    void sprite(Ref<Sprite> s) {
        sprite_ = std::move(s);
        SetAllDirty();
    }
    Type type() const { return type_; }
    void type(Type t) {
        type_ = t;
        SetVerticesDirty();
    }
    float fillAmount() const { return fillAmount_; }
    void fillAmount(float v);
    FillMethod fillMethod = FillMethod::Radial360;
    // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: the starting corner or edge.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1.0f;
    // Points whose sprite alpha is below this take no raycast (0: every point).
    float alphaHitTestMinimumThreshold = 0.0f;

    bool hasBorder() const;
    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    bool IsRaycastLocationValid(Vector2 screenPoint, const ICameraProjection* eventCamera) const override;

    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) const override;
    std::size_t MeshKey() const override;

private:
    void Simple(VertexHelper& vh) const;
    void Sliced(VertexHelper& vh) const;
    void Tiled(VertexHelper& vh) const;
    void Filled(VertexHelper& vh) const;
    // The sprite's rectangle in texture uv.
    Rect Uv() const;

    Ref<Sprite> sprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1.0f;
};

}  // namespace Vell

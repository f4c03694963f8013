#pragma once
#include <array>
#include <cstdint>

#include "Vell/Core/Transform.h"
#include "Vell/Math/Rect.h"
#include "Vell/Math/Vector2.h"
#include "Vell/Math/Vector3.h"

namespace Vell {

// A UI node's transform: a rectangle placed by anchors in its parent's
// rectangle. The anchored position is kept when the parent's rectangle
// changes, so the local position follows the anchors as the engine's does.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform() = default;
    RectTransform(const RectTransform& other);

    Vector2 anchorMin() const { return anchorMin_; }
    void anchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void anchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void pivot(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(Vector2 v);
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void anchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void anchoredPosition3D(Vector3 v);
    Vector2 offsetMin() const;
    void offsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void offsetMax(Vector2 v);

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;
    std::array<Vector3, 4> GetWorldCorners() const {
        std::array<Vector3, 4> c;
        GetWorldCorners(c);
        return c;
    }

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's rectangle in its local space (zero for a root).
    Rect parentRect() const;

    // Bumped on every change of this rectangle's size or place; layout and
    // drawing caches compare it.
    unsigned version() const { return version_; }

    Ref<Component> Clone() const override { return MakeRef<RectTransform>(*this); }

    // Raw access for the UI's own walks, which run every frame.
    GameObject* node() const { return owner(); }
    const TransformList& children() const { return childrenRaw(); }
    RectTransform* parentRectTransform() const { return dynamic_cast<RectTransform*>(parentRaw()); }

protected:
    void OnLocalChanged() override;
    void OnTransformParentChanged() override;

private:
    // Recomputes the local position from the anchored position, then does
    // the same for the children whose parent rectangle moved.
    void Reposition();
    Vector2 AnchorReference(const Rect& parent) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchoredPosition_;
    unsigned version_ = 0;
    bool repositioning_ = false;
    // The last rect() and the counts it was worked out at; a copy starts without.
    struct Kept {
        std::uint64_t geometry = 0;
        std::uint64_t hierarchy = 0;
        Rect rect;
    };
    mutable Kept kept_;
};

}  // namespace Vell

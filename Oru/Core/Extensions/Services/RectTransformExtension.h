/*
 * Declares the presets and free functions that measure, anchor, move and resize a UI rectangle
 * held by reference. Setters that return a reference hand back their own argument, so calls can be
 * chained, and the result is good only as long as that argument lives. Functions ending in
 * WithCurrentAnchors place the child against a parent edge and keep its anchors.
 */
#pragma once
#include <cstdint>

#include "Oru/Core/Extensions/Services/Bounds.h"
#include "Vell/Core/Ref.h"
#include "Vell/Math/Rect.h"
#include "Vell/Math/Vector2.h"
#include "Vell/Math/Vector3.h"
#include "Vell/UI/RectTransform.h"

namespace Oru::Core::Extensions {

// The numbers are row indices into the implementation's anchor table, so a new or moved value
// needs its row there. The first nine pin to a point, 9 to 14 stretch along one axis, and 15 along
// both.
enum class AnchorPresets : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
    VerticalStretchLeft = 9,
    VerticalStretchRight = 10,
    VerticalStretchCenter = 11,
    HorizontalStretchTop = 12,
    HorizontalStretchMiddle = 13,
    HorizontalStretchBottom = 14,
    StretchAll = 15,
};

// Same numbering as the first nine anchor presets, used as an index into a separate pivot table.
enum class PivotPresets : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

namespace RectTransformExtension {

using RT = Vell::Ref<Vell::RectTransform>;
using Edge = Vell::RectTransform::Edge;

Vell::Vector2 GetSize(const RT& self);
float GetWidth(const RT& self);
float GetHeight(const RT& self);
// Around the pivot: the point under it stays, the anchors too.
const RT& SetSize(const RT& self, Vell::Vector2 newSize);
const RT& SetWidth(const RT& self, float newSize);
const RT& SetHeight(const RT& self, float newSize);
// The anchored position always; the anchors only for a preset value.
const RT& SetAnchor(const RT& self, AnchorPresets align, float offsetX = 0, float offsetY = 0);
// Takes raw fractions, both x values before the y values, and does not write the anchored
// position. Throws on a dead reference.
void SetAnchor(const RT& transform, float xMin, float xMax, float yMin, float yMax);
const RT& SetPivot(const RT& self, PivotPresets preset);
const RT& SetDefaultScale(const RT& self);
// The position setters work in the parent's local space and keep z.
const RT& SetPivotPosition(const RT& self, Vell::Vector2 newPos);
const RT& SetBottomLeftPosition(const RT& self, Vell::Vector2 newPos);
const RT& SetTopLeftPosition(const RT& self, Vell::Vector2 newPos);
const RT& SetBottomRightPosition(const RT& self, Vell::Vector2 newPos);
const RT& SetTopRightPosition(const RT& self, Vell::Vector2 newPos);

Vell::Vector3 GetBottomLeftWorldCorner(const RT& trans);
Vell::Vector3 GetTopLeftWorldCorner(const RT& trans);
Vell::Vector3 GetTopRightWorldCorner(const RT& trans);
Vell::Vector3 GetBottomRightWorldCorner(const RT& trans);
Vell::Vector2 GetWorldSize(const RT& trans);
Vell::Rect GetWorldRect(const RT& transform);
Vell::Vector3 WorldCenter(const RT& current);
Bounds GetBounds(const RT& current);
bool IsInsideBoundary(const RT& current, const Bounds& other);
// Pixels from the lower-left corner, -1 on an axis where the point lies outside.
Vell::Vector2 GetPixelFromWorldPoint(const RT& rectTransform, Vell::Vector3 worldPoint);

// 0 to 1 runs from the left or bottom edge to the opposite one; values beyond that lie outside and
// are not clamped.
Vell::Vector2 ConvertLocalPointToPointNormalizedBySize(const RT& rt, Vell::Vector2 localPoint);
Vell::Vector2 ConvertPointNormalizedBySizeToLocalPoint(const RT& rt, Vell::Vector2 normalizedBySize01);
bool IsLocalPointInRect(const RT& rt, Vell::Vector2 localPoint);
// Throws when the parent is not a UI rectangle.
Vell::Vector2 GetBottomLeftCornerDisplacementFromParentBottomLeftCorner(const RT& rt);

// Positive when the child's edge lies inside the parent's, negative when it sticks out.
float GetInsetFromParentLeftEdge(const RT& child, const RT& parentHint);
float GetInsetFromParentRightEdge(const RT& child, const RT& parentHint);
float GetInsetFromParentTopEdge(const RT& child, const RT& parentHint);
float GetInsetFromParentBottomEdge(const RT& child, const RT& parentHint);
float GetInsetFromParentLeftEdge(const RT& child, Vell::Vector2 parentPivot, const Vell::Rect& parentRect);
float GetInsetFromParentRightEdge(const RT& child, Vell::Vector2 parentPivot, const Vell::Rect& parentRect);
float GetInsetFromParentTopEdge(const RT& child, Vell::Vector2 parentPivot, const Vell::Rect& parentRect);
float GetInsetFromParentBottomEdge(const RT& child, Vell::Vector2 parentPivot, const Vell::Rect& parentRect);
// Throws for a value outside the four edges.
float GetInsetFromParentEdge(const RT& child, const RT& parentHint, Edge parentEdge);

void SetInsetAndSizeFromParentLeftEdgeWithCurrentAnchors(const RT& child, float newInset, float newSize);
void SetInsetAndSizeFromParentRightEdgeWithCurrentAnchors(const RT& child, float newInset, float newSize);
void SetInsetAndSizeFromParentTopEdgeWithCurrentAnchors(const RT& child, float newInset, float newSize);
void SetInsetAndSizeFromParentBottomEdgeWithCurrentAnchors(const RT& child, float newInset, float newSize);
// Placed at an inset from a parent edge, its own anchors kept.
void SetInsetAndSizeFromParentEdgeWithCurrentAnchors(const RT& child, Edge fixedEdge, float newInset,
                                                     float newSize);
// Second half of the call above. The orig values must be read before the child is placed;
// sizeChange is new size less old along axisIndex, where 0 is x and anything else y.
void AfterSetInsetAndSizeFromParentEdgeWithCurrentAnchors_RestoreAnchorsIfNeeded(
    const RT& child, int axisIndex, Vell::Vector2 origSizeDelta, Vell::Vector2 origAnchorMin,
    Vell::Vector2 origAnchorMax, float sizeChange);
// parentCached serves to measure the current inset, so it must be the child's actual parent for
// the edge to stay put.
void SetSizeFromParentEdgeWithCurrentAnchors(const RT& child, const RT& parentCached, Edge fixedEdge,
                                             float newSize);

// With preservePivot false the pivot is left in the centre.
void MatchParentSize(const RT& rt, bool preservePivot);
// Moves a rectangle that reaches past the bottom or top of its outermost
// canvas to 20 units inside its parent's edge.
void TryClampPositionToParentBoundary(const RT& rt);

}  // namespace RectTransformExtension

}  // namespace Oru::Core::Extensions

/*
 * Measures, places and resizes UI rectangles by arithmetic on size, pivot, anchors and position.
 * The world-space queries build on the four world corners, which run from bottom left through top
 * left and top right to bottom right. The inset setters all end in one routine that notes the
 * anchors, lets the engine place the rectangle, then puts the anchors back and corrects the size.
 */
#include "Oru/Core/Extensions/Services/RectTransformExtension.h"

#include <array>
#include <cmath>

#include "Vell/Core/Exception.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Canvas.h"

namespace Oru::Core::Extensions::RectTransformExtension {

namespace {

using Vell::Vector2;
using Vell::Vector3;

// Two anchor corners as fractions of the parent: equal ones pin the rectangle to a point,
// differing ones stretch it along that axis.
struct AnchorRow {
    Vector2 min;
    Vector2 max;
};
// Indexed by the numeric value of AnchorPresets, so the rows must stay in the order of that enum.
// Row 12, HorizontalStretchTop, runs from {0, 1} to {1, 1}: full width, held at the top edge.
constexpr std::array<AnchorRow, 16> kAnchors{{
    {{0, 1}, {0, 1}},
    {{0.5f, 1}, {0.5f, 1}},
    {{1, 1}, {1, 1}},
    {{0, 0.5f}, {0, 0.5f}},
    {{0.5f, 0.5f}, {0.5f, 0.5f}},
    {{1, 0.5f}, {1, 0.5f}},
    {{0, 0}, {0, 0}},
    {{0.5f, 0}, {0.5f, 0}},
    {{1, 0}, {1, 0}},
    {{0, 0}, {0, 1}},
    {{1, 0}, {1, 1}},
    {{0.5f, 0}, {0.5f, 1}},
    {{0, 1}, {1, 1}},
    {{0, 0.5f}, {1, 0.5f}},
    {{0, 0}, {1, 0}},
    {{0, 0}, {1, 1}},
}};
// Indexed by PivotPresets in the same way; entry 2, TopRight, is {1, 1}.
constexpr std::array<Vector2, 9> kPivots{
    {{0, 1}, {0.5f, 1}, {1, 1}, {0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {0, 0}, {0.5f, 0}, {1, 0}}};

using InsetFn = float (*)(const RT&, const RT&);
// Indexed by the numeric value of Edge, whose order this must follow. The element type selects,
// from each overloaded name, the version that takes a parent rectangle.
constexpr std::array<InsetFn, 4> _GetInsetFromParentEdge_MappedActions{
    &GetInsetFromParentLeftEdge, &GetInsetFromParentRightEdge, &GetInsetFromParentTopEdge,
    &GetInsetFromParentBottomEdge};

Vector3 Corner(const RT& t, int i) {
    return t->GetWorldCorners()[static_cast<std::size_t>(i)];
}

// How far along an edge a point lies, as a fraction of the edge; not a
// number for an edge of no length.
float Fraction(Vector3 v, Vector3 edge) {
    const float sq = Vector3::Dot(edge, edge);
    if (sq < Vell::Mathf::Epsilon) return std::nanf("");
    return Vector3::Dot(v, edge) / sq;
}

float Axis(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

Vector2 GetSize(const RT& self) {
    return self->rect().size();
}
float GetWidth(const RT& self) {
    return self->rect().width;
}
float GetHeight(const RT& self) {
    return self->rect().height;
}

// The growth is shared out by the pivot. Going from 100 to 200 wide with pivot.x at 0.25 moves the
// left offset by -25 and the right one by +75.
const RT& SetSize(const RT& self, Vector2 newSize) {
    const Vector2 change = newSize - GetSize(self);
    const Vector2 pivot = self->pivot();
    self->offsetMin(self->offsetMin() - Vector2(change.x * pivot.x, change.y * pivot.y));
    self->offsetMax(self->offsetMax() + Vector2(change.x * (1.0f - pivot.x), change.y * (1.0f - pivot.y)));
    return self;
}
const RT& SetWidth(const RT& self, float newSize) {
    return SetSize(self, {newSize, GetHeight(self)});
}
const RT& SetHeight(const RT& self, float newSize) {
    return SetSize(self, {GetWidth(self), newSize});
}

const RT& SetAnchor(const RT& self, AnchorPresets align, float offsetX, float offsetY) {
    self->anchoredPosition({offsetX, offsetY});
    const auto index = static_cast<std::int32_t>(align);
    if (index >= 0 && index < static_cast<std::int32_t>(kAnchors.size())) {
        self->anchorMin(kAnchors[static_cast<std::size_t>(index)].min);
        self->anchorMax(kAnchors[static_cast<std::size_t>(index)].max);
    }
    return self;
}

void SetAnchor(const RT& transform, float xMin, float xMax, float yMin, float yMax) {
    if (!transform.IsAlive()) throw Vell::ArgumentNullError::ForParameter("transform");
    transform->anchorMin({xMin, yMin});
    transform->anchorMax({xMax, yMax});
}

const RT& SetPivot(const RT& self, PivotPresets preset) {
    const auto index = static_cast<std::int32_t>(preset);
    if (index >= 0 && index < static_cast<std::int32_t>(kPivots.size()))
        self->pivot(kPivots[static_cast<std::size_t>(index)]);
    return self;
}

const RT& SetDefaultScale(const RT& self) {
    self->localScale(Vector3::one());
    return self;
}

const RT& SetPivotPosition(const RT& self, Vector2 newPos) {
    self->localPosition({newPos.x, newPos.y, self->localPosition().z});
    return self;
}

// The four corner setters turn a wanted corner into a pivot position. With size 100 by 50, a
// centred pivot and the bottom-left corner at (0, 0), the pivot goes to (50, 25). For a top or
// right corner the remaining 1 - pivot share is subtracted instead.
const RT& SetBottomLeftPosition(const RT& self, Vector2 p) {
    const Vector2 pv = self->pivot(), s = GetSize(self);
    return SetPivotPosition(self, {p.x + pv.x * s.x, p.y + pv.y * s.y});
}
const RT& SetTopLeftPosition(const RT& self, Vector2 p) {
    const Vector2 pv = self->pivot(), s = GetSize(self);
    return SetPivotPosition(self, {p.x + pv.x * s.x, p.y - (1.0f - pv.y) * s.y});
}
const RT& SetBottomRightPosition(const RT& self, Vector2 p) {
    const Vector2 pv = self->pivot(), s = GetSize(self);
    return SetPivotPosition(self, {p.x - (1.0f - pv.x) * s.x, p.y + pv.y * s.y});
}
const RT& SetTopRightPosition(const RT& self, Vector2 p) {
    const Vector2 pv = self->pivot(), s = GetSize(self);
    return SetPivotPosition(self, {p.x - (1.0f - pv.x) * s.x, p.y - (1.0f - pv.y) * s.y});
}

Vector3 GetBottomLeftWorldCorner(const RT& trans) {
    return Corner(trans, 0);
}
Vector3 GetTopLeftWorldCorner(const RT& trans) {
    return Corner(trans, 1);
}
Vector3 GetTopRightWorldCorner(const RT& trans) {
    return Corner(trans, 2);
}
Vector3 GetBottomRightWorldCorner(const RT& trans) {
    return Corner(trans, 3);
}

Vector2 GetWorldSize(const RT& trans) {
    const auto c = trans->GetWorldCorners();
    return {Vector3::Distance(c[1], c[2]), Vector3::Distance(c[1], c[0])};
}

Vell::Rect GetWorldRect(const RT& transform) {
    if (!transform.IsAlive()) throw Vell::ArgumentNullError::ForParameter("transform");
    const Vector3 bl = GetBottomLeftWorldCorner(transform);
    // rect() is unscaled, so the world scale is applied here: 100 by 50 under a scale of 2 gives
    // 200 by 100.
    const Vector3 scale = transform->lossyScale();
    const Vell::Rect r = transform->rect();
    return {bl.x, bl.y, scale.x * r.width, scale.y * r.height};
}

Vector3 WorldCenter(const RT& current) {
    const auto c = current->GetWorldCorners();
    // Starts as a point at the pivot and grows over three corners. For an upright rectangle with
    // its pivot inside, those already span both axes.
    Bounds box{current->position(), Vector3::zero()};
    box.Encapsulate(c[1]);
    box.Encapsulate(c[2]);
    box.Encapsulate(c[3]);
    return box.center;
}

Bounds GetBounds(const RT& current) {
    const Vector2 size = GetWorldSize(current);
    Bounds box{WorldCenter(current), {size.x, size.y, 0.0f}};
    const auto c = current->GetWorldCorners();
    // Normal of the rectangle's plane, from two directions that leave the bottom-left corner.
    // Stepping both ways along it gives the flat box some depth, whichever way the normal points.
    const Vector3 n = Vector3::Cross(c[1] - c[0], c[2] - c[0]).normalized();
    box.Encapsulate(box.center + n * 0.01f);
    box.Encapsulate(box.center - n * 0.01f);
    return box;
}

bool IsInsideBoundary(const RT& current, const Bounds& other) {
    // An overlap is enough; the rectangle need not lie wholly within the other box.
    return other.Intersects(GetBounds(current));
}

Vector2 GetPixelFromWorldPoint(const RT& rectTransform, Vector3 worldPoint) {
    const auto c = rectTransform->GetWorldCorners();
    const Vector3 bl = c[0], tl = c[1], tr = c[2];
    const Vector2 size = GetSize(rectTransform);
    // Signed fractions along the edges: an unsigned length would put a point
    // left of or below the rectangle inside it.
    const Vector3 v = worldPoint - bl;
    const float fx = Fraction(v, tr - tl);
    const float fy = Fraction(v, tl - bl);
    // Each axis is judged alone: on a 200 by 100 rectangle, a point a quarter along and above the
    // top gives {50, -1}. A NaN fraction from a collapsed edge fails both comparisons and also
    // ends as -1.
    return {fx >= 0.0f && fx <= 1.0f ? size.x * fx : -1.0f, fy >= 0.0f && fy <= 1.0f ? size.y * fy : -1.0f};
}

// Moves the origin from the pivot to the bottom-left corner, then divides by the size, which must
// not be zero. With width 100 and pivot.x at 0.5, x = 25 becomes (25 + 50) / 100 = 0.75.
Vector2 ConvertLocalPointToPointNormalizedBySize(const RT& rt, Vector2 p) {
    const Vector2 s = GetSize(rt), pv = rt->pivot();
    return {(p.x + s.x * pv.x) / s.x, (p.y + s.y * pv.y) / s.y};
}

Vector2 ConvertPointNormalizedBySizeToLocalPoint(const RT& rt, Vector2 n) {
    const Vector2 s = GetSize(rt), pv = rt->pivot();
    return {n.x * s.x - s.x * pv.x, n.y * s.y - s.y * pv.y};
}

bool IsLocalPointInRect(const RT& rt, Vector2 localPoint) {
    const Vector2 f = ConvertLocalPointToPointNormalizedBySize(rt, localPoint);
    // Points on the border count as inside.
    return !(f.x < 0.0f || f.x > 1.0f || f.y < 0.0f || f.y > 1.0f);
}

Vector2 GetBottomLeftCornerDisplacementFromParentBottomLeftCorner(const RT& rt) {
    const RT parent = rt->parent().As<Vell::RectTransform>();
    if (!parent.IsSet())
        throw Vell::InvalidOperationError("The parent of a UI rectangle must be a UI rectangle.");
    const Vell::Rect own = rt->rect(), outer = parent->rect();
    const Vector3 p = rt->localPosition();
    // rect().x is the left edge measured from the pivot, so the sum goes from the parent's corner
    // to its pivot, on to the child's pivot and back to the child's corner.
    return {p.x + own.x - outer.x, p.y + own.y - outer.y};
}

// These four only unpack the parent's pivot and rect; parentHint is not compared with the real
// parent.
float GetInsetFromParentLeftEdge(const RT& child, const RT& parentHint) {
    return GetInsetFromParentLeftEdge(child, parentHint->pivot(), parentHint->rect());
}
float GetInsetFromParentRightEdge(const RT& child, const RT& parentHint) {
    return GetInsetFromParentRightEdge(child, parentHint->pivot(), parentHint->rect());
}
float GetInsetFromParentTopEdge(const RT& child, const RT& parentHint) {
    return GetInsetFromParentTopEdge(child, parentHint->pivot(), parentHint->rect());
}
float GetInsetFromParentBottomEdge(const RT& child, const RT& parentHint) {
    return GetInsetFromParentBottomEdge(child, parentHint->pivot(), parentHint->rect());
}

// The child's local position is measured from the parent's pivot, and pivot times width is the way
// from there to the left edge. Parent 200 wide, child 50 wide, both pivots centred, local x at
// -60: the left inset is -60 + 100 - 25 = 15, the right one 100 - 25 + 60 = 135, and 15 + 50 + 135
// = 200.
float GetInsetFromParentLeftEdge(const RT& child, Vector2 parentPivot, const Vell::Rect& parentRect) {
    return child->localPosition().x + parentPivot.x * parentRect.width + child->rect().xMin();
}
float GetInsetFromParentRightEdge(const RT& child, Vector2 parentPivot, const Vell::Rect& parentRect) {
    return (1.0f - parentPivot.x) * parentRect.width - child->rect().xMax() - child->localPosition().x;
}
float GetInsetFromParentTopEdge(const RT& child, Vector2 parentPivot, const Vell::Rect& parentRect) {
    return (1.0f - parentPivot.y) * parentRect.height - child->rect().yMax() - child->localPosition().y;
}
float GetInsetFromParentBottomEdge(const RT& child, Vector2 parentPivot, const Vell::Rect& parentRect) {
    return child->localPosition().y + parentPivot.y * parentRect.height + child->rect().yMin();
}

float GetInsetFromParentEdge(const RT& child, const RT& parentHint, Edge parentEdge) {
    const auto index = static_cast<int>(parentEdge);
    if (index < 0 || index >= static_cast<int>(_GetInsetFromParentEdge_MappedActions.size()))
        throw Vell::ArgumentOutOfRangeError("Index was outside the bounds of the array.", "parentEdge");
    return _GetInsetFromParentEdge_MappedActions[static_cast<std::size_t>(index)](child, parentHint);
}

void SetInsetAndSizeFromParentLeftEdgeWithCurrentAnchors(const RT& child, float newInset, float newSize) {
    SetInsetAndSizeFromParentEdgeWithCurrentAnchors(child, Edge::Left, newInset, newSize);
}
void SetInsetAndSizeFromParentRightEdgeWithCurrentAnchors(const RT& child, float newInset, float newSize) {
    SetInsetAndSizeFromParentEdgeWithCurrentAnchors(child, Edge::Right, newInset, newSize);
}
void SetInsetAndSizeFromParentTopEdgeWithCurrentAnchors(const RT& child, float newInset, float newSize) {
    SetInsetAndSizeFromParentEdgeWithCurrentAnchors(child, Edge::Top, newInset, newSize);
}
void SetInsetAndSizeFromParentBottomEdgeWithCurrentAnchors(const RT& child, float newInset, float newSize) {
    SetInsetAndSizeFromParentEdgeWithCurrentAnchors(child, Edge::Bottom, newInset, newSize);
}

void SetInsetAndSizeFromParentEdgeWithCurrentAnchors(const RT& child, Edge fixedEdge, float newInset,
                                                     float newSize) {
    // Everything the repair needs must be read before the engine call, which may rewrite anchors
    // and size.
    const Vector2 origAnchorMin = child->anchorMin();
    const Vector2 origAnchorMax = child->anchorMax();
    const Vector2 origSizeDelta = child->sizeDelta();
    const Vector2 origSize = GetSize(child);
    // Left and Right, 0 and 1, halve to axis 0; Top and Bottom, 2 and 3, give axis 1.
    const int axis = static_cast<int>(fixedEdge) / 2;
    if (axis < 0 || axis > 1) throw Vell::ArgumentOutOfRangeError("Invalid Vector2 index!", "index");
    const float sizeChange = newSize - Axis(origSize, axis);
    child->SetInsetAndSizeFromParentEdge(fixedEdge, newInset, newSize);
    AfterSetInsetAndSizeFromParentEdgeWithCurrentAnchors_RestoreAnchorsIfNeeded(
        child, axis, origSizeDelta, origAnchorMin, origAnchorMax, sizeChange);
}

void AfterSetInsetAndSizeFromParentEdgeWithCurrentAnchors_RestoreAnchorsIfNeeded(
    const RT& child, int axisIndex, Vector2 origSizeDelta, Vector2 origAnchorMin, Vector2 origAnchorMax,
    float sizeChange) {
    // Read first, because the position has to be put back once the anchors have changed under it.
    const Vector3 placed = child->localPosition();
    bool restored = false;
    // A squared length of 1e-10 is a distance of 1e-5, so rounding noise does not trigger a
    // rewrite.
    if ((child->anchorMin() - origAnchorMin).sqrMagnitude() >= 1e-10f) {
        child->anchorMin(origAnchorMin);
        restored = true;
    }
    if ((child->anchorMax() - origAnchorMax).sqrMagnitude() >= 1e-10f) {
        child->anchorMax(origAnchorMax);
        restored = true;
    }
    if (!restored) return;
    child->localPosition(placed);
    // Starts from the old sizeDelta, since that one belongs to the restored anchors. With anchors
    // spanning a 200 wide parent, -40 means 160 wide; a new width of 100 adds -60, and 200 - 100
    // gives the wanted 100.
    Vector2 sizeDelta = origSizeDelta;
    if (axisIndex == 0)
        sizeDelta.x += sizeChange;
    else
        sizeDelta.y += sizeChange;
    child->sizeDelta(sizeDelta);
}

// The current inset is measured first and handed back unchanged, so the given edge stays where it
// is and the opposite one moves.
void SetSizeFromParentEdgeWithCurrentAnchors(const RT& child, const RT& parentCached, Edge fixedEdge,
                                             float newSize) {
    SetInsetAndSizeFromParentEdgeWithCurrentAnchors(
        child, fixedEdge, GetInsetFromParentEdge(child, parentCached, fixedEdge), newSize);
}

void MatchParentSize(const RT& rt, bool preservePivot) {
    rt->anchorMin({0, 0});
    rt->anchorMax({1, 1});
    rt->sizeDelta({0, 0});
    const Vector2 pivot = rt->pivot();
    // Centred for the moment, so that an anchored position of zero puts the rectangle in the
    // middle of its parent.
    rt->pivot({0.5f, 0.5f});
    rt->anchoredPosition({0, 0});
    if (preservePivot) rt->pivot(pivot);
}

void TryClampPositionToParentBoundary(const RT& rt) {
    RT canvasRect;
    // The walk goes on past the first canvas, so the one nearest the root wins. It begins at the
    // parent: a canvas on rt itself is not considered.
    for (Vell::Ref<Vell::Transform> t = rt->parent(); t.IsSet(); t = t->parent()) {
        if (t->gameObject()->GetComponent<Vell::Canvas>().IsSet()) {
            canvasRect = t.As<Vell::RectTransform>();
            if (!canvasRect.IsSet())
                throw Vell::InvalidOperationError("A canvas must sit on a UI rectangle.");
        }
    }
    if (!canvasRect.IsSet()) return;
    const auto outer = canvasRect->GetWorldCorners();
    const auto own = rt->GetWorldCorners();
    Edge edge;
    // Touching the edge already counts, and the bottom is tested first, so a rectangle taller than
    // the canvas is placed by its bottom.
    if (own[0].y <= outer[0].y)
        edge = Edge::Bottom;
    else if (own[1].y >= outer[1].y)
        edge = Edge::Top;
    else
        return;
    SetInsetAndSizeFromParentEdgeWithCurrentAnchors(rt, edge, 20.0f, GetHeight(rt));
}

}  // namespace Oru::Core::Extensions::RectTransformExtension

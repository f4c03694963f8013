#include "Vell/UI/RectTransform.h"

#include "Vell/Core/HierarchyCache.h"

namespace Vell {
namespace {

// Exact: an unchanged value must not count as a change (caches key on it),
// and a tiny real change must not be lost.
bool Same(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

// The rectangle of the node whose children Reposition is walking: each child
// would otherwise work it out again from the root, for every node of a screen
// that is placed. Only engine code runs in that walk; the version guards it anyway.
struct ParentRect {
    const Transform* node = nullptr;
    unsigned version = 0;
    Rect rect;
};
thread_local ParentRect t_walked;

// Moves with every change of any rectangle's size, anchors or pivot; with the
// hierarchy's version it says when a kept rectangle may be stale. One count
// for all: a change above a node changes its rectangle too.
thread_local std::uint64_t t_geometry = 1;

Rect RectWithin(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 pivot) {
    const Vector2 size = Vector2::Scale(parent.size(), anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

}  // namespace

RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_),
      anchoredPosition_(other.anchoredPosition_) {
    ++t_geometry;
}

void RectTransform::anchorMin(Vector2 v) {
    if (Same(v, anchorMin_)) return;
    anchorMin_ = v;
    Reposition();
}
void RectTransform::anchorMax(Vector2 v) {
    if (Same(v, anchorMax_)) return;
    anchorMax_ = v;
    Reposition();
}
void RectTransform::pivot(Vector2 v) {
    if (Same(v, pivot_)) return;
    pivot_ = v;
    Reposition();
}
void RectTransform::sizeDelta(Vector2 v) {
    if (Same(v, sizeDelta_)) return;
    sizeDelta_ = v;
    Reposition();
}
void RectTransform::anchoredPosition(Vector2 v) {
    if (Same(v, anchoredPosition_)) return;
    anchoredPosition_ = v;
    Reposition();
}

Vector3 RectTransform::anchoredPosition3D() const {
    return {anchoredPosition_.x, anchoredPosition_.y, localPosition().z};
}

void RectTransform::anchoredPosition3D(Vector3 v) {
    const Vector3 p = localPosition();
    if (Same({v.x, v.y}, anchoredPosition_) && p.z == v.z) return;
    anchoredPosition_ = {v.x, v.y};
    repositioning_ = true;
    localPosition({p.x, p.y, v.z});
    repositioning_ = false;
    Reposition();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

void RectTransform::offsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
    Reposition();
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::offsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    Reposition();
}

Rect RectTransform::parentRect() const {
    const Transform* raw = parentRaw();
    if (raw && raw == t_walked.node && static_cast<const RectTransform*>(raw)->version_ == t_walked.version)
        return t_walked.rect;
    const auto* parent = ComponentAs<RectTransform>(const_cast<Transform*>(raw));
    return parent ? parent->rect() : Rect{};
}

Rect RectTransform::rect() const {
    // Asked for again and again (each child asks for its parent's), and each
    // answer walks up to the root.
    if (kept_.geometry == t_geometry && kept_.hierarchy == HierarchyCacheVersion::value) return kept_.rect;
    const Rect r = RectWithin(parentRect(), anchorMin_, anchorMax_, sizeDelta_, pivot_);
    kept_ = {t_geometry, HierarchyCacheVersion::value, r};
    return r;
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
    const Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0.0f};
    corners[1] = {r.xMin(), r.yMax(), 0.0f};
    corners[2] = {r.xMax(), r.yMax(), 0.0f};
    corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    GetLocalCorners(corners);
    const Matrix4x4 m = localToWorldMatrix();
    for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Vector2 parentSize = parentRect().size();
    const float span =
        i == 0 ? (anchorMax_.x - anchorMin_.x) * parentSize.x : (anchorMax_.y - anchorMin_.y) * parentSize.y;
    Vector2 delta = sizeDelta_;
    (i == 0 ? delta.x : delta.y) = size - span;
    sizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    Vector2 aMin = anchorMin_, aMax = anchorMax_, delta = sizeDelta_, position = anchoredPosition_;
    (vertical ? aMin.y : aMin.x) = anchor;
    (vertical ? aMax.y : aMax.x) = anchor;
    (vertical ? delta.y : delta.x) = size;
    const float p = vertical ? pivot_.y : pivot_.x;
    (vertical ? position.y : position.x) = end ? -inset - size * (1.0f - p) : inset + size * p;
    // Layout sets every child each pass: an unchanged place is no change.
    if (Same(aMin, anchorMin_) && Same(aMax, anchorMax_) && Same(delta, sizeDelta_) &&
        Same(position, anchoredPosition_))
        return;
    anchorMin_ = aMin;
    anchorMax_ = aMax;
    sizeDelta_ = delta;
    anchoredPosition_ = position;
    Reposition();
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    const Vector2 lerp{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                       anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return parent.position() + Vector2::Scale(parent.size(), lerp);
}

void RectTransform::Reposition() {
    ++version_;
    ++t_geometry;
    const Rect parent = parentRect();
    const Vector2 ref = AnchorReference(parent);
    const Vector3 current = localPosition();
    repositioning_ = true;
    localPosition({ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, current.z});
    repositioning_ = false;
    if (childrenRaw().empty()) return;
    const ParentRect outer = t_walked;
    t_walked = {this, version_, RectWithin(parent, anchorMin_, anchorMax_, sizeDelta_, pivot_)};
    for (Transform* child : childrenRaw())
        if (auto* r = ComponentAs<RectTransform>(child)) r->Reposition();
    t_walked = outer;
}

void RectTransform::OnLocalChanged() {
    if (repositioning_) return;
    ++version_;
    // A move by the local position (a tween, a world-space parent change) is
    // a move of the anchored position.
    const Vector2 ref = AnchorReference(parentRect());
    const Vector3 p = localPosition();
    anchoredPosition_ = {p.x - ref.x, p.y - ref.y};
}

void RectTransform::OnTransformParentChanged() {
    Reposition();
}

}  // namespace Vell

/*
 * Implements a tree of transforms in which each node stores only its local position, rotation and
 * scale, plus raw pointers to its parent and children. World values are not stored but worked out
 * on each call by walking up the parents. The world setters turn their argument into a local value
 * and pass it to the local setters, which report the change through OnLocalChanged. Links are
 * changed through World, except when one transform takes another's place. The order of objects
 * without a parent is kept in the scene's list of roots, not here.
 */
#include "Vell/Core/Transform.h"

#include <algorithm>

#include "Vell/Core/Log.h"
#include "Vell/Core/World.h"

namespace Vell {

Ref<Transform> Transform::parent() const {
    CheckAlive();
    return parent_ ? parent_->SelfAs<Transform>() : Ref<Transform>();
}

// Refuses a parent that would close a loop, logging an error and changing nothing. With
// worldPositionStays the world pose is restored after the move; without it the local values stay
// and the object moves along with its new parent.
void Transform::SetParent(const Ref<Transform>& newParent, bool worldPositionStays) {
    CheckAlive();
    Transform* p = newParent.get();
    if (p) p->CheckAlive();
    if (p == parent_) return;
    // Walks from the new parent to its root. Meeting this object means it would become its own
    // ancestor, and the upward walks elsewhere would never end. A null parent skips the loop.
    for (Transform* a = p; a; a = a->parent_) {
        if (a == this) {
            Log::Error("Cannot set the parent of '" + owner()->name() +
                       "': the new parent is this object or one of its children.");
            return;
        }
    }
    // Must be read before the move, because these values depend on the old parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    World::Get().SetParent(*this, p);
    if (!worldPositionStays) return;
    position(worldPos);
    rotation(worldRot);
    const Vector3 ps = p ? p->lossyScale() : Vector3::one();
    // Divides per axis to undo the new parent's scale: world scale 2 under a parent of scale 4
    // gives local 0.5. An axis on which the parent's scale is zero can't be undone and becomes 0
    // instead of a division by zero.
    localScale({ps.x != 0.0f ? worldScale.x / ps.x : 0.0f, ps.y != 0.0f ? worldScale.y / ps.y : 0.0f,
                ps.z != 0.0f ? worldScale.z / ps.z : 0.0f});
}

Ref<Transform> Transform::root() const {
    CheckAlive();
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t->SelfAs<Transform>();
}

// The walk starts at this object itself, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Ref<Transform>& other) const {
    CheckAlive();
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other.get()) return true;
    return false;
}

int Transform::childCount() const {
    CheckAlive();
    return static_cast<int>(children_.size());
}

Ref<Transform> Transform::GetChild(int index) const {
    CheckAlive();
    if (index < 0 || index >= static_cast<int>(children_.size()))
        throw ArgumentOutOfRangeError("Transform child out of bounds");
    return children_[static_cast<std::size_t>(index)]->SelfAs<Transform>();
}

// Position among the parent's children or, without a parent, among the scene's roots. A root whose
// scene or list entry isn't found reports 0.
int Transform::GetSiblingIndex() const {
    CheckAlive();
    if (!parent_) {
        if (World::SceneData* s = World::Get().FindScene(owner()->scene().handle())) {
            auto it = std::find(s->roots.begin(), s->roots.end(), owner());
            return it == s->roots.end() ? 0 : static_cast<int>(it - s->roots.begin());
        }
        return 0;
    }
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    CheckAlive();
    std::vector<GameObject*>* roots = nullptr;
    if (!parent_) {
        World::SceneData* s = World::Get().FindScene(owner()->scene().handle());
        if (!s) return;
        roots = &s->roots;
    }
    // Takes the item out first and then clamps the index to the shortened list, so the index is
    // the final position: moving A to 1 in A, B, C gives B, A, C. It is generic because roots are
    // listed as game objects and children as transforms.
    auto move = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        const int n = static_cast<int>(list.size());
        const int at = index < 0 ? 0 : (index > n ? n : index);
        list.insert(list.begin() + at, item);
    };
    if (roots) {
        move(*roots, owner());
    } else {
        move(parent_->children_, this);
        World::Get().ChildrenChanged(*parent_);
    }
}

void Transform::SetAsLastSibling() {
    // Relies on SetSiblingIndex clamping any large index to the end.
    SetSiblingIndex(1 << 30);
}

void Transform::DetachChildren() {
    CheckAlive();
    // Works on a copy, because giving a child a new parent changes the list being walked.
    const std::vector<Transform*> children(children_.begin(), children_.end());
    for (Transform* c : children) c->SetParent({}, true);
}

// Follows a path such as "Arm/Hand" one level at a time, taking the first child with the wanted
// name at each level without going back to try a later one of the same name. An empty path gives
// an empty reference, not this object.
Ref<Transform> Transform::Find(std::string_view path) const {
    CheckAlive();
    const Transform* t = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* c : t->children_) {
            if (c->owner()->nameView() == part) {
                next = c;
                break;
            }
        }
        if (!next) return {};
        t = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return t == this ? Ref<Transform>() : t->SelfAs<Transform>();
}

Vector3 Transform::localPosition() const {
    CheckAlive();
    return localPosition_;
}
void Transform::localPosition(Vector3 v) {
    CheckAlive();
    localPosition_ = v;
    // The world setters depend on this call too, since they all end in a local setter.
    OnLocalChanged();
}
Quaternion Transform::localRotation() const {
    CheckAlive();
    return localRotation_;
}
void Transform::localRotation(Quaternion q) {
    CheckAlive();
    localRotation_ = q;
    OnLocalChanged();
}
Vector3 Transform::localScale() const {
    CheckAlive();
    return localScale_;
}
void Transform::localScale(Vector3 v) {
    CheckAlive();
    localScale_ = v;
    OnLocalChanged();
}

// Recomputed up to the root on each call, so the cost grows with the depth of the tree. The
// parent's matrix stands on the left because the local one is applied first.
Matrix4x4 Transform::localToWorldMatrix() const {
    CheckAlive();
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    CheckAlive();
    // Only the parent's matrix is needed; the object's own rotation and scale don't move its
    // origin.
    return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::position(Vector3 world) {
    CheckAlive();
    localPosition(parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(world) : world);
}

Quaternion Transform::rotation() const {
    CheckAlive();
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::rotation(Quaternion world) {
    CheckAlive();
    // Solves world = parent * local for the local rotation, the reverse of the getter above.
    localRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world);
}

// Multiplies the scales axis by axis up the tree and leaves rotations out of account.
Vector3 Transform::lossyScale() const {
    CheckAlive();
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(Vector3 world, Quaternion rot) {
    position(world);
    rotation(rot);
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    position(position() + (relativeTo == Space::World ? translation : TransformDirection(translation)));
}

void Transform::Rotate(Vector3 eulerDeg, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulerDeg);
    // In its own space the turn is applied before the present rotation, hence on the right; in
    // world space it comes after it, on the left.
    if (relativeTo == Space::Self)
        localRotation(localRotation() * q);
    else
        rotation(q * rotation());
}

// Turns the offset from the point and then the object itself by the same rotation, so it keeps the
// same side towards the point.
void Transform::RotateAround(Vector3 point, Vector3 axis, float angleDeg) {
    const Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
    position(point + q * (position() - point));
    rotation(q * rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    const Vector3 dir = worldTarget - position();
    // A target at the object's own position gives no direction, so the rotation is left alone.
    if (dir.sqrMagnitude() == 0.0f) return;
    rotation(Quaternion::LookRotation(dir, worldUp));
}

// Puts this transform where old stood in the tree, with its pose, parent and children. The fields
// are written directly, so OnLocalChanged isn't called, and any children this transform already
// listed are dropped from its list.
void Transform::TakePlaceOf(Transform& old) {
    localPosition_ = old.localPosition_;
    localRotation_ = old.localRotation_;
    localScale_ = old.localScale_;
    parent_ = old.parent_;
    children_ = std::move(old.children_);
    // A moved-from container may still hold something, so it is emptied explicitly.
    old.children_.clear();
    for (Transform* c : children_) c->parent_ = this;
    // Replacing the pointer in place keeps the sibling index. This must run while parent_ is
    // already set and old is still listed there.
    if (parent_) std::replace(parent_->children_.begin(), parent_->children_.end(), &old, this);
    old.parent_ = nullptr;
}

}  // namespace Vell

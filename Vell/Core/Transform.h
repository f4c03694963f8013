#pragma once
#include <string_view>
#include <vector>

#include "Vell/Core/Component.h"
#include "Vell/Math/Matrix4x4.h"
#include "Vell/Math/Quaternion.h"
#include "Vell/Math/Vector3.h"

namespace Vell {

enum class Space { World, Self };

class Transform;
// A node's children; its buffer from the block pool, as a screen's copy makes one per node.
using TransformList = std::vector<Transform*, PoolAllocator<Transform*>>;

// Position, rotation and scale in a hierarchy. Every game object has exactly
// one; a subclass (a UI node's rectangle) may take its place, so the copy and
// the change notifications are virtual.
class Transform : public Component {
public:
    Transform() = default;

    Ref<Transform> parent() const;
    // worldPositionStays keeps the world position, rotation and (as far as a
    // non-uniform parent allows) scale; otherwise the local values are kept.
    void SetParent(const Ref<Transform>& newParent, bool worldPositionStays = true);
    void parent(const Ref<Transform>& newParent) { SetParent(newParent, true); }
    Ref<Transform> root() const;
    bool IsChildOf(const Ref<Transform>& other) const;

    int childCount() const;
    Ref<Transform> GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();
    // A child by name, or a path of names separated by '/'; inactive ones too.
    Ref<Transform> Find(std::string_view path) const;

    Vector3 localPosition() const;
    void localPosition(Vector3 v);
    Quaternion localRotation() const;
    void localRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localRotation().eulerAngles(); }
    void localEulerAngles(Vector3 deg) { localRotation(Quaternion::Euler(deg)); }
    Vector3 localScale() const;
    void localScale(Vector3 v);

    Vector3 position() const;
    void position(Vector3 world);
    Quaternion rotation() const;
    void rotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void eulerAngles(Vector3 deg) { rotation(Quaternion::Euler(deg)); }
    // The product of the scales up the hierarchy (exact without rotated non-uniform parents).
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 world, Quaternion rot);

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDeg, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angleDeg);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());
    void LookAt(const Ref<Transform>& target, Vector3 worldUp = Vector3::up()) {
        LookAt(target->position(), worldUp);
    }

    Ref<Component> Clone() const override { return MakeRef<Transform>(*this); }

    // A copy keeps the local values and belongs to no hierarchy.
    Transform(const Transform& other)
        : Component(other),
          localPosition_(other.localPosition_),
          localRotation_(other.localRotation_),
          localScale_(other.localScale_) {}

protected:
    // Any local value changed.
    virtual void OnLocalChanged() {}

    Transform* parentRaw() const { return parent_; }
    const TransformList& childrenRaw() const { return children_; }

private:
    friend class World;
    friend class GameObject;
    // Moves another transform's place in the hierarchy onto this one.
    void TakePlaceOf(Transform& old);

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    TransformList children_;
};

}  // namespace Vell

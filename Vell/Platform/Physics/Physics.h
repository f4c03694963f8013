#pragma once
#include "Vell/Core/Component.h"
#include "Vell/Math/Vector2.h"
#include "Vell/Math/Vector3.h"

namespace Vell {

class Collider;

struct RaycastHit {
    Vector3 point;
    float distance = 0.0f;
    Collider* collider = nullptr;
};

// A box in world axes around its object's position; what ray casts can hit.
class Collider : public Cloneable<Collider> {
public:
    Collider() = default;
    Collider(const Collider&) = default;
    Vector3 center;
    Vector3 size{1.0f, 1.0f, 1.0f};

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
};

// A body the physics would fly; headless it keeps the velocity it was given.
class Rigidbody : public Cloneable<Rigidbody> {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = default;
    Vector3 velocity;
    bool useGravity = true;
};
class Rigidbody2D : public Cloneable<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D&) = default;
    Vector2 velocity;
};

class Physics {
public:
    static Vector3 gravity();
    static void gravity(Vector3 value);
    // The nearest enabled collider the ray meets within maxDistance.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance);
};

}  // namespace Vell

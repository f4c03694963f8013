/*
 * Keeps one process-wide list of enabled colliders and answers a ray cast by testing each of them
 * as an axis-aligned box. Colliders join and leave the list as they are enabled and disabled, so a
 * cast sees it as it stands at that moment. Gravity is only stored here; an engine reset restores
 * its default and empties the list.
 */
#include "Vell/Platform/Physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Transform.h"

namespace Vell {
namespace {

struct State {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    std::vector<Collider*> colliders;
};

State& S() {
    static State s;
    static const bool hooked = [] {
        Engine::AddResetHook([] { S() = State{}; });
        return true;
    }();
    (void)hooked;
    return s;
}

}  // namespace

void Collider::OnEnable() {
    S().colliders.push_back(this);
}
void Collider::OnDisable() {
    // Finds nothing to erase when the collider is already gone, as when OnDestroy follows a
    // disable or a reset.
    auto& c = S().colliders;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

Vector3 Physics::gravity() {
    return S().gravity;
}
void Physics::gravity(Vector3 value) {
    S().gravity = value;
}

// hit is written only when a box is met, so on false it keeps the caller's values.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) {
    const float len =
        std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (len <= 0.0f) return false;
    const float d[3] = {direction.x / len, direction.y / len, direction.z / len};
    const float o[3] = {origin.x, origin.y, origin.z};
    bool found = false;
    float best = maxDistance;
    for (Collider* c : S().colliders) {
        const Vector3 p = c->transform()->position() + c->center;
        const float mid[3] = {p.x, p.y, p.z};
        const float half[3] = {c->size.x * 0.5f, c->size.y * 0.5f, c->size.z * 0.5f};
        // Slabs: the interval of the ray inside the box on every axis.
        float tMin = 0.0f, tMax = std::numeric_limits<float>::max();
        bool miss = false;
        for (int a = 0; a < 3 && !miss; ++a) {
            const float lo = mid[a] - half[a] - o[a], hi = mid[a] + half[a] - o[a];
            // A ray parallel to these two faces cannot be divided by d; it misses unless the
            // origin lies between them.
            if (d[a] == 0.0f) {
                miss = lo > 0.0f || hi < 0.0f;
                continue;
            }
            // From the origin along +z, a unit box centred at z 5 gives 4.5 and 5.5, so the hit is
            // at 4.5.
            float t1 = lo / d[a], t2 = hi / d[a];
            if (t1 > t2) std::swap(t1, t2);
            tMin = std::max(tMin, t1);
            tMax = std::min(tMax, t2);
            miss = tMin > tMax;
        }
        // tMin starts at 0, so an origin inside a box hits at distance 0. Equal distances pass, so
        // the collider later in the list wins a tie.
        if (miss || tMin > best) continue;
        best = tMin;
        found = true;
        hit.distance = tMin;
        hit.point = Vector3(o[0] + d[0] * tMin, o[1] + d[1] * tMin, o[2] + d[2] * tMin);
        hit.collider = c;
    }
    return found;
}

}  // namespace Vell

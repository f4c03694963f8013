/*
 * Stores a box as centre and full size and derives the corners on demand, so there is no second
 * copy to keep in step. Changes to the corners go through SetMinMax, which Encapsulate uses to
 * grow the box.
 */
#pragma once
#include "Vell/Math/Mathf.h"
#include "Vell/Math/Vector3.h"

namespace Oru::Core::Extensions {

// An axis-aligned box by centre and size, as the rectangle bounds use it.
struct Bounds {
    Vell::Vector3 center;
    Vell::Vector3 size;

    Vell::Vector3 extents() const { return size * 0.5f; }
    Vell::Vector3 min() const { return center - extents(); }
    Vell::Vector3 max() const { return center + extents(); }

    // Expects lo not to exceed hi on any axis, or the size turns negative. Corners (0,0,0) and
    // (4,2,0) give size (4,2,0) and centre (2,1,0).
    void SetMinMax(Vell::Vector3 lo, Vell::Vector3 hi) {
        size = hi - lo;
        center = lo + size * 0.5f;
    }
    void Encapsulate(Vell::Vector3 point) {
        // Both corners are read before SetMinMax overwrites the fields they come from. An x range
        // of 0 to 2 with a point at 5 becomes 0 to 5, centre 2.5.
        const Vell::Vector3 lo = min(), hi = max();
        SetMinMax({Vell::Mathf::Min(lo.x, point.x), Vell::Mathf::Min(lo.y, point.y),
                   Vell::Mathf::Min(lo.z, point.z)},
                  {Vell::Mathf::Max(hi.x, point.x), Vell::Mathf::Max(hi.y, point.y),
                   Vell::Mathf::Max(hi.z, point.z)});
    }
    // Touching boxes intersect.
    bool Intersects(const Bounds& other) const {
        const Vell::Vector3 a0 = min(), a1 = max(), b0 = other.min(), b1 = other.max();
        // A gap on a single axis is enough to separate the boxes. Flat boxes with zero depth still
        // meet when their z is equal.
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
};

}  // namespace Oru::Core::Extensions

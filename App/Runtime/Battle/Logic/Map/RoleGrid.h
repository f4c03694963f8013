#pragma once
#include <cstdint>
#include <vector>

#include "Vell/Math/FixedPoint.h"

namespace App::Runtime::Battle {

class Role;

// A uniform grid over the ground for one list of roles, so that a scan near a
// point visits the roles around it instead of the whole list. It rebuilds
// itself whenever the list or any element's place or size has changed since
// it was built, and it always hands the candidates back in the list's own
// order, so that a scan over them decides exactly as the full scan does.
class RoleGrid {
public:
    using FP = Vell::FP;

    // Brings the grid up to `roles`; false when it cannot serve them
    // (coordinates near the number's range), and the caller then scans the
    // whole list.
    bool Ready(const std::vector<Role*>& roles);
    // After `Ready`: the roles whose ground position lies within the box, in
    // the list's order, with every role of the box among them.
    const std::vector<Role*>& Near(FP minX, FP minY, FP maxX, FP maxY);
    // After `Ready`: the smallest and largest body over the list.
    int MinRadius() const { return minRadius_; }
    int MaxRadius() const { return maxRadius_; }
    // Coordinates whose differences and widened boxes stay far inside the range.
    static bool Placeable(FP v) { return v.RawValue() > -kLimit && v.RawValue() < kLimit; }

    // A role's body for the hit scans: its collision radius once it has design data.
    static int BodyRadius(const Role& r);

private:
    static constexpr std::int64_t kLimit = std::int64_t{1} << 60;

    bool Current(const std::vector<Role*>& roles) const;
    void Rebuild(const std::vector<Role*>& roles);

    std::vector<Role*> list_;  // the list as built from
    std::uint64_t stamp_ = ~std::uint64_t{0};
    bool usable_ = false;
    int minRadius_ = 0, maxRadius_ = 0;
    int shift_ = 0;  // cell side: 2^shift_ raw units
    std::int64_t originX_ = 0, originY_ = 0;
    std::int64_t width_ = 0, height_ = 0;
    std::vector<std::uint32_t> cellStart_;  // per cell, into items_
    std::vector<std::uint32_t> items_;      // list indices, ascending within a cell
    std::vector<std::uint32_t> cellOf_;     // per list index
    std::vector<std::uint64_t> seen_;       // bit per list index
    std::vector<Role*> out_;
};

}  // namespace App::Runtime::Battle

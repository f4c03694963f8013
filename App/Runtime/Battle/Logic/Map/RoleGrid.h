#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Element/Element.h"
#include "App/Runtime/Battle/Logic/Map/RoleList.h"
#include "Vell/Math/FixedPoint.h"

namespace App::Runtime::Battle {

class Role;

// A hashed uniform grid over the ground for the roles of a battle's lists,
// so that a scan near a point visits the roles around it instead of a whole
// list. Each role tells the grid of its own moves, so the grid follows a
// crowd role by role; only a change of a list rebuilds it. Candidates always
// come back in their list's own order, so a scan over them decides exactly
// as the full scan does.
class RoleGrid final : public IPlacementIndex {
public:
    using FP = Vell::FP;
    static constexpr std::size_t kMaxLists = 4;

    // The lists whose roles it places (the first is the battle's role list,
    // whose roles it also sorts by side); they must outlive the grid.
    explicit RoleGrid(std::vector<const RoleList*> lists);
    ~RoleGrid();
    RoleGrid(const RoleGrid&) = delete;
    RoleGrid& operator=(const RoleGrid&) = delete;

    // Brings the grid up to its lists; false when it cannot serve spatial
    // scans (coordinates near the number's range), and the caller then scans
    // the whole list.
    // Inline: every missile step asks, and the grid is nearly always current.
    bool Ready() {
        if (!Current()) {
            Rebuild();
        } else if (sidesSeen_ != SideValue::Changes()) {
            Resort();
        }
        return unplaceable_ == 0;
    }
    // After `Ready`: the roles of `list` (one of the grid's) whose ground
    // position lies within the box (edges included), in the list's order;
    // null when the whole list is to be scanned.
    const std::vector<Role*>* Near(const RoleList& list, FP minX, FP minY, FP maxX, FP maxY);
    // After `Ready`: the first list's roles of one side, in its order (each
    // as often as the list holds it); and those of them within a box as
    // `Near` gives them.
    const std::vector<Role*>& OfSide(cfg::SideType side) const { return sides_[SideIndex(side)]; }
    const std::vector<Role*>* NearOfSide(cfg::SideType side, FP minX, FP minY, FP maxX, FP maxY);
    // After `Ready`: the smallest and largest body over the placed roles.
    // Inline: a missile step near the crowd asks for both.
    int MinRadius() {
        if (bodiesStale_) Bodies();
        return minRadius_;
    }
    int MaxRadius() {
        if (bodiesStale_) Bodies();
        return maxRadius_;
    }
    // After `Ready`: true when the grid answers the scans of `list` (one of
    // its own) from its cells. The overloads below without a list take it as
    // told, so that a missile step asks once.
    bool Serves(const RoleList& list) const { return unplaceable_ == 0 && !stale_ && Holds(list); }
    // After `Ready`: true when every role of `list` (one of the grid's) has
    // its height range wholly below `low` or wholly above `high`, so no hit
    // scan between them can meet one.
    bool HeightsMiss(const RoleList& list, FP low, FP high) { return Serves(list) && HeightsMiss(low, high); }
    bool HeightsMiss(FP low, FP high) {
        if (bodiesStale_) Bodies();
        return heightsKept_ && (high < lowestFoot_ || low > highestTop_);
    }
    // After `Ready`: true when the box (edges included) lies beyond every
    // placed role or over cells that hold none, so that none of `list` (one
    // of the grid's) lies within it; false when that cannot be told from a
    // few cells.
    bool NoneWithin(const RoleList& list, FP minX, FP minY, FP maxX, FP maxY) {
        if (!Serves(list)) return false;
        if (!Placeable(minX) || !Placeable(minY) || !Placeable(maxX) || !Placeable(maxY)) return false;
        return NoneWithin(minX, minY, maxX, maxY);
    }
    // The same for a served list and a box of placeable corners. Inline and
    // a word a row: a missile flying over open ground asks every step.
    [[gnu::always_inline]] bool NoneWithin(FP minX, FP minY, FP maxX, FP maxY) {
        if (bodiesStale_) Bodies();
        if (maxX.RawValue() < lowX_ || minX.RawValue() > highX_ || maxY.RawValue() < lowY_ ||
            minY.RawValue() > highY_) {
            return true;
        }
        CellSpan cells{Column(minX), Column(maxX), Row(minY), Row(maxY)};
        const auto u = [](std::int64_t v) { return static_cast<std::uint64_t>(v); };
        if (u(cells.x0) >= u(width_) || u(cells.x1) >= u(width_) || u(cells.y0) >= u(height_) ||
            u(cells.y1) >= u(height_)) {
            cells = Under(minX, minY, maxX, maxY);
        }
        if (cells.Count() > kFewCells) return false;
        // At most 64 cells a row: within one word of a row, or two.
        const std::uint64_t span = ~std::uint64_t{0} >> (63 - (cells.x1 - cells.x0));
        const std::uint64_t* const bits = occupied_.data();
        if (rowWords_ == 1) {
            const std::uint64_t mask = span << cells.x0;
            for (std::int64_t cy = cells.y0; cy <= cells.y1; ++cy) {
                if ((bits[cy] & mask) != 0) return false;
            }
            return true;
        }
        const auto s = static_cast<unsigned>(cells.x0 & 63);
        const std::uint64_t* w = bits + cells.y0 * rowWords_ + (cells.x0 >> 6);
        for (std::int64_t cy = cells.y0; cy <= cells.y1; ++cy, w += rowWords_) {
            // Shifted twice, so that a window from a word's first bit takes none of the next.
            if ((((w[0] >> s) | ((w[1] << 1) << (63 - s))) & span) != 0) return false;
        }
        return true;
    }
    // Coordinates whose differences and widened boxes stay far inside the range.
    static bool Placeable(FP v) { return v.RawValue() > -kLimit && v.RawValue() < kLimit; }

    // A role's body for the hit scans: its collision radius once it has
    // design data; its height from its feet, by its design data unless a pet's.
    static int BodyRadius(const Role& r);
    static FP BodyHeight(const Role& r);

    void Moved(Element& e) override;
    void Forget(Element& e) override;

private:
    static constexpr std::int64_t kLimit = std::int64_t{1} << 60;
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    // Order slots: the given lists, then the three sides of the first.
    static constexpr std::size_t kSlots = kMaxLists + 3;
    // Lists shorter than this are scanned whole: the grid would not pay.
    static constexpr std::size_t kSmallList = 16;
    // More cells than this under a box are left to `Near`.
    static constexpr std::int64_t kFewCells = 64;

    struct Member {
        Role* role = nullptr;
        std::uint32_t cell = kNone, prev = kNone, next = kNone;
        std::uint32_t bit = 0;  // the cell's in `occupied_`, while linked
        bool placeable = true;
        bool inside = true;  // within the cells, not only kept at their border
        std::array<std::int32_t, kSlots> order{};
    };

    static std::size_t SideIndex(cfg::SideType s) {
        return static_cast<std::size_t>(static_cast<int>(s) + 1);
    }
    bool Current() const {
        if (stale_) return false;
        if (changes_ != nullptr && checkedAt_ == *changes_) return true;
        for (std::size_t k = 0; k < lists_.size(); ++k) {
            if (lists_[k]->Version() != versions_[k]) return false;
        }
        if (changes_ != nullptr) checkedAt_ = *changes_;
        return true;
    }
    bool Holds(const RoleList& list) const {
        for (const RoleList* l : lists_) {
            if (l == &list) return true;
        }
        return false;
    }
    void Rebuild();
    void Resort();
    void Lay();
    void Release();
    std::uint32_t Take(Role* r);
    void Place(std::uint32_t slot);
    void Link(std::uint32_t slot, std::uint32_t cell, std::uint32_t bit);
    void Unlink(std::uint32_t slot);
    std::int64_t Column(FP x) const { return (x.RawValue() - originX_) >> shift_; }
    std::int64_t Row(FP y) const { return (y.RawValue() - originY_) >> shift_; }
    // The cells under a box of placeable corners, clamped to the grid's: a
    // role beyond the cells is kept in the border cell nearest it.
    struct CellSpan {
        std::int64_t x0, x1, y0, y1;
        std::int64_t Count() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
    };
    CellSpan Under(FP minX, FP minY, FP maxX, FP maxY) const {
        return {std::clamp<std::int64_t>(Column(minX), 0, width_ - 1),
                std::clamp<std::int64_t>(Column(maxX), 0, width_ - 1),
                std::clamp<std::int64_t>(Row(minY), 0, height_ - 1),
                std::clamp<std::int64_t>(Row(maxY), 0, height_ - 1)};
    }
    void Bodies();
    const std::vector<Role*>* Collect(std::size_t slot, const std::vector<Role*>& items, FP minX, FP minY,
                                      FP maxX, FP maxY);

    std::vector<const RoleList*> lists_;
    std::vector<std::uint64_t> versions_;
    // The count of list changes at the last check that found the lists as
    // the grid last saw them.
    mutable std::uint64_t checkedAt_ = 0;
    // The count every list shares; none when they count apart.
    const std::uint64_t* changes_ = nullptr;
    bool stale_ = true;
    std::uint64_t sidesSeen_ = 0;
    bool bodiesStale_ = true;
    std::size_t unplaceable_ = 0;
    int minRadius_ = 0, maxRadius_ = 0;
    // The lowest foot and highest top of the placed roles; not kept when a
    // height range is empty or wraps.
    bool heightsKept_ = false;
    FP lowestFoot_, highestTop_;
    // The ground the placed roles stand on, raw; empty (low above high) without any.
    std::int64_t lowX_ = 0, lowY_ = 0, highX_ = 0, highY_ = 0;
    // The cells cover the roles' ground as it was at the last rebuild; a
    // role beyond them is kept in the nearest border cell, which every box
    // reaching past that border visits.
    int shift_ = 0;  // cell side: 2^shift_ raw units
    std::int64_t originX_ = 0, originY_ = 0, width_ = 1, height_ = 1;
    std::size_t outside_ = 0;
    std::vector<Member> members_;
    std::vector<std::uint32_t> heads_;  // per cell
    // A bit per cell, set while its list holds a member, in rows of whole
    // words, and a spare word past the last row for a row's window.
    std::vector<std::uint64_t> occupied_;
    std::int64_t rowWords_ = 1;
    std::array<bool, kSlots> repeats_{};  // a role twice in one list: scan it whole
    std::array<std::vector<Role*>, 3> sides_;
    std::vector<std::uint64_t> seen_;  // bit per list index
    std::vector<Role*> out_;
};

}  // namespace App::Runtime::Battle

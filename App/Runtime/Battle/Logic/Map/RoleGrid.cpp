/*
 * Sorts roles into square ground cells so that a box query touches nearby roles instead of a whole
 * list. A rebuild gives the listed roles one member slot apiece, holding their index in the lists
 * and side lists, then lays cells over their positions and chains the members cell by cell. A move
 * relinks one member, while a removal marks the grid stale until the next `Ready`. Queries mark
 * list indexes as bits and read them back in order. Roles point back to the grid and their slot,
 * so both ends must change together.
 */
#include "App/Runtime/Battle/Logic/Map/RoleGrid.h"

#include <algorithm>

#include "App/Runtime/Battle/Logic/Role/Role.h"

namespace App::Runtime::Battle {

namespace {

// Cells of 64 units a side.
constexpr int kShift = 32 + 6;

// Sets a member's flag and keeps the count of members without it.
void Track(bool& flag, bool now, std::size_t& without) {
    // Repeated calls with the same state must not count twice.
    if (flag == now) return;
    if (now) {
        --without;
    } else {
        ++without;
    }
    flag = now;
}

}  // namespace

int RoleGrid::BodyRadius(const Role& r) {
    return r.BaseData != nullptr ? r.GetCollideRadius() : r.Radius;
}

Vell::FP RoleGrid::BodyHeight(const Role& r) {
    return r.ElemType == cfg::ElementType::Role && r.BaseData != nullptr ? FP(r.BaseData->RoleHeight)
                                                                         : FP(r.Radius);
}

RoleGrid::RoleGrid(std::vector<const RoleList*> lists) : lists_(std::move(lists)) {
    // `order` has room for `kMaxLists` lists before the side slots begin, so further lists are
    // dropped.
    lists_.resize(std::min(lists_.size(), kMaxLists));
    versions_.assign(lists_.size(), 0);
    if (!lists_.empty()) changes_ = lists_[0]->Changes();
    for (const RoleList* l : lists_) {
        // One counter can vouch for the lists only if they all share it; otherwise `Current`
        // compares version by version.
        if (l->Changes() != changes_) changes_ = nullptr;
    }
    // Room for a crowded field up front: a rebuild in mid-battle then takes
    // no heap until a field outgrows it.
    constexpr std::size_t kRoles = 512, kCells = 4096;
    members_.reserve(kRoles);
    heads_.reserve(kCells);
    occupied_.reserve(kCells + 1);
    for (auto& side : sides_) side.reserve(kRoles);
    seen_.reserve(kRoles / 64);
    out_.reserve(kRoles);
}

RoleGrid::~RoleGrid() {
    Release();
}

void RoleGrid::Release() {
    for (Member& m : members_) {
        // Cuts the back links before the slots vanish, or roles would report moves under slots
        // that no longer exist. This follows the role pointers, so a role must be forgotten before
        // it is destroyed.
        if (m.role != nullptr) m.role->PlacedIn(nullptr, 0);
    }
    members_.clear();
}

std::uint32_t RoleGrid::Take(Role* r) {
    // A role on several lists keeps one member, with an index for each list.
    if (r->PlacementIndex() == this) return r->PlacementSlot();
    const auto slot = static_cast<std::uint32_t>(members_.size());
    Member& m = members_.emplace_back();
    m.role = r;
    m.order.fill(-1);
    r->PlacedIn(this, slot);
    return slot;
}

void RoleGrid::Rebuild() {
    Release();
    stale_ = false;
    bodiesStale_ = true;
    repeats_.fill(false);
    std::size_t foreign = 0;
    for (std::size_t k = 0; k < lists_.size(); ++k) {
        versions_[k] = lists_[k]->Version();
        const RoleList& list = *lists_[k];
        for (std::size_t i = 0; i < list.size(); ++i) {
            Role* r = list[i];
            if (r == nullptr) continue;
            // Held by another battle's grid: this one cannot vouch for it.
            if (r->PlacementIndex() != nullptr && r->PlacementIndex() != this) {
                ++foreign;
                continue;
            }
            Member& m = members_[Take(r)];
            // The member has one index per list, so a second entry would overwrite the first and
            // queries would return the role once; the flag sends them to the full scan.
            if (m.order[k] >= 0) repeats_[k] = true;
            m.order[k] = static_cast<std::int32_t>(i);
        }
    }
    Resort();
    // Roles held elsewhere have no member here, so counting them as unplaceable makes `Ready`
    // return false. This must come before `Lay`, whose placing adds to the same count.
    unplaceable_ = foreign;
    std::size_t longest = 0;
    for (const RoleList* l : lists_) longest = std::max(longest, l->size());
    // One bit per list index, rounded up: 130 entries take 3 words. Side lists fit too, being
    // drawn from the first list.
    seen_.assign((longest + 63) / 64, 0);
    Lay();
}

void RoleGrid::Resort() {
    sidesSeen_ = SideValue::Changes();
    for (auto& side : sides_) side.clear();
    for (Member& m : members_) std::fill(m.order.begin() + kMaxLists, m.order.end(), -1);
    std::fill(repeats_.begin() + kMaxLists, repeats_.end(), false);
    if (lists_.empty()) return;
    for (Role* r : *lists_[0]) {
        if (r == nullptr) continue;
        // Adding one maps side values -1, 0 and 1 to 0, 1 and 2; a lower value wraps to a huge
        // index and is skipped below.
        const std::size_t side = SideIndex(r->Side);
        if (side >= sides_.size()) continue;
        // Added before the membership test, so `OfSide` also gives roles that another grid holds.
        sides_[side].push_back(r);
        if (r->PlacementIndex() != this) continue;
        std::int32_t& at = members_[r->PlacementSlot()].order[kMaxLists + side];
        if (at >= 0) repeats_[kMaxLists + side] = true;
        at = static_cast<std::int32_t>(sides_[side].size() - 1);
    }
}

// Cells over the placeable roles with a margin, about as many as roles.
void RoleGrid::Lay() {
    bool first = true;
    std::int64_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const Member& m : members_) {
        if (m.role == nullptr) continue;
        const TSVector& p = m.role->CurrPosition;
        if (!Placeable(p.x) || !Placeable(p.y)) continue;
        const std::int64_t x = p.x.RawValue(), y = p.y.RawValue();
        minX = first ? x : std::min(minX, x);
        maxX = first ? x : std::max(maxX, x);
        minY = first ? y : std::min(minY, y);
        maxY = first ? y : std::max(maxY, y);
        first = false;
    }
    const std::int64_t margin = std::int64_t{256} << 32;
    minX -= margin;
    minY -= margin;
    maxX += margin;
    maxY += margin;
    // Cell sides double until the count fits. Ten roles spread over 1000 by 100 units allow 104
    // cells: with margins, 64-unit cells make 24 x 10 = 240, and 128-unit cells make 12 x 5 = 60.
    const auto cap = static_cast<std::int64_t>(4 * members_.size() + 64);
    shift_ = kShift;
    for (;;) {
        width_ = ((maxX - minX) >> shift_) + 1;
        height_ = ((maxY - minY) >> shift_) + 1;
        if (width_ <= cap && height_ <= cap && width_ * height_ <= cap) break;
        ++shift_;
    }
    originX_ = minX;
    originY_ = minY;
    heads_.assign(static_cast<std::size_t>(width_ * height_), kNone);
    rowWords_ = (width_ + 63) / 64;
    occupied_.assign(static_cast<std::size_t>(rowWords_ * height_ + 1), 0);
    outside_ = 0;
    for (std::uint32_t s = 0; s < members_.size(); ++s) {
        Member& m = members_[s];
        // The old links refer to the previous cells and must go before `Place` compares or
        // unlinks. `placeable` stays, because its count is not restarted here as `outside_` is.
        m.cell = m.prev = m.next = kNone;
        m.inside = true;
        if (m.role != nullptr) Place(s);
    }
}

void RoleGrid::Link(std::uint32_t slot, std::uint32_t cell, std::uint32_t bit) {
    Member& m = members_[slot];
    m.cell = cell;
    m.bit = bit;
    m.prev = kNone;
    // New members go to the front of the chain; the order within a cell is free, since `Collect`
    // restores the list's order.
    m.next = heads_[cell];
    if (m.next != kNone) members_[m.next].prev = slot;
    heads_[cell] = slot;
    occupied_[bit >> 6] |= std::uint64_t{1} << (bit & 63);
}

void RoleGrid::Unlink(std::uint32_t slot) {
    Member& m = members_[slot];
    if (m.cell == kNone) return;
    // The cell's last member leaves it open.
    if (m.prev == kNone && m.next == kNone) occupied_[m.bit >> 6] &= ~(std::uint64_t{1} << (m.bit & 63));
    if (m.prev != kNone) {
        members_[m.prev].next = m.next;
    } else {
        // Without a predecessor the member heads its cell, so the cell itself must point to the
        // next one.
        heads_[m.cell] = m.next;
    }
    if (m.next != kNone) members_[m.next].prev = m.prev;
    m.cell = m.prev = m.next = kNone;
}

// Puts a member into the cell of its position, or into none while its
// position cannot be placed.
void RoleGrid::Place(std::uint32_t slot) {
    Member& m = members_[slot];
    const TSVector& p = m.role->CurrPosition;
    const bool placeable = Placeable(p.x) && Placeable(p.y);
    Track(m.placeable, placeable, unplaceable_);
    if (!placeable) {
        Unlink(slot);
        return;
    }
    const std::int64_t cx = Column(p.x), cy = Row(p.y);
    const bool inside = cx >= 0 && cy >= 0 && cx < width_ && cy < height_;
    Track(m.inside, inside, outside_);
    // With 10 columns, a role at column 12 is kept in column 9 and counted as outside.
    const std::int64_t x = std::clamp<std::int64_t>(cx, 0, width_ - 1),
                       y = std::clamp<std::int64_t>(cy, 0, height_ - 1);
    const auto cell = static_cast<std::uint32_t>(y * width_ + x);
    if (cell == m.cell) return;
    Unlink(slot);
    Link(slot, cell, static_cast<std::uint32_t>(y * rowWords_ * 64 + x));
}

void RoleGrid::Moved(Element& e) {
    const std::uint32_t slot = e.PlacementSlot();
    // The slot must still belong to this very element before it is used.
    if (slot >= members_.size() || members_[slot].role != &e) return;
    bodiesStale_ = true;
    // The next `Ready` rebuilds from current positions anyway.
    if (stale_) return;
    Place(slot);
    // A crowd that has walked off the cells is laid out anew.
    if (outside_ > members_.size() / 8 + 4) Lay();
}

void RoleGrid::Forget(Element& e) {
    const std::uint32_t slot = e.PlacementSlot();
    e.PlacedIn(nullptr, 0);
    if (slot >= members_.size() || members_[slot].role != &e) return;
    Member& m = members_[slot];
    Unlink(slot);
    // The counts give back what this member added, then the flags are reset so that the emptied
    // slot weighs on neither.
    if (!m.placeable) --unplaceable_;
    if (!m.inside) --outside_;
    m.placeable = m.inside = true;
    // The slot stays as a hole, since removing it would shift the slots other roles remember.
    m.role = nullptr;
    // Should the role still be listed, the next use finds it there again.
    stale_ = true;
}

void RoleGrid::Bodies() {
    if (!bodiesStale_) return;
    bodiesStale_ = false;
    bool first = true;
    heightsKept_ = true;
    for (const Member& m : members_) {
        if (m.role == nullptr) continue;
        const Role& role = *m.role;
        const int r = BodyRadius(role);
        const FP foot = role.CurrPosition.z, top = foot + BodyHeight(role);
        const bool isRole =
            role.ElemType == cfg::ElementType::Role || role.ElemType == cfg::ElementType::PetRole;
        // One member that is neither a role nor a pet, or whose top lies below its foot, turns the
        // height shortcut off for the whole grid.
        heightsKept_ = heightsKept_ && isRole && foot <= top;
        lowestFoot_ = first ? foot : FP::Min(lowestFoot_, foot);
        highestTop_ = first ? top : FP::Max(highestTop_, top);
        minRadius_ = first ? r : std::min(minRadius_, r);
        maxRadius_ = first ? r : std::max(maxRadius_, r);
        const std::int64_t x = role.CurrPosition.x.RawValue(), y = role.CurrPosition.y.RawValue();
        lowX_ = first ? x : std::min(lowX_, x);
        highX_ = first ? x : std::max(highX_, x);
        lowY_ = first ? y : std::min(lowY_, y);
        highY_ = first ? y : std::max(highY_, y);
        first = false;
    }
    if (first) {
        minRadius_ = maxRadius_ = 0;
        // Reversed bounds make `NoneWithin` answer true for any box when no role is placed.
        lowX_ = lowY_ = std::numeric_limits<std::int64_t>::max();
        highX_ = highY_ = std::numeric_limits<std::int64_t>::min();
    }
    heightsKept_ = heightsKept_ && !first;
}

const std::vector<Role*>* RoleGrid::Near(const RoleList& list, FP minX, FP minY, FP maxX, FP maxY) {
    for (std::size_t k = 0; k < lists_.size(); ++k) {
        // Matched by address: an equal copy of a list is not recognised and gets null.
        if (lists_[k] == &list) return Collect(k, list.Items(), minX, minY, maxX, maxY);
    }
    return nullptr;
}

const std::vector<Role*>* RoleGrid::NearOfSide(cfg::SideType side, FP minX, FP minY, FP maxX, FP maxY) {
    return Collect(kMaxLists + SideIndex(side), OfSide(side), minX, minY, maxX, maxY);
}

const std::vector<Role*>* RoleGrid::Collect(std::size_t slot, const std::vector<Role*>& items, FP minX,
                                            FP minY, FP maxX, FP maxY) {
    // Null tells the caller to scan the whole list, while an empty result means that nothing lies
    // in the box.
    if (unplaceable_ != 0 || stale_ || repeats_[slot] || items.size() < kSmallList) return nullptr;
    // The result is shared by all queries, so the next one overwrites it; finish with it or copy
    // it first.
    out_.clear();
    if (maxX < minX || maxY < minY) return &out_;
    if (!Placeable(minX) || !Placeable(minY) || !Placeable(maxX) || !Placeable(maxY)) return nullptr;
    const CellSpan cells = Under(minX, minY, maxX, maxY);
    // A box of more cells than roles costs more than the list.
    if (static_cast<std::uint64_t>(cells.Count()) > members_.size() + 16) return nullptr;
    // Starting past the end keeps the read-back loop from running when nothing was marked.
    std::size_t low = seen_.size(), high = 0;
    for (std::int64_t cy = cells.y0; cy <= cells.y1; ++cy) {
        const auto row = static_cast<std::size_t>(cy * width_);
        for (std::int64_t cx = cells.x0; cx <= cells.x1; ++cx) {
            for (std::uint32_t s = heads_[row + static_cast<std::size_t>(cx)]; s != kNone;
                 s = members_[s].next) {
                const Member& m = members_[s];
                const std::int32_t at = m.order[slot];
                if (at < 0) continue;
                // The cells hold more than the box; only the box's roles go on.
                const TSVector& p = m.role->CurrPosition;
                if (p.x < minX || p.x > maxX || p.y < minY || p.y > maxY) continue;
                const auto w = static_cast<std::size_t>(at) / 64;
                seen_[w] |= std::uint64_t{1} << (static_cast<std::size_t>(at) % 64);
                low = std::min(low, w);
                high = std::max(high, w);
            }
        }
    }
    // The marks read back in ascending index order: the list's own.
    for (std::size_t w = low; w <= high && w < seen_.size(); ++w) {
        std::uint64_t bits = seen_[w];
        // Clearing only the words in use leaves the marks blank for the next query without wiping
        // them all.
        seen_[w] = 0;
        while (bits != 0) {
            const int b = __builtin_ctzll(bits);
            bits &= bits - 1;
            // Word 1, bit 6 is index 70. Roles met in the cells as 70 then 3 come out as 3 then
            // 70.
            out_.push_back(items[w * 64 + static_cast<std::size_t>(b)]);
        }
    }
    return &out_;
}

}  // namespace App::Runtime::Battle

#include "App/Runtime/Battle/Logic/Map/RoleGrid.h"

#include <algorithm>

#include "App/Runtime/Battle/Logic/Role/Role.h"

namespace App::Runtime::Battle {

namespace {

// 64 units a side to start with; wider when the roles spread far apart.
constexpr int kFirstShift = 32 + 6;

}  // namespace

int RoleGrid::BodyRadius(const Role& r) {
    return r.RoleData != nullptr ? r.GetCollideRadius() : r.Radius;
}

bool RoleGrid::Current(const std::vector<Role*>& roles) const {
    return stamp_ == Element::PlacementStamp() && list_.size() == roles.size() &&
           std::equal(list_.begin(), list_.end(), roles.begin());
}

bool RoleGrid::Ready(const std::vector<Role*>& roles) {
    if (!Current(roles)) Rebuild(roles);
    return usable_;
}

void RoleGrid::Rebuild(const std::vector<Role*>& roles) {
    stamp_ = Element::PlacementStamp();
    list_.assign(roles.begin(), roles.end());
    usable_ = true;
    const std::size_t n = list_.size();
    std::int64_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (const Role* r : list_) {
        if (r == nullptr) continue;
        const FP x = r->CurrPosition.x, y = r->CurrPosition.y;
        if (!Placeable(x) || !Placeable(y)) {
            usable_ = false;
            return;
        }
        const int radius = BodyRadius(*r);
        if (first) {
            minX = maxX = x.RawValue();
            minY = maxY = y.RawValue();
            minRadius_ = maxRadius_ = radius;
            first = false;
        } else {
            minX = std::min(minX, x.RawValue());
            maxX = std::max(maxX, x.RawValue());
            minY = std::min(minY, y.RawValue());
            maxY = std::max(maxY, y.RawValue());
            minRadius_ = std::min(minRadius_, radius);
            maxRadius_ = std::max(maxRadius_, radius);
        }
    }
    originX_ = minX;
    originY_ = minY;
    // About as many cells as roles (a few per role at most).
    const auto cap = static_cast<std::int64_t>(4 * n + 16);
    shift_ = kFirstShift;
    for (;;) {
        width_ = ((maxX - minX) >> shift_) + 1;
        height_ = ((maxY - minY) >> shift_) + 1;
        if (width_ <= cap && height_ <= cap && width_ * height_ <= cap) break;
        ++shift_;
    }
    const auto cells = static_cast<std::size_t>(width_ * height_);
    cellStart_.assign(cells + 1, 0);
    cellOf_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Role* r = list_[i];
        if (r == nullptr) {
            cellOf_[i] = static_cast<std::uint32_t>(cells);  // in no cell
            continue;
        }
        const std::int64_t cx = (r->CurrPosition.x.RawValue() - originX_) >> shift_;
        const std::int64_t cy = (r->CurrPosition.y.RawValue() - originY_) >> shift_;
        cellOf_[i] = static_cast<std::uint32_t>(cy * width_ + cx);
        ++cellStart_[cellOf_[i] + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    items_.resize(cellStart_[cells]);
    // Filled in list order, so each cell's indices ascend; filling moves each
    // start onto the next cell's, and the shift after puts them back.
    for (std::size_t i = 0; i < n; ++i) {
        if (cellOf_[i] == cells) continue;
        items_[cellStart_[cellOf_[i]]++] = static_cast<std::uint32_t>(i);
    }
    for (std::size_t c = cells; c > 0; --c) cellStart_[c] = cellStart_[c - 1];
    cellStart_[0] = 0;
    seen_.assign((n + 63) / 64, 0);
}

const std::vector<Role*>& RoleGrid::Near(FP minX, FP minY, FP maxX, FP maxY) {
    out_.clear();
    if (!usable_ || maxX < minX || maxY < minY) return out_;
    const auto cell = [&](FP v, std::int64_t origin, std::int64_t size) {
        const std::int64_t c = (v.RawValue() - origin) >> shift_;
        return std::clamp<std::int64_t>(c, -1, size);
    };
    std::int64_t x0 = cell(minX, originX_, width_), x1 = cell(maxX, originX_, width_);
    std::int64_t y0 = cell(minY, originY_, height_), y1 = cell(maxY, originY_, height_);
    if (x1 < 0 || y1 < 0 || x0 >= width_ || y0 >= height_) return out_;
    x0 = std::max<std::int64_t>(x0, 0);
    y0 = std::max<std::int64_t>(y0, 0);
    x1 = std::min(x1, width_ - 1);
    y1 = std::min(y1, height_ - 1);
    for (std::int64_t cy = y0; cy <= y1; ++cy) {
        const std::size_t row = static_cast<std::size_t>(cy * width_);
        for (std::uint32_t k = cellStart_[row + static_cast<std::size_t>(x0)];
             k < cellStart_[row + static_cast<std::size_t>(x1) + 1]; ++k) {
            seen_[items_[k] / 64] |= std::uint64_t{1} << (items_[k] % 64);
        }
    }
    // The marks read back in ascending index order: the list's own.
    for (std::size_t w = 0; w < seen_.size(); ++w) {
        std::uint64_t bits = seen_[w];
        seen_[w] = 0;
        while (bits != 0) {
            const int b = __builtin_ctzll(bits);
            bits &= bits - 1;
            out_.push_back(list_[w * 64 + static_cast<std::size_t>(b)]);
        }
    }
    return out_;
}

}  // namespace App::Runtime::Battle

/*
 * Holds attribute values in a flat table for kinds 0 to 127 and in a searched list for the rest,
 * and copies a role's whole set between pooled records. A kind is present once it has been
 * written, even with 0, and reading an absent kind gives 0. values_, present_ and count_ have to
 * change together, since GetValue reads the table without asking present_.
 */
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"

#include <algorithm>

#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"

namespace App::Runtime::Battle {

std::int64_t AttributeStore::ExtraValue(cfg::Role::AttrType ev) const {
    for (const auto& [k, v] : extra_) {
        if (k == ev) return v;
    }
    return 0;
}

void AttributeStore::SetValue(cfg::Role::AttrType ev, std::int64_t value) {
    if (InTable(ev)) {
        const auto i = static_cast<std::size_t>(ev);
        // Counts a kind on its first write only, so writing kind 5 twice raises Count() by one.
        if (!present_[i]) {
            present_[i] = true;
            ++count_;
        }
        values_[i] = value;
        return;
    }
    for (auto& [k, v] : extra_) {
        if (k == ev) {
            v = value;
            return;
        }
    }
    extra_.emplace_back(ev, value);
}

bool AttributeStore::Contains(cfg::Role::AttrType ev) const {
    if (InTable(ev)) return present_[static_cast<std::size_t>(ev)];
    return std::any_of(extra_.begin(), extra_.end(), [ev](const auto& e) { return e.first == ev; });
}

void AttributeStore::Erase() {
    // Only present kinds hold values, so an empty table is already clear:
    // the per-hit overlays are emptied after every hit, mostly unused.
    if (count_ != 0) {
        values_.fill(0);
        present_.fill(false);
        count_ = 0;
    }
    extra_.clear();
}

void AttributeStore::ZeroAll() {
    values_.fill(0);
    for (auto& e : extra_) e.second = 0;
}

void AttributeStore::CopyFrom(const AttributeStore& src) {
    values_ = src.values_;
    present_ = src.present_;
    count_ = src.count_;
    extra_ = src.extra_;
}

void AttributeDataRoleBase::Clear() {
    ServerMaxHP = 0;
    LostHP = 0;
    attrs.ZeroAll();
}

void AttributeDataRoleBase::CopyData(const AttributeDataRoleBase& src, AttributeDataRoleBase& dest) {
    dest.ServerMaxHP = src.ServerMaxHP;
    dest.LostHP = src.LostHP;
    dest.attrs.CopyFrom(src.attrs);
}

// Null when the pool gives no object; otherwise the caller holds the copy and has to recycle it.
AttributeDataRoleBase* AttributeDataRoleBase::Clone(ClassObjectPoolMgr& pools) const {
    AttributeDataRoleBase* copy = SpawnFromPool<AttributeDataRoleBase>(pools);
    if (copy != nullptr) CopyData(*this, *copy);
    return copy;
}

}  // namespace App::Runtime::Battle

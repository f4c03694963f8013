#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Vell/Lang/OrderedMap.h"

namespace Vell::Lang {

// A hash set that iterates in insertion order, with the same slot scheme as
// OrderedMap: removal leaves a hole, a removed item added again goes to the
// end, and adding while iterating raises InvalidOperationError.
template <typename T, typename Hash = std::hash<T>, typename Eq = std::equal_to<T>>
class OrderedSet {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = const T&;
        using pointer = const T*;

        const_iterator() = default;
        const_iterator(const OrderedSet* set, std::size_t slot, std::uint64_t version)
            : set_(set), slot_(slot), version_(version) {
            Skip();
        }
        const T& operator*() const { return *set_->slots_[slot_]; }
        const T* operator->() const { return &*set_->slots_[slot_]; }
        const_iterator& operator++() {
            if (version_ != set_->version_) Detail::ThrowModifiedDuringEnumeration();
            ++slot_;
            Skip();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator copy = *this;
            ++*this;
            return copy;
        }
        bool operator==(const const_iterator& other) const { return slot_ == other.slot_; }

    private:
        void Skip() {
            while (slot_ < set_->slots_.size() && !set_->slots_[slot_]) ++slot_;
        }
        const OrderedSet* set_ = nullptr;
        std::size_t slot_ = 0;
        std::uint64_t version_ = 0;
    };
    using iterator = const_iterator;

    OrderedSet() = default;
    OrderedSet(std::initializer_list<T> items) {
        for (const T& item : items) Add(item);
    }

    std::size_t Count() const { return index_.size(); }
    bool Empty() const { return index_.empty(); }

    // False when the item is already present (its place is kept).
    bool Add(const T& item) {
        if (index_.contains(item)) return false;
        const std::size_t live = index_.size();
        if (slots_.size() - live >= 8 && slots_.size() - live > live) Compact();
        index_.emplace(item, slots_.size());
        slots_.emplace_back(item);
        ++version_;
        return true;
    }
    bool Contains(const T& item) const { return index_.contains(item); }
    bool Remove(const T& item) {
        auto it = index_.find(item);
        if (it == index_.end()) return false;
        slots_[it->second].reset();
        index_.erase(it);
        return true;
    }
    void Clear() {
        slots_.clear();
        index_.clear();
        ++version_;
    }

    const_iterator begin() const { return const_iterator(this, 0, version_); }
    const_iterator end() const { return const_iterator(this, slots_.size(), version_); }

private:
    void Compact() {
        std::vector<std::optional<T>> packed;
        packed.reserve(index_.size() * 2);
        for (auto& slot : slots_) {
            if (!slot) continue;
            index_[*slot] = packed.size();
            packed.emplace_back(std::move(*slot));
        }
        slots_ = std::move(packed);
    }

    std::vector<std::optional<T>> slots_;
    std::unordered_map<T, std::size_t, Hash, Eq> index_;
    std::uint64_t version_ = 0;
};

}  // namespace Vell::Lang

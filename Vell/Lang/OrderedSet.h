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
    using const_iterator = Detail::SlotIterator<const std::vector<std::optional<T>>, const T&>;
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

    const_iterator begin() const { return const_iterator(&slots_, &version_, 0); }
    const_iterator end() const { return const_iterator(&slots_, &version_, slots_.size()); }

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

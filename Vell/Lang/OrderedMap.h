#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Vell/Core/Exception.h"

namespace Vell::Lang {

namespace Detail {
// The key as the runtime's messages print it.
std::string KeyTextOf(std::int64_t key);
std::string KeyTextOf(std::uint64_t key);
template <typename K>
std::string KeyText(const K& key) {
    if constexpr (std::is_enum_v<K>)
        return KeyTextOf(static_cast<std::int64_t>(key));
    else if constexpr (std::is_integral_v<K> && std::is_signed_v<K>)
        return KeyTextOf(static_cast<std::int64_t>(key));
    else if constexpr (std::is_integral_v<K>)
        return KeyTextOf(static_cast<std::uint64_t>(key));
    else if constexpr (std::is_convertible_v<const K&, std::string_view>)
        return std::string(std::string_view(key));
    else
        return ToString(key);  // found by argument-dependent lookup
}
[[noreturn]] void ThrowDuplicateKey(const std::string& keyText);
[[noreturn]] void ThrowKeyNotFound(const std::string& keyText);
[[noreturn]] void ThrowModifiedDuringEnumeration();
}  // namespace Detail

// A dictionary that iterates in insertion order, as the game's data and
// screens expect of every dictionary they walk. Lookup is a hash map to a
// slot; removal leaves a hole (so removing while iterating is allowed, as in
// the runtime) and a removed key added again goes to the end. Holes are
// compacted on insertion once they outnumber the entries. Adding while
// iterating raises InvalidOperationError at the iterator's next step.
template <typename K, typename V, typename Hash = std::hash<K>, typename Eq = std::equal_to<K>>
class OrderedMap {
public:
    using value_type = std::pair<const K, V>;

    template <bool Const>
    class Iterator {
    public:
        using Map = std::conditional_t<Const, const OrderedMap, OrderedMap>;
        using iterator_category = std::forward_iterator_tag;
        using value_type = OrderedMap::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;

        Iterator() = default;
        Iterator(Map* map, std::size_t slot) : map_(map), slot_(slot), version_(map->version_) { Skip(); }
        operator Iterator<true>() const { return Iterator<true>(map_, slot_, version_); }
        Iterator(Map* map, std::size_t slot, std::uint64_t version)
            : map_(map), slot_(slot), version_(version) {}

        reference operator*() const { return *map_->slots_[slot_]; }
        pointer operator->() const { return &*map_->slots_[slot_]; }
        Iterator& operator++() {
            if (version_ != map_->version_) Detail::ThrowModifiedDuringEnumeration();
            ++slot_;
            Skip();
            return *this;
        }
        Iterator operator++(int) {
            Iterator copy = *this;
            ++*this;
            return copy;
        }
        bool operator==(const Iterator& other) const { return slot_ == other.slot_; }

    private:
        void Skip() {
            while (slot_ < map_->slots_.size() && !map_->slots_[slot_]) ++slot_;
        }
        Map* map_ = nullptr;
        std::size_t slot_ = 0;
        std::uint64_t version_ = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<std::pair<K, V>> items) {
        for (const auto& [key, value] : items) Add(key, value);
    }

    std::size_t Count() const { return index_.size(); }
    bool Empty() const { return index_.empty(); }

    // Raises ArgumentError "An item with the same key has already been added. Key: X".
    void Add(const K& key, V value) {
        if (!TryAdd(key, std::move(value))) Detail::ThrowDuplicateKey(Detail::KeyText(key));
    }
    bool TryAdd(const K& key, V value) {
        if (index_.contains(key)) return false;
        Append(key, std::move(value));
        return true;
    }
    // The indexer's set: replaces the value in place, or adds at the end.
    void Set(const K& key, V value) {
        if (V* found = Find(key))
            *found = std::move(value);
        else
            Append(key, std::move(value));
    }
    // The indexer's get: raises KeyNotFoundError "The given key 'X' was not present in the dictionary.".
    V& Get(const K& key) {
        if (V* found = Find(key)) return *found;
        Detail::ThrowKeyNotFound(Detail::KeyText(key));
    }
    const V& Get(const K& key) const { return const_cast<OrderedMap*>(this)->Get(key); }
    // As std::map: a missing key is added with a default value.
    V& operator[](const K& key) {
        if (V* found = Find(key)) return *found;
        Append(key, V{});
        return slots_.back()->second;
    }

    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &slots_[it->second]->second;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool TryGetValue(const K& key, V& value) const {
        const V* found = Find(key);
        if (found) value = *found;
        return found != nullptr;
    }
    bool ContainsKey(const K& key) const { return index_.contains(key); }
    bool ContainsValue(const V& value) const {
        for (const auto& slot : slots_)
            if (slot && slot->second == value) return true;
        return false;
    }

    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        slots_[it->second].reset();
        index_.erase(it);
        return true;
    }
    bool Remove(const K& key, V& removed) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        removed = std::move(slots_[it->second]->second);
        slots_[it->second].reset();
        index_.erase(it);
        return true;
    }
    void Clear() {
        slots_.clear();
        index_.clear();
        ++version_;
    }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(Count());
        for (const auto& [key, value] : *this) keys.push_back(key);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(Count());
        for (const auto& [key, value] : *this) values.push_back(value);
        return values;
    }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, slots_.size(), version_); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, slots_.size(), version_); }

private:
    void Append(const K& key, V value) {
        const std::size_t live = index_.size();
        if (slots_.size() - live >= 8 && slots_.size() - live > live) Compact();
        index_.emplace(key, slots_.size());
        slots_.emplace_back(std::in_place, key, std::move(value));
        ++version_;
    }
    void Compact() {
        std::vector<std::optional<value_type>> packed;
        packed.reserve(index_.size() * 2);
        for (auto& slot : slots_) {
            if (!slot) continue;
            index_[slot->first] = packed.size();
            packed.emplace_back(std::in_place, slot->first, std::move(slot->second));
        }
        slots_ = std::move(packed);
    }

    std::vector<std::optional<value_type>> slots_;
    std::unordered_map<K, std::size_t, Hash, Eq> index_;
    std::uint64_t version_ = 0;
};

}  // namespace Vell::Lang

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

// Walks a vector of optional slots, skipping holes; a step after the owner
// changed (its version moved) raises InvalidOperationError.
template <typename Slots, typename Reference>
class SlotIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::remove_cvref_t<Reference>;
    using difference_type = std::ptrdiff_t;
    using reference = Reference;
    using pointer = std::remove_reference_t<Reference>*;

    SlotIterator() = default;
    SlotIterator(Slots* slots, const std::uint64_t* liveVersion, std::size_t slot)
        : slots_(slots), liveVersion_(liveVersion), slot_(slot), version_(*liveVersion) {
        Skip();
    }
    template <typename OtherSlots, typename OtherReference>
    requires std::is_convertible_v<Slots*, OtherSlots*>
    operator SlotIterator<OtherSlots, OtherReference>() const {
        return SlotIterator<OtherSlots, OtherReference>(slots_, liveVersion_, slot_, version_);
    }

    reference operator*() const { return *(*slots_)[slot_]; }
    pointer operator->() const { return &*(*slots_)[slot_]; }
    SlotIterator& operator++() {
        if (version_ != *liveVersion_) ThrowModifiedDuringEnumeration();
        ++slot_;
        Skip();
        return *this;
    }
    SlotIterator operator++(int) {
        SlotIterator copy = *this;
        ++*this;
        return copy;
    }
    bool operator==(const SlotIterator& other) const { return slot_ == other.slot_; }

private:
    template <typename, typename>
    friend class SlotIterator;
    SlotIterator(Slots* slots, const std::uint64_t* liveVersion, std::size_t slot, std::uint64_t version)
        : slots_(slots), liveVersion_(liveVersion), slot_(slot), version_(version) {}
    void Skip() {
        while (slot_ < slots_->size() && !(*slots_)[slot_]) ++slot_;
    }

    Slots* slots_ = nullptr;
    const std::uint64_t* liveVersion_ = nullptr;
    std::size_t slot_ = 0;
    std::uint64_t version_ = 0;
};
}  // namespace Detail

// A dictionary that iterates in insertion order, as the game's data and
// screens expect of every dictionary they walk. Lookup is a hash map to a
// slot; removal leaves a hole (so removing while iterating is allowed, as in
// the runtime) and a removed key added again goes to the end. Holes are
// compacted on insertion once they outnumber the entries. Adding while
// iterating raises InvalidOperationError at the iterator's next step.
template <typename K, typename V, typename Hash = std::hash<K>, typename Eq = std::equal_to<K>>
class OrderedMap {
    static constexpr bool kTransparent = requires {
        typename Hash::is_transparent;
        typename Eq::is_transparent;
    };

public:
    using value_type = std::pair<const K, V>;

    using iterator = Detail::SlotIterator<std::vector<std::optional<value_type>>, value_type&>;
    using const_iterator =
        Detail::SlotIterator<const std::vector<std::optional<value_type>>, const value_type&>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<std::pair<K, V>> items) {
        for (const auto& [key, value] : items) Add(key, value);
    }

    std::size_t Count() const { return index_.size(); }
    void Reserve(std::size_t n) {
        slots_.reserve(n);
        index_.reserve(n);
    }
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
    // With a transparent hash, a key is found by any type the hash takes
    // (a string key by its view) without building a K.
    template <typename L>
    requires kTransparent V* Find(const L& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &slots_[it->second]->second;
    }
    template <typename L>
    requires kTransparent const V* Find(const L& key) const {
        return const_cast<OrderedMap*>(this)->Find(key);
    }
    template <typename L>
    requires kTransparent bool ContainsKey(const L& key) const { return index_.contains(key); }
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

    iterator begin() { return iterator(&slots_, &version_, 0); }
    iterator end() { return iterator(&slots_, &version_, slots_.size()); }
    const_iterator begin() const { return const_iterator(&slots_, &version_, 0); }
    const_iterator end() const { return const_iterator(&slots_, &version_, slots_.size()); }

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

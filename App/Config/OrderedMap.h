#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "App/Config/Arena.h"
#include "App/Config/TableFormatError.h"
#include "App/Config/TableViews.h"

namespace cfg {

// Hashing that lets string keys be found by string_view without a copy, and
// enum keys by their value. Integers are mixed: ids of real tables often
// share their low bits.
struct KeyHash {
    using is_transparent = void;
    static std::size_t Mix(std::uint64_t x) noexcept {
        return static_cast<std::size_t>((x ^ (x >> 29)) * 0x9E3779B97F4A7C15ull);
    }
    std::size_t operator()(std::string_view s) const noexcept {
        return Mix(std::hash<std::string_view>{}(s));
    }
    std::size_t operator()(const std::string& s) const noexcept { return (*this)(std::string_view(s)); }
    std::size_t operator()(const Text& s) const noexcept { return (*this)(s.view()); }
    template <class K>
    requires std::is_integral_v<K> || std::is_enum_v<K> std::size_t operator()(K k) const noexcept {
        return Mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(k)));
    }
};

std::string KeyText(std::string_view k);
std::string KeyText(std::int64_t k);
inline std::string KeyText(const std::string& k) {
    return KeyText(std::string_view(k));
}
inline std::string KeyText(const Text& k) {
    return KeyText(k.view());
}
template <class K>
requires std::is_enum_v<K> std::string KeyText(K k) {
    return KeyText(static_cast<std::int64_t>(k));
}
inline std::string KeyText(std::int32_t k) {
    return KeyText(static_cast<std::int64_t>(k));
}

namespace Detail {

template <class K>
using LookupOf =
    std::conditional_t<std::is_same_v<K, Text> || std::is_same_v<K, std::string>, std::string_view, K>;

// Entries in insertion order with an open-addressed index over them once
// there are more than a few; the arrays come from an arena when the owner
// has one, else from the heap.
template <class Entry>
class FlatStore {
public:
    FlatStore() = default;
    FlatStore(const FlatStore&) = delete;
    FlatStore& operator=(const FlatStore&) = delete;
    FlatStore(FlatStore&& o) noexcept { Steal(o); }
    FlatStore& operator=(FlatStore&& o) noexcept {
        if (this != &o) {
            Free();
            Steal(o);
        }
        return *this;
    }
    ~FlatStore() { Free(); }

    void Reserve(std::size_t n, Arena* arena) {
        if (arena && entries_ == nullptr) arena_ = arena;
        if (n > cap_) Grow(n);
    }
    std::size_t size() const noexcept { return size_; }
    const Entry* begin() const noexcept { return entries_; }
    const Entry* end() const noexcept { return entries_ + size_; }
    Entry* Mutable() noexcept { return entries_; }

    // The entry equal under `same`, or null.
    template <class Same>
    Entry* Find(std::size_t hash, Same same) const {
        if (slots_ == nullptr) {
            for (std::uint32_t i = 0; i < size_; ++i)
                if (same(entries_[i])) return entries_ + i;
            return nullptr;
        }
        for (std::size_t s = hash >> shift_;; s = (s + 1) & mask_) {
            const std::uint32_t at = slots_[s];
            if (at == 0) return nullptr;
            if (same(entries_[at - 1])) return entries_ + at - 1;
        }
    }
    // Appends; the caller has checked that no equal entry is there.
    template <class Hash>
    void Append(Entry e, std::size_t hash, Hash hashOf) {
        if (size_ == cap_) Grow(cap_ < 4 ? 4 : std::size_t{cap_} * 2);
        ::new (entries_ + size_) Entry(std::move(e));
        ++size_;
        if (slots_ == nullptr && size_ > kLinear) {
            Index(hashOf);
        } else if (slots_ != nullptr) {
            if (std::size_t{size_} * 2 > mask_ + 1)
                Index(hashOf);
            else
                Place(hash, size_);
        }
    }

private:
    static constexpr std::uint32_t kLinear = 8;

    void Place(std::size_t hash, std::uint32_t at) {
        std::size_t s = hash >> shift_;
        while (slots_[s] != 0) s = (s + 1) & mask_;
        slots_[s] = at;
    }
    template <class Hash>
    void Index(Hash hashOf) {
        unsigned bits = 4;
        while ((std::size_t{1} << bits) < std::size_t{cap_} * 2) ++bits;
        const std::size_t n = std::size_t{1} << bits;
        if (arena_ == nullptr) delete[] slots_;
        slots_ = arena_ ? arena_->Raw<std::uint32_t>(n) : new std::uint32_t[n];
        std::fill(slots_, slots_ + n, 0u);
        mask_ = n - 1;
        shift_ = 64 - bits;
        for (std::uint32_t i = 0; i < size_; ++i) Place(hashOf(entries_[i]), i + 1);
    }
    void Grow(std::size_t n) {
        if (n > UINT32_MAX / 2) throw std::bad_alloc();
        Entry* fresh = arena_ ? arena_->Raw<Entry>(n) : std::allocator<Entry>().allocate(n);
        for (std::uint32_t i = 0; i < size_; ++i) {
            ::new (fresh + i) Entry(std::move(entries_[i]));
            if (arena_ == nullptr) entries_[i].~Entry();
        }
        if (arena_ == nullptr && entries_) std::allocator<Entry>().deallocate(entries_, cap_);
        entries_ = fresh;
        cap_ = static_cast<std::uint32_t>(n);
    }
    void Steal(FlatStore& o) noexcept {
        entries_ = std::exchange(o.entries_, nullptr);
        slots_ = std::exchange(o.slots_, nullptr);
        arena_ = std::exchange(o.arena_, nullptr);
        size_ = std::exchange(o.size_, 0);
        cap_ = std::exchange(o.cap_, 0);
        mask_ = std::exchange(o.mask_, 0);
        shift_ = std::exchange(o.shift_, 0);
    }
    void Free() noexcept {
        if (arena_ == nullptr) {
            for (std::uint32_t i = 0; i < size_; ++i) entries_[i].~Entry();
            if (entries_) std::allocator<Entry>().deallocate(entries_, cap_);
            delete[] slots_;
        }
        entries_ = nullptr;
        slots_ = nullptr;
        size_ = cap_ = 0;
    }

    Entry* entries_ = nullptr;
    std::uint32_t* slots_ = nullptr;
    Arena* arena_ = nullptr;  // null: the arrays are this store's own
    std::uint32_t size_ = 0;
    std::uint32_t cap_ = 0;
    std::size_t mask_ = 0;
    unsigned shift_ = 0;
};

}  // namespace Detail

// A dictionary that enumerates in insertion order; adding a key twice fails
// the load.
template <class K, class V>
class OrderedMap {
public:
    using Lookup = Detail::LookupOf<K>;
    using value_type = std::pair<K, V>;

    // Room for n entries, taken from the arena when one is given.
    void Reserve(std::size_t n, Arena* arena = nullptr) { store_.Reserve(n, arena); }
    void Add(K key, V value) {
        const std::size_t h = KeyHash{}(Lookup(key));
        if (store_.Find(h, Same{Lookup(key)})) throw TableFormatError("duplicate key " + KeyText(key));
        store_.Append(value_type(std::move(key), std::move(value)), h,
                      [](const value_type& e) { return KeyHash{}(Lookup(e.first)); });
    }
    const V* Find(Lookup key) const {
        const value_type* e = store_.Find(KeyHash{}(key), Same{key});
        return e ? &e->second : nullptr;
    }
    // For the owner while it builds the map.
    V* FindMutable(Lookup key) {
        value_type* e = store_.Find(KeyHash{}(key), Same{key});
        return e ? &e->second : nullptr;
    }
    bool Contains(Lookup key) const { return Find(key) != nullptr; }
    std::size_t size() const { return store_.size(); }
    bool empty() const { return store_.size() == 0; }
    const value_type* begin() const { return store_.begin(); }
    const value_type* end() const { return store_.end(); }

private:
    struct Same {
        Lookup key;
        bool operator()(const value_type& e) const { return Lookup(e.first) == key; }
    };
    Detail::FlatStore<value_type> store_;
};

// Two-key lookups by (int, string) or (int, int); the string half is looked
// up as a view, so a caller can probe with a name it has not built.
template <class A, class B, class V>
class TwoKeyMap {
public:
    using LookupB = Detail::LookupOf<B>;

    void Reserve(std::size_t n, Arena* arena = nullptr) { store_.Reserve(n, arena); }
    void Add(const A& a, const B& b, V value) {
        const std::size_t h = HashOf(a, LookupB(b));
        if (store_.Find(h, Same{a, LookupB(b)}))
            throw TableFormatError("duplicate key pair (" + KeyText(a) + ", " + KeyText(b) + ")");
        store_.Append(Entry{a, b, std::move(value)}, h,
                      [](const Entry& e) { return HashOf(e.a, LookupB(e.b)); });
    }
    const V* Find(const A& a, LookupB b) const {
        const Entry* e = store_.Find(HashOf(a, b), Same{a, b});
        return e ? &e->value : nullptr;
    }
    std::size_t size() const { return store_.size(); }

private:
    struct Entry {
        A a;
        B b;
        V value;
    };
    struct Same {
        const A& a;
        LookupB b;
        bool operator()(const Entry& e) const { return e.a == a && LookupB(e.b) == b; }
    };
    static std::size_t HashOf(const A& a, LookupB b) {
        return KeyHash{}(a)*1000003u ^ KeyHash {}(b);
    }
    Detail::FlatStore<Entry> store_;
};

}  // namespace cfg

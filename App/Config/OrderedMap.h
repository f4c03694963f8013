#pragma once
#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <functional>
#include <iterator>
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

namespace Detail {

template <class M>
struct MemberOf;
template <class R, class K>
struct MemberOf<K R::*> {
    using Row = R;
    using Key = K;
};

// Keys whose 32 bits are the key itself: a slot's tag then settles the compare.
template <class K>
inline constexpr bool kTagIsKey = (std::is_integral_v<K> || std::is_enum_v<K>) && sizeof(K) <= 4;

// The slots of an index over rows kept in a table's array: a row's position
// and a tag of its key, probed linearly from a home slot. Two slots a row
// keep a hit to about as few probes as the maps of keys before them. A table
// of up to 65,535 rows keeps 16-bit positions, so a slot is six bytes with a
// 32-bit tag and four with a 16-bit one; a larger one keeps 32-bit positions
// in slots of their own, probed only once the small ones, then a single empty
// slot, have missed: a hit in a table of the usual size tests no width.
template <class Tag>
class RowSlots {
public:
    RowSlots() = default;
    RowSlots(const RowSlots&) = delete;
    RowSlots& operator=(const RowSlots&) = delete;

    // Room for n rows, from the arena, every slot empty.
    void Init(std::size_t n, Arena& arena) {
        if (n > UINT32_MAX / 2) throw std::bad_alloc();
        const auto size = static_cast<std::uint32_t>(2 * n + 1);
        if (n > kNarrowRows) {
            wide_ = Fill<WideSlot>(arena, size);
            wideSize_ = size;
            return;
        }
        slots_ = Fill<NarrowSlot>(arena, size);
        size_ = size;
    }
    // The position + 1 of the row with this tag that `same` accepts, or 0.
    template <class Same>
    [[gnu::always_inline]] std::uint32_t Find(std::size_t hash, Tag tag, Same same) const {
        if (const std::uint32_t at = FindIn(slots_, size_, hash, tag, same)) return at;
        if (wide_ == nullptr) [[likely]]
            return 0;
        return FindWide(hash, tag, same);
    }
    // Slots row i in; false, with nothing changed, when `same` accepts a row
    // already there.
    template <class Same>
    bool Place(std::size_t hash, Tag tag, std::uint32_t i, Same same) {
        return wide_ ? PlaceIn(wide_, wideSize_, hash, tag, i, same) : PlaceIn(slots_, size_, hash, tag, i, same);
    }

private:
    static constexpr std::size_t kNarrowRows = UINT16_MAX;
    struct [[gnu::packed]] NarrowSlot {
        Tag tag;
        std::uint16_t at;  // the row's position + 1; 0: empty
    };
    struct [[gnu::packed]] WideSlot {
        Tag tag;
        std::uint32_t at;
    };

    template <class Slot>
    static Slot* Fill(Arena& arena, std::size_t size) {
        Slot* slots = arena.Raw<Slot>(size);
        std::fill(slots, slots + size, Slot{0, 0});
        return slots;
    }
    // Out of line, so that the small slots' probe keeps its registers.
    template <class Same>
    [[gnu::noinline]] std::uint32_t FindWide(std::size_t hash, Tag tag, Same same) const {
        return FindIn(wide_, wideSize_, hash, tag, same);
    }
    template <class Slot, class Same>
    [[gnu::always_inline]] static std::uint32_t FindIn(const Slot* slots, std::uint32_t size, std::size_t hash,
                                                        Tag tag, Same same) {
        for (std::size_t s = Home(hash, size);;) {
            const Slot slot = slots[s];
            if (slot.at == 0) return 0;
            if (slot.tag == tag && same(slot.at - 1u)) return slot.at;
            if (++s == size) s = 0;
        }
    }
    template <class Slot, class Same>
    static bool PlaceIn(Slot* slots, std::uint32_t size, std::size_t hash, Tag tag, std::uint32_t i, Same same) {
        for (std::size_t s = Home(hash, size);;) {
            Slot& slot = slots[s];
            if (slot.at == 0) {
                slot.tag = tag;
                slot.at = static_cast<decltype(Slot::at)>(i + 1);
                return true;
            }
            if (slot.tag == tag && same(slot.at - 1u)) return false;
            if (++s == size) s = 0;
        }
    }

    __extension__ using Wide = unsigned __int128;
    // The hash's high bits scaled to the slot count, which needs no power of two.
    static std::size_t Home(std::size_t hash, std::uint32_t size) noexcept {
        return static_cast<std::size_t>((static_cast<Wide>(hash) * size) >> 64);
    }

    static constexpr NarrowSlot kNone[1] = {{0, 0}};
    // Before Init, and for a large table, one empty slot: a find misses it
    // with no test for it.
    NarrowSlot* slots_ = const_cast<NarrowSlot*>(kNone);
    std::uint32_t size_ = 1;
    std::uint32_t wideSize_ = 0;
    WideSlot* wide_ = nullptr;
};

}  // namespace Detail

// A table's index by one field of its rows (`Member` points to it). The rows
// stay in the table's array and the index keeps only slots: 12 bytes a row
// for an integer key and 8 for any other (16 past 65,535 rows), where a map of
// keys to rows took 24 to 40. An integer key is found in the slots alone; a
// text key is compared in the row its tag points to.
template <auto Member>
class RowMap {
public:
    using Row = typename Detail::MemberOf<decltype(Member)>::Row;
    using Key = typename Detail::MemberOf<decltype(Member)>::Key;
    using Lookup = Detail::LookupOf<Key>;

    // Indexes rows[0, n), which outlive it; a key twice fails the load.
    void Build(const Row* rows, std::size_t n, Arena& arena) {
        Init(rows, n, arena);
        for (std::size_t i = 0; i < n; ++i) Add(i);
    }
    // Room for rows[0, n), added one at a time with Add.
    void Init(const Row* rows, std::size_t n, Arena& arena) {
        rows_ = rows;
        slots_.Init(n, arena);
    }
    void Add(std::size_t i) {
        const Lookup key(rows_[i].*Member);
        const std::size_t h = KeyHash{}(key);
        if (!slots_.Place(h, TagOf(key, h), static_cast<std::uint32_t>(i), Same{rows_, key}))
            throw TableFormatError("duplicate key " + KeyText(key));
    }
    const Row* Find(Lookup key) const {
        const std::size_t h = KeyHash{}(key);
        const std::uint32_t at = slots_.Find(h, TagOf(key, h), Same{rows_, key});
        return at ? rows_ + (at - 1) : nullptr;
    }

private:
    // An integer key is its own tag. Any other has 16 bits of its hash, the
    // home slot having taken the high ones: nearly every slot of another key
    // is passed on its tag alone, and a hit confirms its key in the row.
    using Tag = std::conditional_t<Detail::kTagIsKey<Key>, std::uint32_t, std::uint16_t>;
    static Tag TagOf(Lookup key, std::size_t h) {
        if constexpr (Detail::kTagIsKey<Key>)
            return static_cast<std::uint32_t>(key);
        else
            return static_cast<std::uint16_t>(h);
    }
    struct Same {
        const Row* rows;
        Lookup key;
        bool operator()(std::uint32_t i) const {
            if constexpr (Detail::kTagIsKey<Key>)
                return true;
            else
                return Lookup(rows[i].*Member) == key;
        }
    };

    const Row* rows_ = nullptr;
    Detail::RowSlots<Tag> slots_;
};

// A map table's records by key, enumerated in block order.
template <auto Member>
class RowMapView {
public:
    using Row = typename RowMap<Member>::Row;
    using Lookup = typename RowMap<Member>::Lookup;
    using value_type = std::pair<Lookup, const Row*>;

    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = RowMapView::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = value_type;

        iterator() = default;
        explicit iterator(const Row* at) : at_(at) {}
        value_type operator*() const { return {Lookup(at_->*Member), at_}; }
        iterator& operator++() { return ++at_, *this; }
        iterator operator++(int) { return iterator(at_++); }
        friend bool operator==(iterator a, iterator b) { return a.at_ == b.at_; }

    private:
        const Row* at_ = nullptr;
    };

    RowMapView(const RowMap<Member>& map, const Row* rows, std::size_t n) : map_(&map), rows_(rows), n_(n) {}
    std::size_t size() const noexcept { return n_; }
    bool empty() const noexcept { return n_ == 0; }
    iterator begin() const noexcept { return iterator(rows_); }
    iterator end() const noexcept { return iterator(rows_ + n_); }
    const Row* Find(Lookup key) const { return map_->Find(key); }
    bool contains(Lookup key) const { return Find(key) != nullptr; }

private:
    const RowMap<Member>* map_;
    const Row* rows_;
    std::size_t n_;
};

// The same by two fields, the second compared exactly (a text as a view).
template <auto MemberA, auto MemberB>
class RowPairMap {
public:
    using Row = typename Detail::MemberOf<decltype(MemberA)>::Row;
    using KeyA = typename Detail::MemberOf<decltype(MemberA)>::Key;
    using LookupB = Detail::LookupOf<typename Detail::MemberOf<decltype(MemberB)>::Key>;

    void Build(const Row* rows, std::size_t n, Arena& arena) {
        rows_ = rows;
        slots_.Init(n, arena);
        for (std::size_t i = 0; i < n; ++i) {
            const KeyA& a = rows[i].*MemberA;
            const LookupB b(rows[i].*MemberB);
            const std::size_t h = HashOf(a, b);
            if (!slots_.Place(h, static_cast<std::uint16_t>(h), static_cast<std::uint32_t>(i), Same{rows, a, b}))
                throw TableFormatError("duplicate key pair (" + KeyText(a) + ", " + KeyText(b) + ")");
        }
    }
    const Row* Find(const KeyA& a, LookupB b) const {
        const std::size_t h = HashOf(a, b);
        const std::uint32_t at = slots_.Find(h, static_cast<std::uint16_t>(h), Same{rows_, a, b});
        return at ? rows_ + (at - 1) : nullptr;
    }

private:
    struct Same {
        const Row* rows;
        const KeyA& a;
        LookupB b;
        bool operator()(std::uint32_t i) const {
            return rows[i].*MemberA == a && LookupB(rows[i].*MemberB) == b;
        }
    };
    static std::size_t HashOf(const KeyA& a, LookupB b) { return KeyHash{}(a)*1000003u ^ KeyHash{}(b); }

    const Row* rows_ = nullptr;
    Detail::RowSlots<std::uint16_t> slots_;
};

}  // namespace cfg

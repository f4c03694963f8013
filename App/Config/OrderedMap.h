#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "App/Config/TableFormatError.h"
#include "Vell/Lang/OrderedMap.h"

namespace cfg {

// Hashing that lets string keys be found by string_view without a copy, and
// enum keys by their value.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    std::size_t operator()(const std::string& s) const noexcept { return std::hash<std::string_view>{}(s); }
    template <class K>
    requires std::is_integral_v<K> || std::is_enum_v<K> std::size_t operator()(K k) const noexcept {
        return std::hash<std::int64_t>{}(static_cast<std::int64_t>(k));
    }
};

std::string KeyText(const std::string& k);
std::string KeyText(std::int64_t k);
template <class K>
requires std::is_enum_v<K> std::string KeyText(K k) {
    return KeyText(static_cast<std::int64_t>(k));
}
inline std::string KeyText(std::int32_t k) {
    return KeyText(static_cast<std::int64_t>(k));
}

// A dictionary that enumerates in insertion order; adding a key twice fails
// the load.
template <class K, class V>
class OrderedMap {
public:
    using Lookup = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, K>;

    void Reserve(std::size_t n) { map_.Reserve(n); }
    void Add(K key, V value) {
        if (!map_.TryAdd(key, std::move(value))) throw TableFormatError("duplicate key " + KeyText(key));
    }
    const V* Find(Lookup key) const { return map_.Find(key); }
    // For the owner while it builds the map.
    V* FindMutable(Lookup key) { return map_.Find(key); }
    bool Contains(Lookup key) const { return map_.ContainsKey(key); }
    std::size_t size() const { return map_.Count(); }
    bool empty() const { return map_.Empty(); }
    auto begin() const { return map_.begin(); }
    auto end() const { return map_.end(); }

private:
    Vell::Lang::OrderedMap<K, V, KeyHash, std::equal_to<>> map_;
};

// Two-key lookups by (int, string) or (int, int); the string half is looked
// up as a view, so a caller can probe with a name it has not built.
template <class A, class B>
struct PairKey {
    A a;
    B b;
};

template <class A, class B, class V>
class TwoKeyMap {
public:
    using LookupB = std::conditional_t<std::is_same_v<B, std::string>, std::string_view, B>;

    void Reserve(std::size_t n) { map_.reserve(n); }
    void Add(const A& a, const B& b, V value) {
        if (!map_.try_emplace(Owned{a, b}, std::move(value)).second)
            throw TableFormatError("duplicate key pair (" + KeyText(a) + ", " + KeyText(b) + ")");
    }
    const V* Find(const A& a, LookupB b) const {
        auto it = map_.find(View{a, b});
        return it == map_.end() ? nullptr : &it->second;
    }
    std::size_t size() const { return map_.size(); }

private:
    using Owned = PairKey<A, B>;
    using View = PairKey<A, LookupB>;
    struct Hash {
        using is_transparent = void;
        template <class X, class Y>
        std::size_t operator()(const PairKey<X, Y>& k) const noexcept {
            return KeyHash{}(k.a) * 1000003u ^ KeyHash {}(k.b);
        }
    };
    struct Eq {
        using is_transparent = void;
        template <class X1, class Y1, class X2, class Y2>
        bool operator()(const PairKey<X1, Y1>& l, const PairKey<X2, Y2>& r) const noexcept {
            return l.a == r.a && LookupB(l.b) == LookupB(r.b);
        }
    };
    std::unordered_map<Owned, V, Hash, Eq> map_;
};

}  // namespace cfg

/*
 * Lets one set of add, remove and completeness checks work on sequences and on associative
 * containers. The Detail helpers pick the container operation at compile time from what the type
 * offers, and AddUnique and TryRemove combine them. Both return whether the collection changed.
 */
#pragma once
#include <algorithm>

#include "Oru/Core/Extensions/CollectionDetail.h"

namespace Oru::Core::Extensions::ICollectionExtension {

namespace Detail {

template <class C, class V>
bool Contains(const C& c, const V& value) {
    // The whole comparison must compile, not just find(). A std::string, whose find() returns a
    // position, therefore takes the linear search.
    if constexpr (requires { c.find(value) != c.end(); })
        return c.find(value) != c.end();
    else
        return std::find(c.begin(), c.end(), value) != c.end();
}

template <class C, class V>
void Add(C& c, V&& value) {
    if constexpr (requires { c.push_back(std::forward<V>(value)); })
        c.push_back(std::forward<V>(value));
    else
        c.insert(std::forward<V>(value));
}

// One occurrence, the first, as the collection's own remove does.
template <class C, class V>
void RemoveOne(C& c, const V& value) {
    if constexpr (requires { c.find(value) != c.end(); }) {
        // Needs the value to be present, since erasing end() is undefined; TryRemove checks that
        // first. Erasing by iterator removes a single entry even from a multiset, where erasing by
        // value would remove all equal ones.
        c.erase(c.find(value));
    } else {
        auto it = std::find(c.begin(), c.end(), value);
        if (it != c.end()) c.erase(it);
    }
}

}  // namespace Detail

template <class C, class V>
bool AddUnique(C& self, V&& value) {
    // The lookup must precede the forward below, which may move from the value.
    if (Detail::Contains(self, value)) return false;
    Detail::Add(self, std::forward<V>(value));
    return true;
}

template <class C, class V>
bool TryRemove(C& self, const V& value) {
    if (!Detail::Contains(self, value)) return false;
    Detail::RemoveOne(self, value);
    return true;
}

// A null collection, an empty one, or one holding an empty reference.
template <class C>
bool IsNullOrIncomplete(const C* self) {
    if (self == nullptr || self->size() <= 0) return true;
    for (const auto& element : *self)
        if (CollectionDetail::IsNullElement(element)) return true;
    return false;
}

}  // namespace Oru::Core::Extensions::ICollectionExtension

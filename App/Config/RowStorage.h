/*
 * Builds the parts of a row from a TableBuffer and, after the read, its resolved references and
 * translated texts. Each helper asks whether there is an arena: with one, the objects are made in
 * arena memory and the row holds a View of them, so the arena must outlive the row; without one,
 * the row owns them. The reads move the buffer forward, so they must run in the order the values
 * were written.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>

#include "App/Config/Arena.h"
#include "App/Config/OrderedMap.h"
#include "App/Config/TableBuffer.h"
#include "App/Config/TableRecord.h"
#include "App/Config/TableViews.h"

// What the generated readers build rows with: lists, maps and family values
// in the buffer's arena when it has one, else owned by the row.
namespace cfg {

template <class T, class ReadOne>
List<T> ReadList(TableBuffer& b, std::int32_t minBytes, ReadOne readOne) {
    const std::int32_t n = b.ReadCount(minBytes);
    List<T> list;
    if (n == 0) return list;
    if (Arena* arena = b.GetArena()) {
        // Raw storage holds no objects yet, so each item is constructed in place rather than
        // assigned.
        T* items = arena->Raw<T>(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i) ::new (items + i) T(readOne());
        return List<T>::View(items, static_cast<std::size_t>(n));
    }
    list.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) list.emplace_back(readOne());
    return list;
}

template <class K, class V, class ReadKey, class ReadValue>
OrderedMap<K, V> ReadMap(TableBuffer& b, std::int32_t minBytes, ReadKey readKey, ReadValue readValue) {
    const std::int32_t n = b.ReadCount(minBytes);
    OrderedMap<K, V> map;
    map.Reserve(static_cast<std::size_t>(n), b.GetArena());
    for (std::int32_t i = 0; i < n; ++i) {
        // Read in two statements because the key's bytes come first; as two arguments of one call,
        // their order would be unspecified.
        K key = readKey();
        V value = readValue();
        map.Add(std::move(key), std::move(value));
    }
    return map;
}

template <class Family, class Sub>
FamilyPtr<Family> MakeFamily(TableBuffer& b) {
    if (Arena* arena = b.GetArena()) return FamilyPtr<Family>::View(arena->New<Sub>(b));
    return FamilyPtr<Family>(std::make_unique<Sub>(b));
}

template <class R>
Optional<R> ReadOptional(TableBuffer& b) {
    if (Arena* arena = b.GetArena()) return Optional<R>::View(arena->New<R>(b));
    return Optional<R>(R(b));
}

// A table's rows, each made in place by the record's factory. A count no
// block of this size can hold fails instead of reserving for it.
template <class R, class Read>
std::size_t ReadRows(TableBuffer& b, std::int32_t n, std::int32_t minBytes, Arena& arena, R*& rows,
                     Read read) {
    rows = nullptr;
    if (n <= 0) return 0;
    // minBytes is the least a row can take and must be above zero. With n = 100, 60 bytes left and
    // minBytes 4, room is 15, so a bad count costs 15 rows of memory and not 100.
    const std::size_t room = static_cast<std::size_t>(std::min(n, b.Remaining() / minBytes));
    rows = arena.Raw<R>(room);
    for (std::size_t i = 0; i < room; ++i) ::new (rows + i) R(read(b));
    if (room < static_cast<std::size_t>(n)) {
        const R beyond(read(b));  // fails where the block runs out
        throw TableFormatError("more rows than the block holds");
    }
    return room;
}

// Keeps the order and length of keys, so refs[i] belongs to keys[i]. Whatever find returns is
// stored, with no check for a key that was not found. An empty list takes the owned path and
// leaves the arena untouched.
template <class P, class K, class Find>
List<P> ResolveList(const List<K>& keys, Arena* arena, Find find) {
    if (arena == nullptr || keys.empty()) {
        List<P> out;
        out.reserve(keys.size());
        for (const K& k : keys) out.push_back(find(k));
        return out;
    }
    P* refs = arena->Raw<P>(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) ::new (refs + i) P(find(keys[i]));
    return List<P>::View(refs, keys.size());
}

// The translation is a local string, gone on return, so the Text handed back must not point into
// it.
inline Text Translated(const Translator& translator, const Text& key, const Text& text, Arena* arena) {
    const std::string out = translator(key.str(), text.str());
    if (arena == nullptr) return Text(out);
    return CopyText(*arena, out);
}

}  // namespace cfg

#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "App/Config/TableRecord.h"

namespace App::Runtime::Battle {

// A design-data record of kind `T`, or none. Every record names its kind by
// type id, so one compare replaces a walk of the hierarchy.
template <class T>
const T* RecordAs(const cfg::TableRecord* r) {
    return r != nullptr && r->GetTypeId() == T::kTypeId ? static_cast<const T*>(r) : nullptr;
}

template <class T>
bool RecordIs(const cfg::TableRecord* r) {
    return RecordAs<T>(r) != nullptr;
}

// One kind's handler in a kind table: the type id it answers, the kind's own
// code (for coverage and logs) and the function.
template <class Handler>
struct KindEntry {
    std::int32_t typeId;
    int code;
    Handler handler;
};

template <auto Fn>
struct KindThunk;

// Turns a handler of one record kind into the family-wide signature the
// table stores; the table has checked the kind before the cast.
template <class R, class Ctx, class Record, R (*Fn)(Ctx&, const Record&)>
struct KindThunk<Fn> {
    using Handler = R (*)(Ctx&, const cfg::TableRecord&);
    static constexpr std::int32_t kTypeId = Record::kTypeId;
    static R Call(Ctx& ctx, const cfg::TableRecord& r) { return Fn(ctx, static_cast<const Record&>(r)); }
};

// The same for a handler that is a member of its context.
template <class R, class Ctx, class Record, R (Ctx::*Fn)(const Record&)>
struct KindThunk<Fn> {
    using Handler = R (*)(Ctx&, const cfg::TableRecord&);
    static constexpr std::int32_t kTypeId = Record::kTypeId;
    static R Call(Ctx& ctx, const cfg::TableRecord& r) { return (ctx.*Fn)(static_cast<const Record&>(r)); }
};

// The entry of `Fn`, keyed by the kind of the record it takes.
template <auto Fn>
constexpr auto Kind(int code) {
    using T = KindThunk<Fn>;
    return KindEntry<typename T::Handler>{T::kTypeId, code, &T::Call};
}

// The handlers of one record family, looked up by kind.
template <class Handler, std::size_t N>
class KindTable {
public:
    consteval explicit KindTable(std::array<KindEntry<Handler>, N> entries) : entries_(entries) {
        std::sort(entries_.begin(), entries_.end(),
                  [](const auto& a, const auto& b) { return a.typeId < b.typeId; });
        for (std::size_t i = 1; i < N; ++i) {
            // Not a constant expression: two handlers for one kind fail the build.
            if (entries_[i - 1].typeId == entries_[i].typeId) throw "one handler per kind";
        }
    }

    const KindEntry<Handler>* Find(const cfg::TableRecord* r) const {
        if (r == nullptr) return nullptr;
        const std::int32_t id = r->GetTypeId();
        const auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                         [](const auto& e, std::int32_t v) { return e.typeId < v; });
        return it != entries_.end() && it->typeId == id ? &*it : nullptr;
    }

private:
    std::array<KindEntry<Handler>, N> entries_;
};

template <class Handler, std::size_t N>
KindTable(std::array<KindEntry<Handler>, N>) -> KindTable<Handler, N>;

}  // namespace App::Runtime::Battle

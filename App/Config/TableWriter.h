#pragma once
#include <span>
#include <vector>

#include "App/Config/BlockWriter.h"
#include "App/Config/Gen/Writers.h"

namespace cfg {

// A table block from records: the count, then each record's fields.
template <class R>
Bytes WriteTable(std::span<const R> rows) {
    BlockWriter w;
    w.WriteSize(static_cast<std::int32_t>(rows.size()));
    for (const R& r : rows) Write(w, r);
    return w.Take();
}
template <class R>
Bytes WriteTable(const std::vector<R>& rows) {
    return WriteTable(std::span<const R>(rows));
}
template <class R>
Bytes WriteRecord(const R& r) {
    BlockWriter w;
    Write(w, r);
    return w.Take();
}

}  // namespace cfg

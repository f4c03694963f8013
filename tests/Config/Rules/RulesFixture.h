#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/TableBuffer.h"
#include "App/Config/TableWriter.h"
#include "App/Config/Tables.h"
#include "tests/Config/TableLoaders.h"

namespace RulesTest {

// A table built from rows through the generated writer and reader, as loading
// would build it.
template <class T, class R>
std::unique_ptr<T> TableOf(const std::vector<R>& rows) {
    const cfg::Bytes bytes = cfg::WriteTable(rows);
    cfg::TableBuffer b(bytes);
    return std::make_unique<T>(b);
}

inline cfg::item::Simple Cost(std::int32_t id, std::int64_t num) {
    cfg::item::Simple s;
    s.Id = id;
    s.Num = num;
    return s;
}

using ConfigTest::LoaderOf;

}  // namespace RulesTest

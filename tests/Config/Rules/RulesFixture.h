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

// A registry loader of the given blocks; every other table empty, the
// one-row tables as given or at their defaults.
inline cfg::Tables::Loader LoaderOf(std::map<std::string, cfg::Bytes> blocks) {
    std::vector<cfg::VerticalDefine> vertical(1);
    std::vector<cfg::Combat::FFVerticalDefine> battle(1);
    blocks.try_emplace("vertical", cfg::WriteTable(vertical));
    blocks.try_emplace("combat_ffvertical", cfg::WriteTable(battle));
    return [blocks = std::move(blocks)](const std::string& name) {
        const auto it = blocks.find(name);
        return cfg::TableBuffer(it == blocks.end() ? cfg::Bytes{0x00} : it->second);
    };
}

}  // namespace RulesTest

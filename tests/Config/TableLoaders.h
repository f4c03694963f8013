#pragma once
#include <map>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/TableBuffer.h"
#include "App/Config/TableWriter.h"
#include "App/Config/Tables.h"

namespace ConfigTest {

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

}  // namespace ConfigTest

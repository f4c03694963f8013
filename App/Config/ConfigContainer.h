#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "App/Config/OrderedMap.h"
#include "App/Config/TableBuffer.h"

namespace cfg {

// One named block, a view into the container's bytes (kept alive by owner).
struct Block {
    SharedBytes owner;
    std::size_t offset = 0;
    std::size_t length = 0;

    TableBuffer Buffer() const { return TableBuffer(owner, offset, length); }
};

using BlockMap = std::unordered_map<std::string, Block, KeyHash, std::equal_to<>>;

// Splits a config container into its blocks. A block that runs past the end
// of the container fails here: a cut block would otherwise pass as data.
BlockMap ParseContainer(SharedBytes bytes);

}  // namespace cfg

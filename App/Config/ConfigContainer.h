#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The blocks by name, in one sorted array whose names view the container.
class BlockMap {
public:
    using value_type = std::pair<std::string_view, Block>;
    using const_iterator = std::vector<value_type>::const_iterator;

    const_iterator find(std::string_view name) const;
    const_iterator begin() const { return blocks_.begin(); }
    const_iterator end() const { return blocks_.end(); }
    bool contains(std::string_view name) const { return find(name) != end(); }
    // Fails with std::out_of_range when the name is absent.
    const Block& at(std::string_view name) const;
    std::size_t size() const { return blocks_.size(); }
    bool empty() const { return blocks_.empty(); }

private:
    friend BlockMap ParseContainer(SharedBytes bytes);
    std::vector<value_type> blocks_;
};

// Splits a config container into its blocks. A block that runs past the end
// of the container keeps the bytes that remain (its tables fail when they read
// past them); bytes after the last block are never read.
BlockMap ParseContainer(SharedBytes bytes);

}  // namespace cfg

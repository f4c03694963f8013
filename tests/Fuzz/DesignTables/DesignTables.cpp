// One table's block read by that table's reader. The input's first two bytes
// pick the table (little-endian, modulo the number of tables) and how its rows
// are kept: the bits above the table index choose no arena, an arena of its
// own, or one drawing on a source as the registry's do. The rest is the block.
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "App/Config/ArenaSource.h"
#include "App/Config/ConfigContainer.h"
#include "App/Config/Tables.h"
#include "tests/Fuzz/FuzzTarget.h"

namespace Oru::Fuzz {

void SetUp() {}

void MakeSeeds(const SeedSink& sink) {
    const std::string bytes = ShippedDesignData();
    const cfg::BlockMap blocks =
        cfg::ParseContainer(std::make_shared<const cfg::Bytes>(bytes.begin(), bytes.end()));
    const auto& infos = cfg::Tables::Infos();
    for (std::size_t i = 0; i < infos.size(); ++i) {
        const auto it = blocks.find(infos[i].blockName);
        if (it == blocks.end()) continue;
        // The registry's form: an arena on a source.
        const std::uint16_t pick = static_cast<std::uint16_t>(i | 2u << 14);
        std::string seed{static_cast<char>(pick & 0xFF), static_cast<char>(pick >> 8)};
        seed.append(reinterpret_cast<const char*>(it->second.owner->data() + it->second.offset),
                    it->second.length);
        sink(infos[i].blockName, seed);
    }
}

}  // namespace Oru::Fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const auto& infos = cfg::Tables::Infos();
    const unsigned pick = data[0] | unsigned{data[1]} << 8;
    const cfg::TableInfo& table = infos[(pick & 0x3FFF) % infos.size()];
    cfg::TableBuffer buffer(cfg::Bytes(data + 2, data + size));
    cfg::ArenaSource source(std::size_t{64} << 10);
    std::unique_ptr<cfg::Arena> arena;
    switch (pick >> 14) {
        case 1:
            arena = std::make_unique<cfg::Arena>();
            break;
        case 2:
        case 3:
            arena = std::make_unique<cfg::Arena>(source);
            break;
        default:
            break;
    }
    buffer.SetArena(arena.get());
    try {
        table.probe(buffer);
    } catch (const cfg::TableFormatError&) {
    }
    return 0;
}

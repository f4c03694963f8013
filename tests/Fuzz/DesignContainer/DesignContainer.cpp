// The design-data container as a content update delivers it: split into its
// blocks, then every table loaded from them as start-up does. Damaged bytes
// may only end in TableFormatError.
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "App/Config/BlockWriter.h"
#include "App/Config/ConfigContainer.h"
#include "App/Config/Tables.h"
#include "tests/Fuzz/FuzzTarget.h"

namespace Oru::Fuzz {

void SetUp() {}

void MakeSeeds(const SeedSink& sink) {
    const std::string bytes = ShippedDesignData();
    sink("shipped", bytes);
    // The same container with every block but the first few empty: the
    // tables' readers of an empty block.
    const cfg::BlockMap blocks =
        cfg::ParseContainer(std::make_shared<const cfg::Bytes>(bytes.begin(), bytes.end()));
    cfg::ContainerWriter few;
    std::size_t k = 0;
    for (const auto& [name, block] : blocks) {
        const auto* at = block.owner->data() + block.offset;
        few.Add(std::string(name), k++ < 8 ? cfg::Bytes(at, at + block.length) : cfg::Bytes());
    }
    const cfg::Bytes made = few.Build();
    sink("empty-blocks", std::string_view(reinterpret_cast<const char*>(made.data()), made.size()));
}

}  // namespace Oru::Fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const cfg::BlockMap blocks =
            cfg::ParseContainer(std::make_shared<const cfg::Bytes>(data, data + size));
        cfg::Tables tables;
        tables.Load([&blocks](const std::string& name) {
            const auto it = blocks.find(name);
            if (it == blocks.end())
                throw cfg::TableFormatError(name, "no block of that name in the container");
            return it->second.Buffer();
        });
    } catch (const cfg::TableFormatError&) {
    }
    return 0;
}

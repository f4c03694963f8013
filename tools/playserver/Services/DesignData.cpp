/*
 * Reads the whole design file into memory, parses it into named blocks and loads the tables from
 * them; a failure on the way is logged and gives null, not half-filled tables.
 */
#include "tools/playserver/Services/DesignData.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "App/Config/ConfigContainer.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

std::shared_ptr<const cfg::Tables> LoadDesignData(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log("no design data at " + file + ": the game services refuse");
        return nullptr;
    }
    auto bytes =
        std::make_shared<cfg::Bytes>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    try {
        const cfg::BlockMap blocks = cfg::ParseContainer(bytes);
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load([&](const std::string& name) {
            const auto it = blocks.find(name);
            // The throw ends in the catch below, so one block that is asked for and not found
            // rejects the whole file.
            if (it == blocks.end()) throw std::runtime_error("no block " + name);
            return it->second.Buffer();
        });
        return tables;
    } catch (const std::exception& e) {
        Log("design data at " + file + " cannot be read: " + e.what());
        return nullptr;
    }
}

}  // namespace PlayServer::Services

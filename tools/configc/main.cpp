// Compiles the readable design-data sources (one JSON file per table) into
// the config container, then loads the result to prove it is complete.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "App/Config/BlockWriter.h"
#include "App/Config/ConfigContainer.h"
#include "App/Config/Tables.h"
#include "tools/configc/JsonEncoder.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: configc <sources dir> <output file>\n";
        // 2 marks wrong arguments; a failure while compiling returns 1.
        return 2;
    }
    const fs::path sources = argv[1];
    const fs::path output = argv[2];
    try {
        configc::JsonEncoder encoder;
        cfg::ContainerWriter container;
        std::set<std::string> used;
        for (const cfg::TableInfo& t : cfg::Tables::Infos()) {
            const fs::path file = sources / (std::string(t.blockName) + ".json");
            std::ifstream in(file);
            if (!in) throw std::runtime_error(file.string() + ": missing (every table needs its source)");
            nlohmann::json rows;
            try {
                rows = nlohmann::json::parse(in);
            } catch (const nlohmann::json::exception& e) {
                throw std::runtime_error(file.string() + ": " + e.what());
            }
            container.Add(t.blockName, encoder.EncodeTable(t.record, rows, file.filename().string()));
            used.insert(file.filename().string());
        }
        // A JSON file that no table claimed is an error, so a misnamed source or one left from a
        // removed table cannot go unnoticed; other extensions are ignored.
        for (const auto& entry : fs::directory_iterator(sources))
            if (entry.path().extension() == ".json" && !used.contains(entry.path().filename().string()))
                throw std::runtime_error(entry.path().string() + ": no table reads this file");

        auto bytes = std::make_shared<const cfg::Bytes>(container.Build());
        const cfg::BlockMap blocks = cfg::ParseContainer(bytes);
        cfg::Tables tables;
        // at() throws for a block the container lacks, and the load runs before any writing, so
        // data that fails here leaves an existing output file as it was.
        tables.Load([&](const std::string& name) { return blocks.at(name).Buffer(); });

        fs::create_directories(output.parent_path());
        // Written beside the target and renamed over it at the end, so that a failed write never
        // leaves half a container under the final name.
        const fs::path temp = output.string() + ".tmp";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes->data()),
                      static_cast<std::streamsize>(bytes->size()));
            // Flushing brings a failed write, such as a full disk, to light before the check; the
            // block then closes the stream ahead of the rename.
            out.flush();
            if (!out) throw std::runtime_error(temp.string() + ": cannot write");
        }
        fs::rename(temp, output);
    } catch (const std::exception& e) {
        std::cerr << "configc: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

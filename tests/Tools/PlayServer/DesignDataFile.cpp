/*
 * Rebuilds the shipped container block by block, lets the caller's edit write over that copy, and
 * saves the outcome in the temp directory, so the shipped file is only read.
 */
#include "tests/Tools/PlayServer/DesignDataFile.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace PlayServer::Test {

std::string WriteDesignData(
    const std::string& name,
    const std::function<void(cfg::ContainerWriter& out, const cfg::BlockMap& shipped)>& edit) {
    std::ifstream in(ORU_PLAYSERVER_DESIGN_DATA, std::ios::binary);
    auto bytes =
        std::make_shared<cfg::Bytes>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const cfg::BlockMap blocks = cfg::ParseContainer(bytes);
    cfg::ContainerWriter out;
    for (const auto& [block, at] : blocks)
        out.Add(std::string(block),
                cfg::Bytes(bytes->begin() + static_cast<std::ptrdiff_t>(at.offset),
                           bytes->begin() + static_cast<std::ptrdiff_t>(at.offset + at.length)));
    // Runs after the copy, so a block it sets replaces the shipped one.
    edit(out, blocks);

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".bytes");
    const cfg::Bytes built = out.Build();
    // The stream is a temporary: it closes at the end of this statement, before the path is
    // returned.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(built.data()), static_cast<std::streamsize>(built.size()));
    return file.string();
}

}  // namespace PlayServer::Test

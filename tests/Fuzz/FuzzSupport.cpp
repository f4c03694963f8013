/*
 * Finds the checkout and the design data for the fuzz targets, and gives a libFuzzer run its
 * start-up hook, which sets the target up and can write its seeds to a folder.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/Fuzz/FuzzTarget.h"

namespace Oru::Fuzz {

std::string RepoPath(std::string_view relative) {
    const char* root = std::getenv("ORU_ROOT");
    // An empty ORU_ROOT counts as unset.
    std::string path = root != nullptr && *root != '\0' ? root : ORU_FUZZ_ROOT;
    path += '/';
    path += relative;
    return path;
}

std::string ShippedDesignData() {
    std::ifstream in(ORU_FUZZ_DESIGN_DATA, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that cannot be opened also reads as empty, so this catches both.
    if (bytes.empty()) throw std::runtime_error("no design data at " ORU_FUZZ_DESIGN_DATA);
    return bytes;
}

}  // namespace Oru::Fuzz

// With ORU_FUZZ_SEEDS_TO set, the seeds are written there first: a run that
// names that folder among its corpora starts from them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Must precede MakeSeeds: some targets build their seeds from what SetUp started.
    Oru::Fuzz::SetUp();
    if (const char* to = std::getenv("ORU_FUZZ_SEEDS_TO"); to != nullptr && *to != '\0') {
        std::filesystem::create_directories(to);
        Oru::Fuzz::MakeSeeds([to](const std::string& name, std::string_view bytes) {
            std::ofstream(std::filesystem::path(to) / name, std::ios::binary)
                .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        });
    }
    return 0;
}

#include <cstdlib>

#include "tests/Fuzz/FuzzTarget.h"

namespace Oru::Fuzz {

std::string RepoPath(std::string_view relative) {
    const char* root = std::getenv("ORU_ROOT");
    std::string path = root != nullptr && *root != '\0' ? root : ORU_FUZZ_ROOT;
    path += '/';
    path += relative;
    return path;
}

}  // namespace Oru::Fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Oru::Fuzz::SetUp();
    return 0;
}

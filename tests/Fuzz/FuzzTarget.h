#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Every fuzz target defines the libFuzzer entry point and the inputs its
// corpus starts from. The same file builds into a libFuzzer binary (the fuzz
// build) and into a replay driver that the test command runs over the kept
// corpus, the kept crash inputs and these seeds, without fuzzing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace Oru::Fuzz {

// Takes one seed: a file name and its bytes.
using SeedSink = std::function<void(const std::string& name, std::string_view bytes)>;
void MakeSeeds(const SeedSink& sink);

// Once per process, before the first input; the target's own set-up.
void SetUp();

// Where the checkout is: ORU_ROOT, else the folder the tests run from.
std::string RepoPath(std::string_view relative);

// The design data this build compiled from assets/config; throws when it is missing.
std::string ShippedDesignData();

}  // namespace Oru::Fuzz

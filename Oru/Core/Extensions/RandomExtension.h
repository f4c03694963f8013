#pragma once
#include <vector>

namespace Oru::Core::Extensions::RandomExtension {

// A permutation of 0..length-1 that swaps only the first half of the
// positions with draws from the engine's shared generator.
std::vector<int> ShuffledArray(int length);

}  // namespace Oru::Core::Extensions::RandomExtension

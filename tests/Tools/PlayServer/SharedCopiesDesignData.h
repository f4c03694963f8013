#pragma once
#include <cstdint>
#include <string>

namespace PlayServer::Test {

// The shipped design data with a twin of the fox pet and one of cheat book 30001,
// each row naming the same item as its original: two pets and two books whose
// copies are one bag count. Written once per test process; the path of the file.
const std::string& SharedCopiesDesignData();

namespace SharedCopies {
inline constexpr std::int32_t kFox = 3001, kTwinPet = 3901;
inline constexpr std::int32_t kBook = 30001, kTwinBook = 901;
}  // namespace SharedCopies

}  // namespace PlayServer::Test

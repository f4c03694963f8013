#pragma once
#include <cstdint>
#include <string>

namespace PlayServer::Test {

// The shipped design data with a profile to wear: portraits 1 and 2, frames 1
// to 3, titles 1 to 3 (each the item of its id; title 2 gained by passing
// chapter 2, title 3's way in words the server cannot read), portrait 1 and frame 1 the
// defaults, names of at most 12, one rename a day at 100 diamonds after the
// free first; and a tower of levels 10, 20 and 30. Written once per test
// process; the path of the file.
const std::string& ProfileDesignData();

namespace ProfileData {
inline constexpr std::int32_t kDiamond = 2, kRenameCost = 100, kNameLength = 12;
inline constexpr std::int32_t kDefaultPortrait = 1, kDefaultFrame = 1;
}  // namespace ProfileData

}  // namespace PlayServer::Test

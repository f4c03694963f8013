#pragma once
#include <cstdint>
#include <string>

namespace App::Runtime::Common {

// A real-money price in yuan from its cents, exact and without trailing zeros: 648 is "6.48", 650 is "6.5",
// 600 is "6", 99 is "0.99". Every price a screen shows goes through it, so no two screens disagree.
std::string YuanFromCents(std::int64_t cents);

}  // namespace App::Runtime::Common

#pragma once
#include <cstdint>

namespace App::Runtime::Growth {

// The latest time a reply may carry (the end of year 9999); later ones, and
// negative ones, are brought in with a log so the local calendar stays valid.
inline constexpr std::int64_t kMaxVeinUnixTime = 253'402'300'799;

double ClampUnixTime(std::int64_t seconds, const char* what);

}  // namespace App::Runtime::Growth

#pragma once
#include <cstdint>

namespace App::Runtime::Growth {

// The times a calendar date can hold (year 1 to the end of year 9999): a
// reply's time outside them is brought in with a log; any other, negative
// ones too, is kept as sent.
inline constexpr std::int64_t kMinVeinUnixTime = -62'135'596'800;
inline constexpr std::int64_t kMaxVeinUnixTime = 253'402'300'799;

double ClampUnixTime(std::int64_t seconds, const char* what);

}  // namespace App::Runtime::Growth

/*
 * Turns a 64-bit Unix time into a double, moving one outside the header's two limits to the nearer
 * limit and logging a warning with the original value.
 */
#include "App/Runtime/Growth/Veins/VeinTimes.h"

#include <fmt/format.h>

#include "Vell/Core/Log.h"

namespace App::Runtime::Growth {

double ClampUnixTime(std::int64_t seconds, const char* what) {
    if (seconds >= kMinVeinUnixTime && seconds <= kMaxVeinUnixTime) return static_cast<double>(seconds);
    Vell::Log::Warning(fmt::format("veins: {} arrived as {}; brought into range", what, seconds));
    return static_cast<double>(seconds < kMinVeinUnixTime ? kMinVeinUnixTime : kMaxVeinUnixTime);
}

}  // namespace App::Runtime::Growth

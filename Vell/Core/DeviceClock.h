#pragma once
#include <chrono>
#include <cstdint>
#include <optional>

namespace Vell {

// The device's UTC wall clock. Tests pin it and move it by hand; ResetForTest
// returns it to the real clock.
class DeviceClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint UtcNow();
    // Milliseconds since 1970-01-01T00:00:00Z.
    static std::int64_t UnixMilliseconds();
    static double UnixSeconds();

    static void Pin(TimePoint at);
    static void PinUnixMilliseconds(std::int64_t ms);
    // Moves a pinned clock; pins the real time first when it is not pinned.
    static void Advance(std::chrono::milliseconds by);
    static void Unpin();
    static bool IsPinned();
};

}  // namespace Vell

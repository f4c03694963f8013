/*
 * Serves UTC time from one optional pinned value and falls back to the system clock while that is
 * empty. Both Unix readings go through UtcNow, so a pin affects them too.
 */
#include "Vell/Core/DeviceClock.h"

#include "Vell/Core/Engine.h"

namespace Vell {
namespace {

struct ClockState {
    std::optional<DeviceClock::TimePoint> pinned;
    ClockState() {
        // Capturing this is valid because the sole instance is the static in S, built on first
        // use.
        Engine::AddResetHook([this] { pinned.reset(); });
    }
};

ClockState& S() {
    static ClockState s;
    return s;
}

}  // namespace

DeviceClock::TimePoint DeviceClock::UtcNow() {
    const ClockState& s = S();
    return s.pinned ? *s.pinned : std::chrono::system_clock::now();
}

std::int64_t DeviceClock::UnixMilliseconds() {
    // The cast truncates toward zero: 1.9 ms after the epoch reads as 1.
    return std::chrono::duration_cast<std::chrono::milliseconds>(UtcNow().time_since_epoch()).count();
}

double DeviceClock::UnixSeconds() {
    return std::chrono::duration<double>(UtcNow().time_since_epoch()).count();
}

void DeviceClock::Pin(TimePoint at) {
    S().pinned = at;
}
void DeviceClock::PinUnixMilliseconds(std::int64_t ms) {
    Pin(TimePoint(std::chrono::milliseconds(ms)));
}

void DeviceClock::Advance(std::chrono::milliseconds by) {
    ClockState& s = S();
    if (!s.pinned) s.pinned = std::chrono::system_clock::now();
    *s.pinned += by;
}

void DeviceClock::Unpin() {
    S().pinned.reset();
}
bool DeviceClock::IsPinned() {
    return S().pinned.has_value();
}

}  // namespace Vell

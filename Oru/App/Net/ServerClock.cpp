#include "Oru/App/Net/ServerClock.h"

#include "Vell/Core/DeviceClock.h"
#include "Vell/Core/Engine.h"

namespace Oru::App {
namespace {
std::int64_t& OffsetMs() {
    static std::int64_t offset = [] {
        Vell::Engine::AddResetHook([] { OffsetMs() = 0; });
        return std::int64_t{0};
    }();
    return offset;
}
}  // namespace

void ServerClock::SetServerTime(std::int64_t unixSeconds) {
    OffsetMs() = unixSeconds * 1000 - Vell::DeviceClock::UnixMilliseconds();
}

std::int64_t ServerClock::CurrentUnixTime() {
    return (Vell::DeviceClock::UnixMilliseconds() + OffsetMs()) / 1000;
}

}  // namespace Oru::App

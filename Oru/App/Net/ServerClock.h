#pragma once
#include <cstdint>

namespace Oru::App {

// The server clock as the transport moves it. A stand-in until the
// framework's clock utility is in: then these two calls forward to it.
class ServerClock {
public:
    // Unix seconds as the server last reported them; the clock then runs on
    // with the device clock.
    static void SetServerTime(std::int64_t unixSeconds);
    // The server-corrected time in Unix seconds; the device clock before any reply.
    static std::int64_t CurrentUnixTime();
};

}  // namespace Oru::App

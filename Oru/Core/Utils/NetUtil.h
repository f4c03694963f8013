#pragma once
#include <string>

namespace Oru::Core::Utils {

// The device's own addresses. There is deliberately no hardware-address or
// public-address lookup: one reads a device identifier, the other sends the
// player's traffic to a third party, and nothing needs either.
class NetUtil {
public:
    // The first address of that family for the device's host name, in the
    // resolver's order; InvalidOperationError when there is none.
    static std::string GetLocalIPv4();
    static std::string GetLocalIPv6();
};

}  // namespace Oru::Core::Utils

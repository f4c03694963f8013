#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Vell {

// Addresses of the device's own host name, in the resolver's order.
class Host {
public:
    // The first IPv4 (or IPv6) address in standard text form; nullopt when the
    // name has none or cannot be resolved. Never throws.
    static std::optional<std::string> FirstIPv4Address() noexcept;
    static std::optional<std::string> FirstIPv6Address() noexcept;
    // For reports that must go on regardless: "127.0.0.1" when there is none.
    static std::string FirstIPv4AddressOrLoopback() noexcept;

    // Tests pin the resolver's answer; nullopt returns to the real resolver.
    // Cleared by Engine::ResetForTest.
    static void SetAddressesForTest(std::optional<std::vector<std::string>> addresses);
};

}  // namespace Vell

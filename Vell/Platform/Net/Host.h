#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vell {

struct NetworkInterface {
    std::string name;
    std::vector<std::uint8_t> hardwareAddress;
    bool up = false;  // operational: up and running
};

// Addresses of the device's own host name, in the resolver's order, and its
// network interfaces.
class Host {
public:
    enum class Family { IPv4, IPv6 };
    // The first address of that family in standard text form; nullopt when
    // the name has none. A name that cannot be resolved raises the resolver's
    // failure.
    static std::optional<std::string> FirstAddressOf(Family family);

    // The first IPv4 (or IPv6) address in standard text form; nullopt when the
    // name has none or cannot be resolved. Never throws.
    static std::optional<std::string> FirstIPv4Address() noexcept;
    static std::optional<std::string> FirstIPv6Address() noexcept;
    // For reports that must go on regardless: "127.0.0.1" when there is none.
    static std::string FirstIPv4AddressOrLoopback() noexcept;

    // Tests pin the resolver's answer; nullopt returns to the real resolver.
    // Cleared by Engine::ResetForTest.
    static void SetAddressesForTest(std::optional<std::vector<std::string>> addresses);

    // The interfaces with a hardware address, in the order the platform lists
    // them; empty when they cannot be listed. Never throws.
    static std::vector<NetworkInterface> Interfaces() noexcept;
    // Tests pin the list; nullopt returns to the platform's. Cleared by
    // Engine::ResetForTest.
    static void SetInterfacesForTest(std::optional<std::vector<NetworkInterface>> interfaces);
};

}  // namespace Vell

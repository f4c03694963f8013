#pragma once
#include <optional>

namespace Vell {

enum class NetworkReachability { None, CarrierData, LocalNetwork };

class Network {
public:
    // On the desktop: LocalNetwork while an interface other than loopback is
    // up with an address, else None. Tests set it; ResetForTest clears that.
    static NetworkReachability Reachability();
    static void SetReachabilityForTest(std::optional<NetworkReachability> value);
};

}  // namespace Vell

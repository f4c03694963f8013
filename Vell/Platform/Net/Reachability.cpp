#include "Vell/Platform/Net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Time.h"

namespace Vell {
namespace {

std::optional<NetworkReachability>& Pinned() {
    static std::optional<NetworkReachability> pinned;
    static const bool hooked = (Engine::AddResetHook([] { pinned.reset(); }), true);
    (void)hooked;
    return pinned;
}

NetworkReachability Probe() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::None;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP)) continue;
        up = i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    return up ? NetworkReachability::LocalNetwork : NetworkReachability::None;
}

}  // namespace

NetworkReachability Network::Reachability() {
    if (const auto& pinned = Pinned()) return *pinned;
    // Callers poll every frame; asking the system (which allocates) once a
    // second of real time is enough.
    static NetworkReachability cached = NetworkReachability::None;
    static double checkedAt = -1.0;
    const double now = Time::realtimeSinceStartup;
    if (checkedAt < 0.0 || now < checkedAt || now - checkedAt >= 1.0) {
        cached = Probe();
        checkedAt = now;
    }
    return cached;
}

void Network::SetReachabilityForTest(std::optional<NetworkReachability> value) {
    Pinned() = value;
}

}  // namespace Vell

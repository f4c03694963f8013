#include "Vell/Platform/Net/Host.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Exception.h"

namespace Vell {
namespace {

// What a test pinned in place of the platform's answer.
template <class T>
std::optional<T>& Pinned() {
    static std::optional<T> pinned;
    static const bool hooked = (Engine::AddResetHook([] { pinned.reset(); }), true);
    (void)hooked;
    return pinned;
}

std::optional<std::string> FirstOf(int family) {
    {
        if (const auto& pinned = Pinned<std::vector<std::string>>()) {
            for (const std::string& text : *pinned) {
                unsigned char buffer[sizeof(in6_addr)];
                if (inet_pton(family, text.c_str(), buffer) == 1) return text;
            }
            return std::nullopt;
        }
        char name[HOST_NAME_MAX + 1] = {};
        if (gethostname(name, sizeof name - 1) != 0)
            throw Exception(std::string("Could not read the host name: ") + std::strerror(errno));
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* list = nullptr;
        if (const int failed = getaddrinfo(name, nullptr, &hints, &list); failed != 0)
            throw Exception("Could not resolve the host name '" + std::string(name) +
                            "': " + gai_strerror(failed));
        std::optional<std::string> found;
        for (addrinfo* a = list; a && !found; a = a->ai_next) {
            if (a->ai_family != family) continue;
            char text[INET6_ADDRSTRLEN] = {};
            const void* address =
                family == AF_INET
                    ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr)
                    : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr);
            if (inet_ntop(family, address, text, sizeof text)) found = text;
        }
        freeaddrinfo(list);
        return found;
    }
}

std::optional<std::string> FirstOrNothing(int family) noexcept {
    try {
        return FirstOf(family);
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> Host::FirstAddressOf(Family family) {
    return FirstOf(family == Family::IPv4 ? AF_INET : AF_INET6);
}

std::optional<std::string> Host::FirstIPv4Address() noexcept {
    return FirstOrNothing(AF_INET);
}
std::optional<std::string> Host::FirstIPv6Address() noexcept {
    return FirstOrNothing(AF_INET6);
}

std::string Host::FirstIPv4AddressOrLoopback() noexcept {
    try {
        return FirstIPv4Address().value_or("127.0.0.1");
    } catch (...) {
        return "127.0.0.1";
    }
}

std::vector<NetworkInterface> Host::Interfaces() noexcept {
    try {
        if (const auto& pinned = Pinned<std::vector<NetworkInterface>>()) return *pinned;
        ifaddrs* list = nullptr;
        if (getifaddrs(&list) != 0) return {};
        const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> owner(list, &freeifaddrs);
        std::vector<NetworkInterface> found;
        // Each interface has one packet-family entry, which carries its hardware address.
        for (const ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
            if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_PACKET) continue;
            const auto* link = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
            const std::size_t length = std::min<std::size_t>(link->sll_halen, sizeof link->sll_addr);
            NetworkInterface i;
            i.name = a->ifa_name != nullptr ? a->ifa_name : "";
            i.hardwareAddress.assign(link->sll_addr, link->sll_addr + length);
            i.up = (a->ifa_flags & IFF_UP) != 0 && (a->ifa_flags & IFF_RUNNING) != 0;
            found.push_back(std::move(i));
        }
        return found;
    } catch (...) {
        return {};
    }
}

void Host::SetInterfacesForTest(std::optional<std::vector<NetworkInterface>> interfaces) {
    Pinned<std::vector<NetworkInterface>>() = std::move(interfaces);
}

void Host::SetAddressesForTest(std::optional<std::vector<std::string>> addresses) {
    Pinned<std::vector<std::string>>() = std::move(addresses);
}

}  // namespace Vell

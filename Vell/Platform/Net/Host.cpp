#include "Vell/Platform/Net/Host.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <climits>

#include "Vell/Core/Engine.h"

namespace Vell {
namespace {

std::optional<std::vector<std::string>>& Pinned() {
    static std::optional<std::vector<std::string>> pinned;
    static const bool hooked = (Engine::AddResetHook([] { pinned.reset(); }), true);
    (void)hooked;
    return pinned;
}

std::optional<std::string> FirstOf(int family) noexcept {
    try {
        if (const auto& pinned = Pinned()) {
            for (const std::string& text : *pinned) {
                unsigned char buffer[sizeof(in6_addr)];
                if (inet_pton(family, text.c_str(), buffer) == 1) return text;
            }
            return std::nullopt;
        }
        char name[HOST_NAME_MAX + 1] = {};
        if (gethostname(name, sizeof name - 1) != 0) return std::nullopt;
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* list = nullptr;
        if (getaddrinfo(name, nullptr, &hints, &list) != 0) return std::nullopt;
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
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> Host::FirstIPv4Address() noexcept {
    return FirstOf(AF_INET);
}
std::optional<std::string> Host::FirstIPv6Address() noexcept {
    return FirstOf(AF_INET6);
}

std::string Host::FirstIPv4AddressOrLoopback() noexcept {
    try {
        return FirstIPv4Address().value_or("127.0.0.1");
    } catch (...) {
        return "127.0.0.1";
    }
}

void Host::SetAddressesForTest(std::optional<std::vector<std::string>> addresses) {
    Pinned() = std::move(addresses);
}

}  // namespace Vell

#pragma once
#include <string>

#include "Vell/Async/Task.h"

namespace Oru::Core::Utils {

// The device's own addresses, and its public address as an echo service sees it.
class NetUtil {
public:
    // The first address of that family for the device's host name, in the
    // resolver's order; InvalidOperationError when there is none, and the
    // resolver's own failure when the name cannot be resolved.
    static std::string GetLocalIPv4();
    static std::string GetLocalIPv6();
    // The hardware address of the first interface that is up, else of the
    // first listed, as upper-case hexadecimal without separators; empty when
    // there is no interface.
    static std::string GetMacAddress();
    // The echo service's reply body, unchanged, from one HTTPS GET of the
    // service's root; a network failure or an error status ends the task
    // with that failure, without retry. A time-out keeps a silent service
    // from holding the task forever.
    static Vell::Task<std::string> GetPublicIP();

    // The echo service asked; an https address (anything else fails the
    // request with ArgumentError).
    static const std::string& PublicIPServiceUrl();
    static void SetPublicIPServiceUrl(std::string url);
};

}  // namespace Oru::Core::Utils

#pragma once
#include <string>

#include "Vell/Async/Task.h"

namespace Oru::Core::Utils {

// The device's own addresses, and its public address as an echo service sees it.
class NetUtil {
public:
    // The first address of that family for the device's host name, in the
    // resolver's order; InvalidOperationError when there is none.
    static std::string GetLocalIPv4();
    static std::string GetLocalIPv6();
    // The hardware address of the first interface that is up, else of the
    // first listed, as upper-case hexadecimal without separators; empty when
    // there is no interface.
    static std::string GetMacAddress();
    // The echo service's reply body, unchanged. Its address comes from the
    // server, so only an absolute http or https address is asked (else
    // ArgumentError), with a time-out; a network failure or an error status
    // ends the task with that failure, without retry.
    static Vell::Task<std::string> GetPublicIP(std::string serviceUrl, double timeoutSeconds = 10.0);
};

}  // namespace Oru::Core::Utils

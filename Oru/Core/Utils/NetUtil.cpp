#include "Oru/Core/Utils/NetUtil.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "Vell/Core/Exception.h"
#include "Vell/Platform/Http/Http.h"
#include "Vell/Platform/Net/Host.h"

namespace Oru::Core::Utils {

namespace {
std::string OrFail(std::optional<std::string> address) {
    if (!address) throw Vell::InvalidOperationError("Sequence contains no matching element");
    return std::move(*address);
}

bool IsWebAddress(std::string_view url) {
    std::string head(url.substr(0, 8));
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string_view h = head;
    const std::size_t rest = h.starts_with("http://") ? 7 : (h.starts_with("https://") ? 8 : 0);
    return rest != 0 && url.size() > rest;
}
}  // namespace

std::string NetUtil::GetLocalIPv4() {
    return OrFail(Vell::Host::FirstIPv4Address());
}

std::string NetUtil::GetLocalIPv6() {
    return OrFail(Vell::Host::FirstIPv6Address());
}

std::string NetUtil::GetMacAddress() {
    const std::vector<Vell::NetworkInterface> interfaces = Vell::Host::Interfaces();
    if (interfaces.empty()) return {};
    const auto up = std::find_if(interfaces.begin(), interfaces.end(),
                                 [](const Vell::NetworkInterface& i) { return i.up; });
    const Vell::NetworkInterface& chosen = up != interfaces.end() ? *up : interfaces.front();
    std::string text;
    for (std::uint8_t b : chosen.hardwareAddress) text += fmt::format("{:02X}", b);
    return text;
}

Vell::Task<std::string> NetUtil::GetPublicIP(std::string serviceUrl, double timeoutSeconds) {
    if (!IsWebAddress(serviceUrl))
        throw Vell::ArgumentError("The public address service must be an http or https address",
                                  "serviceUrl");
    Vell::HttpRequest request;
    request.url = std::move(serviceUrl);
    request.connectTimeout = timeoutSeconds;
    request.timeout = timeoutSeconds;
    Vell::HttpResponse response = co_await Vell::Http::SendAsync(std::move(request));
    if (!response.IsSuccess())
        throw Vell::Exception(
            fmt::format("public address request failed: status {}, {}", response.status, response.error));
    co_return std::move(response.body);
}

}  // namespace Oru::Core::Utils

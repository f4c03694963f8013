#include "Oru/Core/Utils/NetUtil.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Exception.h"
#include "Vell/Platform/Http/Http.h"
#include "Vell/Platform/Net/Host.h"

namespace Oru::Core::Utils {

namespace {
constexpr double kPublicIPTimeoutSeconds = 10.0;

std::string& ServiceUrl() {
    static std::string url = [] {
        Vell::Engine::AddResetHook([] { ServiceUrl() = "https://api.ipify.org/"; });
        return std::string("https://api.ipify.org/");
    }();
    return url;
}

std::string OrFail(std::optional<std::string> address) {
    if (!address) throw Vell::InvalidOperationError("Sequence contains no matching element");
    return std::move(*address);
}

bool IsHttpsAddress(std::string_view url) {
    std::string head(url.substr(0, 8));
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return head == "https://" && url.size() > head.size();
}
}  // namespace

std::string NetUtil::GetLocalIPv4() {
    return OrFail(Vell::Host::FirstAddressOf(Vell::Host::Family::IPv4));
}

std::string NetUtil::GetLocalIPv6() {
    return OrFail(Vell::Host::FirstAddressOf(Vell::Host::Family::IPv6));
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

const std::string& NetUtil::PublicIPServiceUrl() {
    return ServiceUrl();
}

void NetUtil::SetPublicIPServiceUrl(std::string url) {
    ServiceUrl() = std::move(url);
}

Vell::Task<std::string> NetUtil::GetPublicIP() {
    if (!IsHttpsAddress(ServiceUrl()))
        throw Vell::ArgumentError("The public address service must be an https address");
    Vell::HttpRequest request;
    request.url = ServiceUrl();
    request.connectTimeout = kPublicIPTimeoutSeconds;
    request.timeout = kPublicIPTimeoutSeconds;
    Vell::HttpResponse response = co_await Vell::Http::SendAsync(std::move(request));
    if (!response.IsSuccess())
        throw Vell::Exception(
            fmt::format("public address request failed: status {}, {}", response.status, response.error));
    co_return std::move(response.body);
}

}  // namespace Oru::Core::Utils

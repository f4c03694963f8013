#include "Vell/Platform/Native/UrlOpener.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "Vell/Core/Log.h"
#include "Vell/Platform/Native/Process.h"
#include "Vell/Platform/PlatformSlot.h"

namespace Vell {
namespace {

using Slot = PlatformSlot<IUrlOpener, DesktopUrlOpener>;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The scheme as written (RFC 3986: a letter, then letters, digits, + - .),
// lower-cased; empty when the text does not start with one.
std::string SchemeOf(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return {};
    for (char c : url.substr(0, colon))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    return Lower(std::string(url.substr(0, colon)));
}

// Whether the URL parser reads an absolute URL with a host from the text.
bool HasHost(std::string_view url) {
    CURLU* u = curl_url();
    if (!u) return false;
    bool found = false;
    if (curl_url_set(u, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK) {
        char* part = nullptr;
        if (curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
            found = part[0] != '\0';
            curl_free(part);
        }
    }
    curl_url_cleanup(u);
    return found;
}

bool HasSpaceOrControl(std::string_view url) {
    return std::any_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

}  // namespace

void DesktopUrlOpener::Open(const std::string& url) {
    opened_.push_back(url);
    if (options_.launch) Process::Launch(options_.program, {url});
}

bool UrlOpener::IsOpenable(std::string_view url) {
    if (url.empty() || HasSpaceOrControl(url)) return false;
    const std::string scheme = SchemeOf(url);
    return (scheme == "http" || scheme == "https") && url.substr(scheme.size(), 3) == "://" && HasHost(url);
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsOpenable(url)) {
        // The address itself is not logged: it may carry a token.
        const std::string scheme = SchemeOf(url);
        Log::Warning(scheme.empty() || scheme == "http" || scheme == "https"
                         ? std::string("Refused to open a malformed URL")
                         : "Refused to open a URL with the scheme '" + scheme + "'");
        return false;
    }
    Current().Open(std::string(url));
    return true;
}

IUrlOpener& UrlOpener::Current() {
    return Slot::Current();
}

void UrlOpener::SetCurrent(std::unique_ptr<IUrlOpener> opener) {
    Slot::Install(std::move(opener));
}

}  // namespace Vell

#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Vell {

enum class HttpErrorKind : std::uint8_t {
    None,
    Network,  // no complete response: refused, reset, timed out, blocked, truncated
    Http,     // a complete response with status 400 or above
};

struct HttpRequest {
    std::string method = "GET";
    std::string url{};
    // Sent in this order; names and values must not contain CR or LF.
    std::vector<std::pair<std::string, std::string>> headers{};
    std::string body{};
    // Seconds of the engine's unscaled clock; 0 means none.
    double connectTimeout = 0.0;
    double timeout = 0.0;
};

struct HttpResponse {
    long status = 0;  // 0 when no complete response arrived (a network error)
    std::string body{};
    std::string error{};  // empty on success
    HttpErrorKind errorKind = HttpErrorKind::None;

    bool IsSuccess() const { return errorKind == HttpErrorKind::None; }
};

using HttpRequestId = std::uint64_t;

}  // namespace Vell

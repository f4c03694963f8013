#pragma once
#include <string>
#include <string_view>

namespace Oru::App::Stats {

// Every byte outside RFC 3986's unreserved set percent-encoded (text is UTF-8).
std::string EscapeDataString(std::string_view text);

}  // namespace Oru::App::Stats

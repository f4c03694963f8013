#pragma once
// How the developer screens read their text fields.
#if ORU_DEV_TOOLS
#include <cctype>
#include <charconv>
#include <optional>
#include <string>

namespace App::Runtime::Common::GMFields {

inline bool Blank(const std::string& s) {
    for (unsigned char c : s)
        if (!std::isspace(c)) return false;
    return true;
}

// Plain decimal only: a sign, then digits to the end, in range.
template <class T>
std::optional<T> Decimal(const std::string& s) {
    T v{};
    const char* end = s.data() + s.size();
    const auto [at, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || at != end) return std::nullopt;
    return v;
}

}  // namespace App::Runtime::Common::GMFields
#endif

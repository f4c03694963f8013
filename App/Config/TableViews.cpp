#include "App/Config/TableViews.h"

#include <ostream>

namespace cfg {

void Text::WriteLengthThenBytes(char* to, std::string_view s) {
    const auto n = static_cast<std::uint32_t>(s.size());
    auto* u = reinterpret_cast<unsigned char*>(to);
    const std::size_t lengthBytes = LengthBytes(n);
    switch (lengthBytes) {
        case 1:
            u[0] = static_cast<unsigned char>(n);
            break;
        case 2:
            u[0] = static_cast<unsigned char>(0x80 | n >> 8);
            u[1] = static_cast<unsigned char>(n);
            break;
        case 3:
            u[0] = static_cast<unsigned char>(0xC0 | n >> 16);
            u[1] = static_cast<unsigned char>(n >> 8);
            u[2] = static_cast<unsigned char>(n);
            break;
        case 4:
            u[0] = static_cast<unsigned char>(0xE0 | n >> 24);
            u[1] = static_cast<unsigned char>(n >> 16);
            u[2] = static_cast<unsigned char>(n >> 8);
            u[3] = static_cast<unsigned char>(n);
            break;
        default:
            u[0] = 0xF0;
            u[1] = static_cast<unsigned char>(n >> 24);
            u[2] = static_cast<unsigned char>(n >> 16);
            u[3] = static_cast<unsigned char>(n >> 8);
            u[4] = static_cast<unsigned char>(n);
            break;
    }
    if (n) std::memcpy(to + lengthBytes, s.data(), n);
}

void Text::Assign(std::string_view s) {
    if (s.empty()) return;
    if (s.size() > UINT32_MAX) throw std::length_error("text too long");
    const auto n = static_cast<std::uint32_t>(s.size());
    char* owned = new char[5 + s.size()];
    auto* p = reinterpret_cast<unsigned char*>(owned);
    // The long form of the length, marked as this text's own.
    p[0] = kOwned;
    p[1] = static_cast<unsigned char>(n >> 24);
    p[2] = static_cast<unsigned char>(n >> 16);
    p[3] = static_cast<unsigned char>(n >> 8);
    p[4] = static_cast<unsigned char>(n);
    std::memcpy(p + 5, s.data(), s.size());
    p_ = owned;
}

std::ostream& operator<<(std::ostream& out, const Text& t) {
    return out << t.view();
}

}  // namespace cfg

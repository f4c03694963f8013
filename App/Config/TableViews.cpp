#include "App/Config/TableViews.h"

#include <ostream>

namespace cfg {

namespace {

// The low `bytes` bytes of n, most significant first.
void PutBigEndian(unsigned char* at, std::uint32_t n, std::size_t bytes) {
    for (std::size_t i = bytes; i-- > 0; n >>= 8) at[i] = static_cast<unsigned char>(n);
}

}  // namespace

void Text::WriteLengthThenBytes(char* to, std::string_view s) {
    const auto n = static_cast<std::uint32_t>(s.size());
    auto* u = reinterpret_cast<unsigned char*>(to);
    const std::size_t lengthBytes = LengthBytes(n);
    if (lengthBytes == 5) {
        u[0] = 0xF0;
        PutBigEndian(u + 1, n, 4);
    } else {
        // The lead byte's high bits count the bytes that follow it.
        static constexpr unsigned char kLead[] = {0, 0x00, 0x80, 0xC0, 0xE0};
        PutBigEndian(u, n, lengthBytes);
        u[0] |= kLead[lengthBytes];
    }
    if (n) std::memcpy(to + lengthBytes, s.data(), n);
}

void Text::Assign(std::string_view s) {
    if (s.empty()) return;
    if (s.size() > UINT32_MAX) throw std::length_error("text too long");
    char* owned = new char[5 + s.size()];
    auto* p = reinterpret_cast<unsigned char*>(owned);
    // The long form of the length, marked as this text's own.
    p[0] = kOwned;
    PutBigEndian(p + 1, static_cast<std::uint32_t>(s.size()), 4);
    std::memcpy(p + 5, s.data(), s.size());
    p_ = owned;
}

std::ostream& operator<<(std::ostream& out, const Text& t) {
    return out << t.view();
}

}  // namespace cfg

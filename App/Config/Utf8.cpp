#include "App/Config/Utf8.h"

#include <cstdint>

namespace cfg {

namespace {

// Length of the well-formed sequence at s (0 when ill-formed), after the
// Unicode table of well-formed byte sequences.
std::size_t SequenceLength(const unsigned char* s, std::size_t left) {
    const unsigned char c = s[0];
    if (c < 0x80) return 1;
    auto cont = [&](std::size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return i < left && s[i] >= lo && s[i] <= hi;
    };
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1) && cont(2) ? 3 : 0;
    if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
    if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
}

}  // namespace

std::string DecodeUtf8(const char* data, std::size_t size) {
    const auto* s = reinterpret_cast<const unsigned char*>(data);
    std::size_t i = 0;
    while (i < size && s[i] < 0x80) ++i;
    if (i == size) return std::string(data, size);
    std::string out(data, i);
    out.reserve(size + 8);
    while (i < size) {
        const std::size_t n = SequenceLength(s + i, size - i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(data + i, n);
            i += n;
        }
    }
    return out;
}

}  // namespace cfg

#include "App/Config/Utf8.h"

#include <cstdint>

namespace cfg {

namespace {

// The bytes at s that start a well-formed sequence: its full length when
// complete (`complete` set), else the length of its longest valid prefix (at
// least 1), which then decodes as a single U+FFFD.
std::size_t Sequence(const unsigned char* s, std::size_t left, bool& complete) {
    const unsigned char c = s[0];
    complete = true;
    if (c < 0x80) return 1;
    std::size_t need;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        need = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        complete = false;
        return 1;
    }
    std::size_t n = 1;
    while (n < need && n < left && s[n] >= lo && s[n] <= hi) {
        ++n;
        lo = 0x80;
        hi = 0xBF;
    }
    complete = n == need;
    return n;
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
        bool complete = false;
        const std::size_t n = Sequence(s + i, size - i, complete);
        if (complete)
            out.append(data + i, n);
        else
            out += "\xEF\xBF\xBD";
        i += n;
    }
    return out;
}

}  // namespace cfg

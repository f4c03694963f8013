/*
 * Checks UTF-8 one sequence at a time and rewrites unsafe bytes as \xNN. EscapeBytes walks the
 * text with Utf8Sequence, copying complete sequences whole and escaping the rest byte by byte.
 */
#include "Vell/Core/Text/Escape.h"

namespace Vell::Text {
std::size_t Utf8Sequence(const unsigned char* s, std::size_t left, bool& complete) {
    const unsigned char c = s[0];
    complete = true;
    if (c < 0x80) return 1;
    std::size_t need;
    // These bounds apply to the second byte only, where the special lead bytes narrow them; the
    // loop then widens them again. ED A0 80, a surrogate, stops after one byte.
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

std::string EscapeBytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        bool complete = false;
        const std::size_t n =
            Utf8Sequence(reinterpret_cast<const unsigned char*>(text.data()) + i, text.size() - i, complete);
        // Just one byte is escaped before scanning resumes, so E2 82 41 becomes \xe2\x82A and the
        // valid 'A' survives.
        if (!complete || (c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            ++i;
            continue;
        }
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace Vell::Text

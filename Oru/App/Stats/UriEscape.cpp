/*
 * Percent-encodes text byte by byte, so a multi-byte UTF-8 character becomes several escapes.
 */
#include "Oru/App/Stats/UriEscape.h"

namespace Oru::App::Stats {

std::string EscapeDataString(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, bytes from 0x80 up are negative and would index outside the hex
        // table.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            // High half first: a space, 0x20, becomes "%20", and the bytes C3 A9 become "%C3%A9".
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

}  // namespace Oru::App::Stats

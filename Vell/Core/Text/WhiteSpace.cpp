/*
 * Tests UTF-16 units for white space and trims UTF-8 text by converting it, moving both ends
 * inwards and converting the rest back.
 */
#include "Vell/Core/Text/WhiteSpace.h"

#include "Vell/Core/Text/Utf16.h"

namespace Vell::Text {

bool IsWhiteSpace(char16_t c) {
    if (c == u' ' || (c >= 0x0009 && c <= 0x000D) || c == 0x0085 || c == 0x00A0) return true;
    // Settles most Latin text before the rarer ranges are tried.
    if (c < 0x1680) return false;
    return c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::string Trim(std::string_view utf8) {
    const std::u16string t = ToUtf16(utf8);
    std::size_t b = 0, e = t.size();
    while (b < e && IsWhiteSpace(t[b])) ++b;
    while (e > b && IsWhiteSpace(t[e - 1])) --e;
    // With nothing to cut, the original bytes are returned without being converted back.
    if (b == 0 && e == t.size()) return std::string(utf8);
    return ToUtf8(std::u16string_view(t).substr(b, e - b));
}

}  // namespace Vell::Text

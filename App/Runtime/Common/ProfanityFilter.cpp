#include "App/Runtime/Common/ProfanityFilter.h"

#include <string>

#include "Vell/Core/Text/TextCase.h"
#include "Vell/Core/Text/Utf16.h"

namespace App::Runtime {
namespace {

// The invariant upper case of one character; a character the mapping would
// turn into more than one keeps its own value.
char32_t UpperInvariant(char32_t c) {
    if (c < 0x80) return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
    std::u16string one;
    if (c > 0xFFFF) {
        one += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        one += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        one += static_cast<char16_t>(c);
    }
    const std::u16string up = Vell::Text::ToUtf16(Vell::Text::ToUpperInvariant(Vell::Text::ToUtf8(one)));
    if (up.size() == 1) return up[0];
    if (up.size() == 2 && up[0] >= 0xD800 && up[0] < 0xDC00)
        return 0x10000 + ((static_cast<char32_t>(up[0]) - 0xD800) << 10) + (up[1] - 0xDC00);
    return c;
}

}  // namespace

void InstallProfanityCaseFold() {
    ProfanityFilter::SetCharFold(&UpperInvariant);
}

}  // namespace App::Runtime

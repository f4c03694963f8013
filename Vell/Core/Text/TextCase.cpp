/*
 * Changes case by converting UTF-8 to UTF-16, mapping each code point with ICU's simple one-to-one
 * functions and converting back. The four public functions differ only in the mapping they hand to
 * MapEach. The culture is looked at solely to find out whether the Turkic rules for i apply; for
 * any other culture the invariant forms do the work.
 */
#include "Vell/Core/Text/TextCase.h"

#include <unicode/uchar.h>

#include "Vell/Core/Text/Utf16.h"

namespace Vell::Text {
namespace {

// Turkish and Azerbaijani pair dotted and dotless i differently from every
// other language; those are the only per-culture single-character rules.
bool UsesTurkicI(std::string_view culture) {
    // Takes the part before the first separator: "tr-TR" and "tr_TR" give "tr", and a name without
    // a separator is used whole. The comparison is exact, so a longer code that merely begins with
    // "tr" doesn't count.
    const std::string_view language = culture.substr(0, culture.find_first_of("-_"));
    return language == "tr" || language == "az";
}

// Joins surrogate pairs before mapping, so that letters outside the BMP change case too. D801 DC28
// becomes 0x10000 + (1 << 10) + 0x28 = U+10428, whose capital U+10400 is written back as D801
// DC00.
template <class Map>
std::string MapEach(std::string_view text, Map map) {
    std::u16string units = ToUtf16(text);
    std::u16string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        const bool pair = cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                          units[i + 1] <= 0xDFFF;
        if (pair) cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00);
        const char32_t mapped = map(cp);
        // Simple mapping never crosses the BMP boundary, so the length holds.
        if (mapped >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((mapped - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((mapped - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(mapped);
        }
    }
    return ToUtf8(out);
}

}  // namespace

std::string ToUpperInvariant(std::string_view text) {
    return MapEach(text,
                   [](char32_t c) { return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c))); });
}

std::string ToLowerInvariant(std::string_view text) {
    return MapEach(text,
                   [](char32_t c) { return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))); });
}

std::string ToUpper(std::string_view text, std::string_view culture) {
    if (!UsesTurkicI(culture)) return ToUpperInvariant(text);
    return MapEach(text, [](char32_t c) {
        // Only the small dotted i needs a rule of its own; ICU already maps the dotless one
        // (U+0131) to I. The result can take more bytes than the input, though not more code
        // units.
        if (c == U'i') return char32_t{0x0130};
        return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
    });
}

std::string ToLower(std::string_view text, std::string_view culture) {
    if (!UsesTurkicI(culture)) return ToLowerInvariant(text);
    return MapEach(text, [](char32_t c) {
        if (c == U'I') return char32_t{0x0131};
        if (c == 0x0130) return char32_t{U'i'};
        return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
    });
}

}  // namespace Vell::Text

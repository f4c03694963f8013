/*
 * Converts between UTF-8 and UTF-16 and does index arithmetic in code units on UTF-8 text.
 * DecodeOne is the single reader of UTF-8, so lengths, indices and conversions agree even on
 * malformed input. Utf16Index and ByteOffset walk the text without allocating, while searching and
 * cutting convert it to UTF-16 first. Nothing is cached: each call costs time in proportion to the
 * text it covers.
 */
#include "Vell/Core/Text/Utf16.h"

#include <cstdint>

#include "Vell/Core/Exception.h"

namespace Vell::Text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at i and advances i; malformed input yields U+FFFD and
// consumes a single byte so that decoding resynchronises on the next one.
char32_t DecodeOne(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    // Smallest value that needs this many bytes; a lower one is an overlong form, as C0 80 is for
    // zero, and is rejected below.
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // The sequence would run past the end; checking first keeps the loop below inside the text.
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Surrogates are refused as well, so a surrogate in converted text always belongs to a pair
    // made by ToUtf16.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// Writes one to four bytes and checks nothing itself; ToUtf8 replaces lone surrogates before
// calling it.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void CheckRange(int start, int length, int total, const char* parameter) {
    // Comparing with total - start avoids the overflow that start + length could cause; the
    // earlier tests ensure that the difference isn't negative. A start equal to total passes with
    // length 0.
    if (start < 0 || length < 0 || start > total || length > total - start)
        throw ArgumentOutOfRangeError::ForParameter(parameter);
}

}  // namespace

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out;
    ToUtf16(utf8, out);
    return out;
}

void ToUtf16(std::string_view utf8, std::u16string& out) {
    out.clear();
    // One unit per byte is enough: only a four-byte sequence yields two units, and a malformed
    // byte yields one.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = DecodeOne(utf8, i);
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
}

std::string ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

int Utf16Index(std::string_view utf8, std::size_t byteOffset) {
    if (byteOffset > utf8.size()) byteOffset = utf8.size();
    int units = 0;
    // An offset inside a character counts that whole character, since decoding always starts at
    // its first byte.
    for (std::size_t i = 0; i < byteOffset;) units += DecodeOne(utf8, i) >= 0x10000 ? 2 : 1;
    return units;
}

std::size_t ByteOffset(std::string_view utf8, int index) {
    std::size_t i = 0;
    // The loop may overshoot by one unit: index 1 in a text starting with U+1F600 stops at units =
    // 2, byte 4.
    for (int units = 0; i < utf8.size() && units < index;) units += DecodeOne(utf8, i) >= 0x10000 ? 2 : 1;
    return i;
}

int Utf16Length(std::string_view utf8) {
    return Utf16Index(utf8, utf8.size());
}

// Both texts go through the same conversion, so the position found is already a code unit index. A
// startIndex equal to the length is valid, and only an empty value is found there.
int IndexOf(std::string_view text, std::string_view value, int startIndex) {
    const std::u16string t = ToUtf16(text);
    CheckRange(startIndex, 0, static_cast<int>(t.size()), "startIndex");
    const auto at = t.find(ToUtf16(value), static_cast<std::size_t>(startIndex));
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

// An empty value is found at the end, so the result is then the text's length.
int LastIndexOf(std::string_view text, std::string_view value) {
    const std::u16string t = ToUtf16(text);
    const auto at = t.rfind(ToUtf16(value));
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

std::string Substring(std::string_view text, int startIndex) {
    const std::u16string t = ToUtf16(text);
    CheckRange(startIndex, 0, static_cast<int>(t.size()), "startIndex");
    return ToUtf8(std::u16string_view(t).substr(static_cast<std::size_t>(startIndex)));
}

std::string Substring(std::string_view text, int startIndex, int length) {
    const std::u16string t = ToUtf16(text);
    // A negative length is blamed on "length"; every other violation, including a length that
    // reaches too far, on "startIndex".
    CheckRange(startIndex, length, static_cast<int>(t.size()), length < 0 ? "length" : "startIndex");
    return ToUtf8(std::u16string_view(t).substr(static_cast<std::size_t>(startIndex),
                                                static_cast<std::size_t>(length)));
}

// Unlike in Substring, an index equal to the length is refused. For a character outside the BMP
// this returns one half of its pair.
char16_t CharAt(std::string_view text, int index) {
    const std::u16string t = ToUtf16(text);
    if (index < 0 || index >= static_cast<int>(t.size()))
        throw ArgumentOutOfRangeError::ForParameter("index");
    return t[static_cast<std::size_t>(index)];
}

}  // namespace Vell::Text

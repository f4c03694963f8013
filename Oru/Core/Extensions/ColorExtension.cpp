/*
 * Converts colours between float channels, bytes, packed 32-bit values and HTML-style text. Packed
 * values hold red in the top byte, then green, blue and alpha, and the named markup colours are
 * stored in that same layout. The text parser reports failure as an empty optional, and the
 * HtmlStringToColor and ToColor overloads on text replace that with a default colour.
 */
#include "Oru/Core/Extensions/ColorExtension.h"

#include <cctype>
#include <cmath>

#include "Oru/Core/Extensions/RichTextColor.h"

namespace Oru::Core::Extensions {

namespace ColorExtension {

namespace {

// Truncated and not clamped: above 1 a channel spills into the byte above it.
// Below 0 (or not a number) and past 32 bits the conversion would be undefined,
// so those are pinned to 0 and to all bits.
std::uint32_t TruncatedChannel(float channel) {
    const float scaled = channel * 255.0f;
    // Written as a negation so that NaN, which fails every comparison, also ends here.
    if (!(scaled > 0.0f)) return 0;
    if (scaled >= 4294967296.0f) return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(scaled);
}

// Returns -1 for a character that is not a hex digit, which the parser uses to reject the text.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string HexByte(std::uint8_t b) {
    static constexpr char digits[] = "0123456789ABCDEF";
    return {digits[b >> 4], digits[b & 0xF]};
}

}  // namespace

// Truncation makes 0.5 become 127, so (1, 0.5, 0, 1) packs to 0xFF7F00FF. The sum carries where a
// bitwise or would not: green 2.0 is 510, which leaves 0xFE in its own byte and adds 1 to red.
std::uint32_t ToHex(Vell::Color color) {
    return (TruncatedChannel(color.r) << 24) + (TruncatedChannel(color.g) << 16) +
           (TruncatedChannel(color.b) << 8) + TruncatedChannel(color.a);
}

// The setters return a changed copy and store the value as given, without clamping.
Vell::Color SetRed(Vell::Color color, float value) {
    return {value, color.g, color.b, color.a};
}
Vell::Color SetGreen(Vell::Color color, float value) {
    return {color.r, value, color.b, color.a};
}
Vell::Color SetBlue(Vell::Color color, float value) {
    return {color.r, color.g, value, color.a};
}
Vell::Color SetAlpha(Vell::Color color, float value) {
    return {color.r, color.g, color.b, value};
}

std::optional<Vell::Color> TryParseHtmlString(MaybeText htmlString) {
    if (!htmlString || htmlString->empty()) return std::nullopt;
    const std::string_view text = *htmlString;
    if (text.front() == '#') {
        const std::string_view digits = text.substr(1);
        const std::size_t n = digits.size();
        // These lengths are RGB, RGBA, RRGGBB and RRGGBBAA. The check also keeps the digits within
        // the array below.
        if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
        int values[8];
        for (std::size_t i = 0; i < n; ++i)
            if ((values[i] = HexValue(digits[i])) < 0) return std::nullopt;
        // Alpha starts opaque and stays so when the text has no alpha digits.
        std::uint8_t bytes[4] = {0, 0, 0, 255};
        const bool shortForm = n <= 4;
        const std::size_t channels = shortForm ? n : n / 2;
        // Times 17 doubles a short digit, so 8 becomes 0x88, or 136; in the long form 8 and 0 give
        // 8 * 16 + 0 = 128.
        for (std::size_t c = 0; c < channels; ++c)
            bytes[c] = static_cast<std::uint8_t>(shortForm ? values[c] * 17
                                                           : values[2 * c] * 16 + values[2 * c + 1]);
        return Vell::Color(Vell::Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
    }
    // Names as the markup writes them, in any letter case.
    RichTextColor named{};
    for (const auto& m : EnumTable<RichTextColor>::members) {
        // Equal lengths are needed for a match and keep the index below inside both texts.
        if (m.name.size() != text.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < text.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(text[i])) ==
                   std::tolower(static_cast<unsigned char>(m.name[i]));
        if (same) {
            named = m.value;
            return UIntExtension::ToColor(static_cast<std::uint32_t>(named));
        }
    }
    return std::nullopt;
}

// Magenta stands in for null, empty or unreadable text.
Vell::Color HtmlStringToColor(MaybeText htmlString) {
    return HtmlStringToColor(htmlString, Vell::Color::magenta());
}

Vell::Color HtmlStringToColor(MaybeText htmlString, Vell::Color defaultColor) {
    return TryParseHtmlString(htmlString).value_or(defaultColor);
}

Vell::Color ToColor(MaybeText htmlString) {
    return HtmlStringToColor(htmlString);
}

Vell::Color ToColor(MaybeText htmlString, Vell::Color defaultColor) {
    return HtmlStringToColor(htmlString, defaultColor);
}

// Drops alpha and writes no leading '#', which must be added before the parser here can read the
// digits back.
std::string ToHtmlStringRGB(Vell::Color color) {
    const Vell::Color32 c(color);
    return HexByte(c.r) + HexByte(c.g) + HexByte(c.b);
}

std::string ToHtmlStringRGBA(Vell::Color color) {
    const Vell::Color32 c(color);
    return HexByte(c.r) + HexByte(c.g) + HexByte(c.b) + HexByte(c.a);
}

}  // namespace ColorExtension

namespace Color32Extension {

Vell::Color32 SetRed(Vell::Color32 color, std::uint8_t value) {
    return {value, color.g, color.b, color.a};
}
Vell::Color32 SetGreen(Vell::Color32 color, std::uint8_t value) {
    return {color.r, value, color.b, color.a};
}
Vell::Color32 SetBlue(Vell::Color32 color, std::uint8_t value) {
    return {color.r, color.g, value, color.a};
}
Vell::Color32 SetAlpha(Vell::Color32 color, std::uint8_t value) {
    return {color.r, color.g, color.b, value};
}

}  // namespace Color32Extension

namespace UIntExtension {

// Unpacks the bytes from red at the top to alpha at the bottom: 0xFF8000FF gives red 1, green 128
// / 255 or about 0.502, blue 0 and alpha 1.
Vell::Color ToColor(std::uint32_t hex) {
    return {static_cast<float>((hex >> 24) & 0xFF) / 255.0f, static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
            static_cast<float>((hex >> 8) & 0xFF) / 255.0f, static_cast<float>(hex & 0xFF) / 255.0f};
}

}  // namespace UIntExtension

}  // namespace Oru::Core::Extensions

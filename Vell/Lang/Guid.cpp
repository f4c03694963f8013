/*
 * Converts 128-bit identifiers between text, bytes and integer fields, and draws random ones. A
 * layout parser turns text into a plain Fields value, or nothing on a mismatch; FromFields turns
 * that into bytes, and the byte constructor makes the Guid. The throwing parsers wrap the Try
 * versions and add the error text. Output runs the other way, with AppendHex writing each field at
 * a fixed width. The one piece of shared state is the replaceable random source, which an engine
 * reset clears.
 */
#include "Vell/Lang/Guid.h"

#include <openssl/rand.h>

#include <optional>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Exception.h"

namespace Vell::Lang {
namespace {

constexpr std::string_view kBadFormatSpecifier =
    "Format string can be only \"D\", \"d\", \"N\", \"n\", \"P\", \"p\", \"B\", \"b\", \"X\" or \"x\".";
constexpr std::string_view kUnrecognized = "Unrecognized Guid format.";

// An empty source means the system generator. hookRegistered records that the reset hook is in
// place, so setting a source again does not add a second one.
struct RandomState {
    std::function<void(std::uint8_t*, std::size_t)> source;
    bool hookRegistered = false;
};

// Built on first use, so the state exists even when a static initializer elsewhere asks for it.
RandomState& Random() {
    static RandomState s;
    return s;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Exactly `count` hex digits at `at`.
std::optional<std::uint64_t> ReadHex(std::string_view s, std::size_t at, std::size_t count) {
    if (at + count > s.size()) return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int digit = HexValue(s[at + i]);
        if (digit < 0) return std::nullopt;
        // Each digit moves the value up four bits: "1f" gives 1 * 16 + 15 = 31. The callers ask
        // for at most 8 digits, well within 64 bits.
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    return value;
}

struct Fields {
    std::uint32_t a;
    std::uint16_t b;
    std::uint16_t c;
    std::array<std::uint8_t, 8> d;
};

// Takes 32 bare digits: 8 for a, 4 each for b and c, then eight pairs from offset 16. The dashed
// and enclosed layouts end up here too, once their punctuation is gone.
std::optional<Fields> ParseDigits(std::string_view s) {
    if (s.size() != 32) return std::nullopt;
    Fields f{};
    auto a = ReadHex(s, 0, 8), b = ReadHex(s, 8, 4), c = ReadHex(s, 12, 4);
    if (!a || !b || !c) return std::nullopt;
    f.a = static_cast<std::uint32_t>(*a);
    f.b = static_cast<std::uint16_t>(*b);
    f.c = static_cast<std::uint16_t>(*c);
    for (std::size_t i = 0; i < 8; ++i) {
        auto byte = ReadHex(s, 16 + 2 * i, 2);
        if (!byte) return std::nullopt;
        f.d[i] = static_cast<std::uint8_t>(*byte);
    }
    return f;
}

std::optional<Fields> ParseDashed(std::string_view s) {
    if (s.size() != 36 || s[8] != '-' || s[13] != '-' || s[18] != '-' || s[23] != '-') return std::nullopt;
    std::string digits;
    digits.reserve(32);
    // Drops every dash, not just the four checked ones. An extra dash leaves fewer than 32 digits,
    // so ParseDigits turns the text down.
    for (const char c : s)
        if (c != '-') digits.push_back(c);
    return ParseDigits(digits);
}

std::optional<Fields> ParseBraced(std::string_view s, char open, char close) {
    // 38 is the 36 characters of the dashed form plus the enclosing pair. The size test comes
    // first, so front and back are not called on an empty view.
    if (s.size() != 38 || s.front() != open || s.back() != close) return std::nullopt;
    return ParseDashed(s.substr(1, 36));
}

// {0xhhhhhhhh,0xhhhh,0xhhhh,{0xhh,...}}: 1 to 8, 4, 4 and 2 digits per field;
// white space anywhere is ignored, as the runtime does.
std::optional<Fields> ParseHex(std::string_view text) {
    // White space goes first, so the rest works on plain positions. A gap inside a number closes
    // up too: "0x1 2" reads as 0x12.
    std::string s;
    for (const char c : text)
        if (c != ' ' && !(c >= '\t' && c <= '\r')) s.push_back(c);
    std::size_t at = 0;
    auto expect = [&](char c) {
        if (at < s.size() && s[at] == c) {
            ++at;
            return true;
        }
        return false;
    };
    // Reads 0x and the whole run of hex digits. Measuring the run before the limit is checked
    // makes an overlong field fail instead of being split; a short one is a small number, "0x1f"
    // being 0x0000001f in the first field.
    auto field = [&](std::size_t maxDigits) -> std::optional<std::uint64_t> {
        if (!(at + 1 < s.size() && s[at] == '0' && (s[at + 1] == 'x' || s[at + 1] == 'X')))
            return std::nullopt;
        at += 2;
        std::size_t count = 0;
        while (at + count < s.size() && HexValue(s[at + count]) >= 0) ++count;
        if (count == 0 || count > maxDigits) return std::nullopt;
        auto value = ReadHex(s, at, count);
        at += count;
        return value;
    };
    Fields f{};
    if (!expect('{')) return std::nullopt;
    auto a = field(8);
    if (!a || !expect(',')) return std::nullopt;
    auto b = field(4);
    if (!b || !expect(',')) return std::nullopt;
    auto c = field(4);
    if (!c || !expect(',') || !expect('{')) return std::nullopt;
    f.a = static_cast<std::uint32_t>(*a);
    f.b = static_cast<std::uint16_t>(*b);
    f.c = static_cast<std::uint16_t>(*c);
    for (std::size_t i = 0; i < 8; ++i) {
        auto byte = field(2);
        if (!byte || !expect(i < 7 ? ',' : '}')) return std::nullopt;
        f.d[i] = static_cast<std::uint8_t>(*byte);
    }
    // The outer brace has to end the text, or trailing characters would be accepted.
    if (!expect('}') || at != s.size()) return std::nullopt;
    return f;
}

std::string_view Trim(std::string_view s) {
    auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!s.empty() && white(s.front())) s.remove_prefix(1);
    while (!s.empty() && white(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<Fields> ParseLayout(std::string_view s, char layout) {
    switch (layout) {
        case 'N':
            return ParseDigits(s);
        case 'D':
            return ParseDashed(s);
        case 'B':
            return ParseBraced(s, '{', '}');
        case 'P':
            return ParseBraced(s, '(', ')');
        case 'X':
            return ParseHex(s);
        default:
            return std::nullopt;
    }
}

// Folds to upper case and gives '\0' for whatever is not one of the five letters, the empty format
// included; ParseLayout answers '\0' with no result.
char LayoutOf(std::string_view format) {
    if (format.size() != 1) return '\0';
    const char c = format[0];
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return (upper == 'N' || upper == 'D' || upper == 'B' || upper == 'P' || upper == 'X') ? upper : '\0';
}

// Picks one layout from the first character and the presence of a dash, and tries that one alone.
// B and X share the brace; the dash tells them apart, as X has none.
std::optional<Fields> ParseAny(std::string_view text) {
    const std::string_view s = Trim(text);
    if (s.empty()) return std::nullopt;
    if (s.front() == '(') return ParseLayout(s, 'P');
    if (s.front() == '{')
        return s.find('-') != std::string_view::npos ? ParseLayout(s, 'B') : ParseLayout(s, 'X');
    return s.find('-') != std::string_view::npos ? ParseLayout(s, 'D') : ParseLayout(s, 'N');
}

// Writes exactly `digits` characters, highest nibble first, keeping leading zeros: 0xAB with 4
// digits gives "00ab".
void AppendHex(std::string& out, std::uint64_t value, int digits) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out.push_back(kHex[(value >> shift) & 0xF]);
}

}  // namespace

// The first three fields are read low byte first: bytes 00 11 22 33 at the front give a_ =
// 0x33221100, printed as "33221100".
Guid::Guid(const Bytes& bytes)
    : a_(static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24),
      b_(static_cast<std::uint16_t>(bytes[4] | bytes[5] << 8)),
      c_(static_cast<std::uint16_t>(bytes[6] | bytes[7] << 8)) {
    for (std::size_t i = 0; i < 8; ++i) d_[i] = bytes[8 + i];
}

Guid Guid::NewGuid() {
    Bytes bytes{};
    RandomState& s = Random();
    // An installed source replaces RAND_bytes entirely; bytes it does not fill stay zero.
    if (s.source) {
        s.source(bytes.data(), bytes.size());
    } else if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw InvalidOperationError("The system random source failed.");
    }
    // Version 4 in the high nibble of the third field, the RFC 4122 variant in byte 8.
    bytes[7] = static_cast<std::uint8_t>((bytes[7] & 0x0F) | 0x40);
    // The version and variant bits are set for an installed source as well, so all-zero bytes come
    // out as 00000000-0000-4000-8000-000000000000.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Guid(bytes);
}

void Guid::SetRandomSource(std::function<void(std::uint8_t*, std::size_t)> source) {
    RandomState& s = Random();
    if (!s.hookRegistered) {
        s.hookRegistered = true;
        Engine::AddResetHook([] { Random().source = nullptr; });
    }
    s.source = std::move(source);
}

// Inverse of the byte constructor. Both must keep the same byte order, or Guid(g.ToByteArray())
// would no longer equal g.
Guid::Bytes Guid::ToByteArray() const {
    Bytes bytes{};
    for (std::size_t i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(a_ >> (8 * i));
    bytes[4] = static_cast<std::uint8_t>(b_);
    bytes[5] = static_cast<std::uint8_t>(b_ >> 8);
    bytes[6] = static_cast<std::uint8_t>(c_);
    bytes[7] = static_cast<std::uint8_t>(c_ >> 8);
    for (std::size_t i = 0; i < 8; ++i) bytes[8 + i] = d_[i];
    return bytes;
}

std::string Guid::ToString(std::string_view format) const {
    const char layout = format.empty() ? 'D' : LayoutOf(format);
    if (layout == '\0') throw FormatError(std::string(kBadFormatSpecifier));
    std::string out;
    // 68 is the length of the X layout, the longest one.
    out.reserve(68);
    if (layout == 'X') {
        out += "{0x";
        AppendHex(out, a_, 8);
        out += ",0x";
        AppendHex(out, b_, 4);
        out += ",0x";
        AppendHex(out, c_, 4);
        out += ",{";
        for (std::size_t i = 0; i < 8; ++i) {
            out += i == 0 ? "0x" : ",0x";
            AppendHex(out, d_[i], 2);
        }
        out += "}}";
        return out;
    }
    const bool dashes = layout != 'N';
    if (layout == 'B') out.push_back('{');
    if (layout == 'P') out.push_back('(');
    AppendHex(out, a_, 8);
    if (dashes) out.push_back('-');
    AppendHex(out, b_, 4);
    if (dashes) out.push_back('-');
    AppendHex(out, c_, 4);
    if (dashes) out.push_back('-');
    AppendHex(out, d_[0], 2);
    AppendHex(out, d_[1], 2);
    if (dashes) out.push_back('-');
    for (std::size_t i = 2; i < 8; ++i) AppendHex(out, d_[i], 2);
    if (layout == 'B') out.push_back('}');
    if (layout == 'P') out.push_back(')');
    return out;
}

namespace {
// Goes through the byte order because the Guid fields are private. The shifts here cancel those in
// the constructor, so f.a arrives in a_ unchanged.
Guid FromFields(const Fields& f) {
    Guid::Bytes bytes{};
    for (std::size_t i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(f.a >> (8 * i));
    bytes[4] = static_cast<std::uint8_t>(f.b);
    bytes[5] = static_cast<std::uint8_t>(f.b >> 8);
    bytes[6] = static_cast<std::uint8_t>(f.c);
    bytes[7] = static_cast<std::uint8_t>(f.c >> 8);
    for (std::size_t i = 0; i < 8; ++i) bytes[8 + i] = f.d[i];
    return Guid(bytes);
}
}  // namespace

Guid Guid::Parse(std::string_view text) {
    Guid result;
    if (!TryParse(text, result)) throw FormatError(std::string(kUnrecognized));
    return result;
}

bool Guid::TryParse(std::string_view text, Guid& result) {
    const auto fields = ParseAny(text);
    result = fields ? FromFields(*fields) : Guid();
    return fields.has_value();
}

Guid Guid::ParseExact(std::string_view text, std::string_view format) {
    // Checked ahead of the text, so a bad format and a bad text give different messages. An empty
    // format counts as bad here, unlike in ToString.
    if (LayoutOf(format) == '\0') throw FormatError(std::string(kBadFormatSpecifier));
    Guid result;
    if (!TryParseExact(text, format, result)) throw FormatError(std::string(kUnrecognized));
    return result;
}

bool Guid::TryParseExact(std::string_view text, std::string_view format, Guid& result) {
    const auto fields = ParseLayout(Trim(text), LayoutOf(format));
    result = fields ? FromFields(*fields) : Guid();
    return fields.has_value();
}

// Compares numbers, not stored bytes, so the order matches that of the D text. Comparing
// ToByteArray results would look at the low byte of a_ first.
std::strong_ordering Guid::operator<=>(const Guid& other) const {
    if (auto c = a_ <=> other.a_; c != 0) return c;
    if (auto c = b_ <=> other.b_; c != 0) return c;
    if (auto c = c_ <=> other.c_; c != 0) return c;
    return d_ <=> other.d_;
}

// The second word joins b_ and c_ as ToByteArray lays them out. Different identifiers can share a
// hash, so equality still has to be tested.
std::size_t Guid::Hash() const {
    // The runtime's hash: the four 32-bit words xor-ed.
    const auto word = [this](std::size_t i) {
        return static_cast<std::uint32_t>(d_[i]) | static_cast<std::uint32_t>(d_[i + 1]) << 8 |
               static_cast<std::uint32_t>(d_[i + 2]) << 16 | static_cast<std::uint32_t>(d_[i + 3]) << 24;
    };
    return a_ ^ (static_cast<std::uint32_t>(b_) | static_cast<std::uint32_t>(c_) << 16) ^ word(0) ^ word(4);
}

}  // namespace Vell::Lang

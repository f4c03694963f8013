/*
 * Tests, parses and rewrites text: names, addresses, paths, letter case, tags, substrings and
 * encodings. A null MaybeText raises an error, gives false or is passed through as null, depending
 * on the function. Work on single characters goes through UTF-16 and back, so positions and
 * lengths there count UTF-16 units, not bytes. The shared regular expressions and the prefix list
 * are built on first use and then kept.
 */
#include "Oru/Core/Extensions/StringExtension.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "Vell/Core/Exception.h"
#include "Vell/Core/Text/Base64.h"
#include "Vell/Core/Text/TextCase.h"
#include "Vell/Core/Text/Utf16.h"
#include "Vell/Lang/Guid.h"
#include "Vell/Lang/NumberParse.h"
#include "Vell/Lang/StringSplit.h"
#include "Vell/Math/Random.h"
#include "Vell/Platform/Files.h"

namespace Oru::Core::Extensions::StringExtension {

namespace {

using Vell::ArgumentError;
using Vell::ArgumentNullError;
using Vell::ArgumentOutOfRangeError;
namespace Text = Vell::Text;

// The returned view points into the caller's text and must not outlive it.
std::string_view Require(MaybeText text, const char* parameter) {
    if (!text) throw ArgumentNullError::ForParameter(parameter);
    return *text;
}

std::string_view RequireNonEmpty(MaybeText text, const char* parameter) {
    if (!text || text->empty()) throw ArgumentNullError::ForParameter(parameter);
    return *text;
}

bool IsSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// Half of a surrogate pair is no character by itself, so it is passed through; a letter outside
// the basic plane therefore keeps its case.
char16_t UpperUnit(char16_t c) {
    return IsSurrogate(c) ? c : static_cast<char16_t>(u_toupper(static_cast<UChar32>(c)));
}

std::string_view TrimAscii(std::string_view s) {
    const auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The mail-address grammar the platform accepts: a dot-atom or quoted local
// part, a dot-atom or bracketed domain, optionally inside a display name's <>.
bool IsAtext(unsigned char c) {
    if (c >= 0x80) return true;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-/=?^_`{|}~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsDotAtom(std::string_view s) {
    // Refusing a leading dot also keeps s[i - 1] below in range.
    if (s.empty() || s.front() == '.' || s.back() == '.') return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '.') {
            if (s[i - 1] == '.') return false;
        } else if (!IsAtext(static_cast<unsigned char>(s[i]))) {
            return false;
        }
    }
    return true;
}

bool IsQuoted(std::string_view s) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        if (s[i] == '\\') {
            // Steps over the escaped character; a backslash right before the closing quote escapes
            // it and leaves the part unterminated.
            if (++i + 1 >= s.size()) return false;
        } else if (s[i] == '"' || s[i] == '\r' || s[i] == '\n') {
            return false;
        }
    }
    return true;
}

bool IsMailAddress(std::string_view addr) {
    // The last @ splits, because a quoted local part may hold others.
    const std::size_t at = addr.rfind('@');
    if (at == std::string_view::npos) return false;
    const std::string_view local = addr.substr(0, at);
    const std::string_view domain = addr.substr(at + 1);
    if (!IsDotAtom(local) && !IsQuoted(local)) return false;
    if (domain.size() >= 2 && domain.front() == '[' && domain.back() == ']')
        return domain.substr(1, domain.size() - 2).find_first_of("[]\\") == std::string_view::npos;
    return IsDotAtom(domain);
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// What a well-formed URI reference may contain (RFC 3986), with international
// characters allowed as the platform's IRI parsing does.
bool IsWellFormedUriReference(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) continue;
        if (c == '%') {
            // Needs both digits after the sign: "%41" passes, "%4" does not.
            if (i + 2 >= s.size() || !IsHexDigit(s[i + 1]) || !IsHexDigit(s[i + 2])) return false;
            i += 2;
            continue;
        }
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) continue;
        if (std::string_view("-._~:/?#[]@!$&'()*+,;=").find(static_cast<char>(c)) == std::string_view::npos)
            return false;
    }
    // Scans for the colon that ends a scheme. One that comes after /, ? or # belongs to the rest,
    // so "a/b:c" is relative.
    std::size_t scheme = 0;
    while (scheme < s.size() && s[scheme] != ':' && s[scheme] != '/' && s[scheme] != '?' && s[scheme] != '#')
        ++scheme;
    if (scheme == 0 || scheme == s.size() || s[scheme] != ':') return true;  // relative reference
    const unsigned char first = static_cast<unsigned char>(s[0]);
    if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) return false;
    for (std::size_t i = 1; i < scheme; ++i) {
        const char c = s[i];
        // The cast matters: bytes from 0x80 up got past the first loop, and isalnum must not be
        // given a negative value.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.')) return false;
    }
    const std::string_view rest = s.substr(scheme + 1);
    if (rest.starts_with("//")) {
        // Without a further separator find_first_of gives npos, and substr cuts the huge count
        // down to the end of the text.
        const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        if (authority.empty()) return false;
    }
    return true;
}

}  // namespace

const Vell::Regex& VariableRegex() {
    static const Vell::Regex r("^[a-zA-Z0-9_]+$");
    return r;
}

// Not anchored at either end, so it can match inside longer text.
const Vell::Regex& WebUrlRegex() {
    static const Vell::Regex r(
        R"(((www.?)|(https:\/\/))[-a-zA-Z0-9@:%._\+~#=]{1,256}\.[a-zA-Z0-9()]{1,6}\b([-a-zA-Z0-9()@:%_\+.~#?&//=]*))");
    return r;
}

// Three or six digits after the #: "#1af" and "#11aaff" pass, "#11aa" does not.
const Vell::Regex& HexadecimalRegex() {
    static const Vell::Regex r("^#([a-fA-F0-9]{6}|[a-fA-F0-9]{3})$");
    return r;
}

const Vell::Regex& HtmlRegex() {
    // The lazy quantifier ends each match at the nearest closing bracket; a greedy one would
    // swallow the text between two tags.
    static const Vell::Regex r("<.*?>");
    return r;
}

const std::vector<std::string>& PrivateMemberPrefixes() {
    static const std::vector<std::string> prefixes{"_", "m_"};
    return prefixes;
}

bool IsNullOrEmptyOrWhiteSpace(MaybeText self) {
    if (!self) return true;
    for (char16_t c : Text::ToUtf16(*self))
        if (!u_isUWhiteSpace(static_cast<UChar32>(c))) return false;
    return true;
}

bool IsVariableName(MaybeText variableName) {
    return VariableRegex().IsMatch(Require(variableName, "variableName"));
}

bool IsHexadecimal(MaybeText hexadecimalString) {
    return HexadecimalRegex().IsMatch(Require(hexadecimalString, "hexadecimalString"));
}

bool IsWebUrl(MaybeText webUrl) {
    return WebUrlRegex().IsMatch(Require(webUrl, "webUrl"));
}

// Null and empty raise errors; text that is merely malformed, blanks included, gives false.
bool IsEmail(MaybeText emailAddress) {
    if (!emailAddress) throw ArgumentNullError::ForParameter("address");
    if (emailAddress->empty())
        throw ArgumentError("The parameter 'address' cannot be an empty string.", "address");
    std::string_view text = TrimAscii(*emailAddress);
    if (!text.empty() && text.back() == '>') {
        const std::size_t open = text.rfind('<');
        if (open == std::string_view::npos) return false;
        const std::string_view display = TrimAscii(text.substr(0, open));
        if (display.find_first_of("<>") != std::string_view::npos) return false;
        if (display.starts_with('"') && !IsQuoted(display)) return false;
        // The length drops both brackets: with 6 characters and the opening bracket at 2, it takes
        // 2 characters from index 3.
        text = text.substr(open + 1, text.size() - open - 2);
    }
    return IsMailAddress(text);
}

// Stricter than IsEmail: at least two characters are needed before the @, and neither display
// names nor quoted parts match.
bool IsEmailAddress(MaybeText self) {
    static constexpr std::string_view pattern =
        R"(^[a-zA-Z0-9+=_]+[a-zA-Z0-9+=_.]+@[a-zA-Z0-9][\w\.-]*[a-zA-Z0-9]\.[a-zA-Z][a-zA-Z\.]*[a-zA-Z]$)";
    return Vell::Regex::IsMatch(Require(self, "self"), pattern);
}

// Matches an address that stands between white space or the text's ends, with an optional port.
// Each group stops at 255, so 256 fails; the port is only held to two to five digits. Null and
// empty give false, not an error.
bool IsValidIPv4(MaybeText self) {
    static constexpr std::string_view pattern =
        R"((?:^|\s)([a-z]{3,6}(?=://))?(://)?((?:25[0-5]|2[0-4]\d|[01]?\d\d?)\.(?:25[0-5]|2[0-4]\d|[01]?\d\d?)\.(?:25[0-5]|2[0-4]\d|[01]?\d\d?)\.(?:25[0-5]|2[0-4]\d|[01]?\d\d?))(?::(\d{2,5}))?(?:\s|$))";
    if (!self || self->empty()) return false;
    return Vell::Regex::IsMatch(*self, pattern);
}

bool IsValidGuid(MaybeText self) {
    Vell::Lang::Guid guid;
    return Vell::Lang::Guid::TryParse(Require(self, "self"), guid);
}

bool IsValidGuid(MaybeText self, MaybeText format) {
    const std::string_view text = Require(self, "self");
    const std::string_view layout = Require(format, "format");
    Vell::Lang::Guid guid;
    // Only an unknown layout is turned into false; the null checks above still throw.
    try {
        return Vell::Lang::Guid::TryParseExact(text, layout, guid);
    } catch (const Vell::FormatError&) {
        return false;  // a layout letter the parser does not know
    }
}

// The comparison is case-sensitive and starts at the first character, so leading blanks give
// false.
bool IsHTMLModel(MaybeText self) {
    if (IsNullOrEmptyOrWhiteSpace(self)) return false;
    return self->starts_with("<!DOCTYPE") || self->starts_with("<html");
}

// Relative references count as valid, so a bare word such as "abc" passes.
bool IsValidUrlWithOptionalParams(MaybeText self) {
    if (IsNullOrEmptyOrWhiteSpace(self)) return false;
    return IsWellFormedUriReference(*self);
}

namespace Detail {

// Reads an enum from a number or from comma-separated names; bits is written only on success.
// Signed negatives are stored sign-extended to 64 bits.
bool ParseEnumText(std::string_view text,
                   const std::vector<std::pair<std::string_view, std::uint64_t>>& names, bool isSigned,
                   int bytes, std::uint64_t& bits) {
    text = TrimAscii(text);
    if (text.empty()) return false;
    const char first = text.front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
        std::int64_t number = 0;
        if (!Vell::Lang::NumberParse::TryParseInt64(text, number)) return false;
        const int width = bytes * 8;
        if (isSigned) {
            // Skipped at 64 bits, where the parse has already set the range and computing the
            // limit would overflow. One signed byte gives max = 127, so -128 to 127 passes.
            if (width < 64) {
                const std::int64_t max = (std::int64_t{1} << (width - 1)) - 1;
                if (number > max || number < -max - 1) return false;
            }
        } else {
            if (number < 0) return false;
            // One unsigned byte allows 0 to 255; shifting by 64 would be undefined, hence the
            // width test.
            if (width < 64 && static_cast<std::uint64_t>(number) >= (std::uint64_t{1} << width)) return false;
        }
        bits = static_cast<std::uint64_t>(number);
        return true;
    }
    std::uint64_t combined = 0;
    // Names combine as flags: with A = 1 and B = 4, "a, B" gives 5. One unknown name fails the
    // whole text.
    for (std::string_view piece : Vell::Lang::Split(text, ',')) {
        piece = TrimAscii(piece);
        const auto it = std::find_if(names.begin(), names.end(), [&](const auto& entry) {
            return EqualsIgnoreCaseAscii(entry.first, piece);
        });
        if (it == names.end()) return false;
        combined |= it->second;
    }
    bits = combined;
    return true;
}

}  // namespace Detail

std::string GetPathElementAt(MaybeText path, int index) {
    const std::vector<std::string_view> parts = Vell::Lang::Split(Require(path, "path"), '/');
    // An index off either end gives an empty string, not an error.
    if (index < 0 || index > static_cast<int>(parts.size()) - 1) return {};
    return std::string(parts[static_cast<std::size_t>(index)]);
}

bool ContainsDirectory(MaybeText path, MaybeText directoryName) {
    const std::string_view p = Require(path, "path");
    const std::string_view name = Require(directoryName, "directoryName");
    for (std::string_view piece : Vell::Lang::Split(p, '/'))
        if (piece == name) return true;
    return false;
}

void EnsureDirectoryExistence(MaybeText directoryPath) {
    const std::filesystem::path dir(RequireNonEmpty(directoryPath, "directoryPath"));
    // Creates missing parents too, and throws if the file system refuses. A plain file of that
    // name counts as existing, and then nothing is made.
    if (!std::filesystem::exists(dir)) std::filesystem::create_directories(dir);
}

std::string ToAssetPath(MaybeText fullPathOfAsset) {
    std::string path(RequireNonEmpty(fullPathOfAsset, "fullPathOfAsset"));
    // Must precede the comparison, as generic_string writes forward slashes.
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::string dataPath = Vell::Files::dataPath().generic_string();
    // With data path "C:/P/Assets", "C:/P/Assets/a.png" becomes "Assets/a.png". The empty check is
    // needed because any text starts with the empty one.
    if (!dataPath.empty() && path.starts_with(dataPath)) path = "Assets" + path.substr(dataPath.size());
    return path;
}

bool IsPackagePath(MaybeText assetPath) {
    return RequireNonEmpty(assetPath, "assetPath").starts_with("Packages/");
}

// Null stays null and empty stays empty, which also guards the access to units[0].
std::optional<std::string> ToUpperFirstLetter(MaybeText self) {
    if (!self) return std::nullopt;
    if (self->empty()) return std::string();
    std::u16string units = Text::ToUtf16(*self);
    units[0] = UpperUnit(units[0]);
    return Text::ToUtf8(units);
}

// Drops at most one prefix: "m_speed" gives "Speed", while "_m_speed" gives "M_speed". If nothing
// is left after that, it throws.
std::string ToDisplayName(MaybeText fieldName) {
    std::string_view name = Require(fieldName, "fieldName");
    for (const std::string& prefix : PrivateMemberPrefixes()) {
        if (name.starts_with(prefix)) {
            name.remove_prefix(prefix.size());
            break;
        }
    }
    if (name.empty()) throw ArgumentOutOfRangeError::ForParameter("index");
    return *ToUpperFirstLetter(name);
}

std::optional<std::string> AddSpacesBeforeCapitals(MaybeText content) {
    if (!content) return std::nullopt;
    std::u16string units = Text::ToUtf16(*content);
    // Runs from right to left so that an insertion shifts only units already visited; the signed
    // index keeps very short texts out of the loop. A capital counts when a small letter follows:
    // "myHTMLPage" becomes "myHTML Page".
    for (int i = static_cast<int>(units.size()) - 2; i >= 1; --i) {
        const auto at = static_cast<std::size_t>(i);
        if (u_isupper(units[at]) && u_islower(units[at + 1]) && units[at - 1] != u' ')
            units.insert(at, 1, u' ');
    }
    return Text::ToUtf8(units);
}

// Lowers the whole text, then raises the first letter of each piece: "MAX_HP" becomes "Max Hp".
std::optional<std::string> FromAllCapsToReadableFormat(MaybeText content) {
    if (!content || content->empty())
        return content ? std::optional<std::string>(std::string()) : std::nullopt;
    const std::u16string lower = Text::ToUtf16(Text::ToLowerInvariant(*content));
    std::u16string out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = lower.find(u'_', start);
        std::u16string piece =
            lower.substr(start, at == std::u16string::npos ? std::u16string::npos : at - start);
        // A leading, trailing or doubled underscore yields an empty piece and ends here.
        if (piece.empty()) throw ArgumentOutOfRangeError::ForParameter("index");
        piece[0] = UpperUnit(piece[0]);
        if (!out.empty()) out += u' ';
        out += piece;
        if (at == std::u16string::npos) break;
        start = at + 1;
    }
    return Text::ToUtf8(out);
}

std::optional<std::string> FromReadableFormatToAllCaps(MaybeText content) {
    if (!content) return std::nullopt;
    std::string upper = Text::ToUpperInvariant(*content);
    std::replace(upper.begin(), upper.end(), ' ', '_');
    return upper;
}

std::string StripHtmlTags(MaybeText text) {
    return HtmlRegex().Replace(Require(text, "text"), "");
}

std::optional<std::string> RemoveXMLTags(MaybeText s, char16_t tagStartChar, char16_t tagEndChar) {
    if (!s) return std::nullopt;
    if (s->empty()) return std::string();
    std::u16string units = Text::ToUtf16(*s);
    for (;;) {
        // With square brackets as tag characters, "a[b]c[d" loses "[b]" and then stops, as the
        // second tag never closes: "ac[d". If both characters are equal, close is open itself and
        // just that one unit goes.
        const std::size_t open = units.find(tagStartChar);
        if (open == std::u16string::npos) break;
        const std::size_t close = units.find(tagEndChar, open);
        if (close == std::u16string::npos) break;
        units.erase(open, close - open + 1);
    }
    return Text::ToUtf8(units);
}

// 0 and 1 both mean the first occurrence; too few occurrences give -1.
int IndexOfNth(MaybeText str, MaybeText subStr, int nth) {
    if (nth < 0)
        throw ArgumentOutOfRangeError("Can not find a negative index of substring in string.", "nth");
    const std::string_view text = Require(str, "str");
    const std::string_view value = Require(subStr, "subStr");
    int found = Text::IndexOf(text, value);
    // Resuming one unit on lets matches overlap: the second "aa" in "aaa" is at 1.
    for (int i = 1; i < nth && found != -1; ++i) found = Text::IndexOf(text, value, found + 1);
    return found;
}

int IndexOfNth(MaybeText str, char16_t value, int nth) {
    return IndexOfNth(str, MaybeText(Text::ToUtf8(std::u16string(1, value))), nth);
}

std::string Substring(std::string_view self, MaybeText end, bool includeEnd) {
    return Substring(self, 0, end, includeEnd);
}

// Cuts at the last occurrence of the marker: "a/b/c" with start 0 and marker "/" gives "a/b", or
// "a/b/" with includeEnd.
std::string Substring(std::string_view self, int startIndex, MaybeText end, bool includeEnd) {
    const std::string_view marker = Require(end, "end");
    const int at = Text::LastIndexOf(self, marker);
    if (at >= 0) {
        const int length = at - startIndex + (includeEnd ? Text::Utf16Length(marker) : 0);
        // A marker that is lacking, or lies before startIndex, leads to the rest of the text:
        // start 4 in "a/b/c" gives 3 - 4 = -1 and so "c".
        if (length >= 0) return Text::Substring(self, startIndex, length);
    }
    return Text::Substring(self, startIndex);
}

// Moves the first count units to the end: "abcde" by 2 gives "cdeab". A count equal to the length
// changes nothing.
std::string Rotate(std::string_view self, int count) {
    const std::u16string units = Text::ToUtf16(self);
    if (count < 0 || count > static_cast<int>(units.size()))
        throw ArgumentOutOfRangeError::ForParameter("count");
    const auto n = static_cast<std::size_t>(count);
    return Text::ToUtf8(units.substr(n) + units.substr(0, n));
}

std::string Reverse(std::string_view self) {
    std::u16string units = Text::ToUtf16(self);
    std::reverse(units.begin(), units.end());
    // A pair reversed would be two lone halves; keep each pair in its order.
    for (std::size_t i = 0; i + 1 < units.size(); ++i) {
        if (units[i] >= 0xDC00 && units[i] <= 0xDFFF && units[i + 1] >= 0xD800 && units[i + 1] <= 0xDBFF) {
            std::swap(units[i], units[i + 1]);
            // Steps past the mended pair so that its second half is not paired with the unit after
            // it.
            ++i;
        }
    }
    return Text::ToUtf8(units);
}

std::string RandomInsecure(int length, std::optional<int> seed) {
    static constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    if (length < 0) throw ArgumentOutOfRangeError("Length cannot be less than zero.", "length");
    // Saved before seeding and put back at the end, so a seeded call leaves the shared sequence as
    // it found it. Unseeded calls do advance it.
    const Vell::Random::State saved = Vell::Random::state();
    if (seed) Vell::Random::InitState(*seed);
    std::string text;
    text.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i)
        text.push_back(
            alphabet[static_cast<std::size_t>(Vell::Random::Range(0, static_cast<int>(alphabet.size())))]);
    if (seed) Vell::Random::SetState(saved);
    return text;
}

// Small letters and digits only; a negative length gives empty text where RandomInsecure throws.
std::string GenerateRandomString(int length) {
    static constexpr std::string_view alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string text;
    for (int i = 0; i < length; ++i)
        text.push_back(
            alphabet[static_cast<std::size_t>(Vell::Random::Range(0, static_cast<int>(alphabet.size())))]);
    return text;
}

std::string ToBase64String(std::string_view input) {
    return Vell::Base64::Encode(input);
}

std::string FromBase64String(std::string_view input) {
    const std::vector<std::uint8_t> bytes = Vell::Base64::Decode(input);
    // Through UTF-16 and back so malformed sequences come out as U+FFFD.
    return Text::ToUtf8(
        Text::ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

// Two bytes for each UTF-16 unit, low byte first and with no byte order mark added: "A" gives
// 0x41, 0x00.
std::vector<std::uint8_t> ToBytes(std::string_view self) {
    std::vector<std::uint8_t> bytes;
    for (char16_t c : Text::ToUtf16(self)) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return bytes;
}

}  // namespace Oru::Core::Extensions::StringExtension

/*
 * Expands composite format patterns into text in one left-to-right pass. FormatList copies literal
 * characters, and for an item it reads index, alignment and format in that order, asks the chosen
 * argument for its text and pads it. FormatArg::Text picks a formatter by the stored kind and
 * hands the item's format on to the number, date or span code. Errors are thrown before the result
 * is returned, so a caller never sees partial output.
 */
#include "Vell/Lang/StringFormat.h"

#include "Vell/Core/Exception.h"
#include "Vell/Lang/NumberFormat.h"

namespace Vell::Lang {
namespace {

[[noreturn]] void BadPattern() {
    throw FormatError("Input string was not in a correct format.");
}

// Alignment counts UTF-16 code units, as the runtime's strings do.
int CodeUnits(std::string_view text) {
    int units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) continue;
        // Continuation bytes were skipped above, so this runs once per character. A four-byte
        // sequence is a surrogate pair in UTF-16 and counts 2; a two-byte letter such as an
        // accented e counts 1.
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

template <typename T>
std::string IntegerText(std::uint64_t bits, std::string_view format) {
    // The constructor widened the value to 64 bits. Narrowing it again restores the number, so an
    // 8-bit -1 is again -1, and selects the formatting for its own width.
    return NumberFormat::Format(static_cast<T>(bits), format);
}

}  // namespace

std::string FormatArg::Text(std::string_view format) const {
    switch (kind_) {
        case Kind::Signed:
            // Only signed values need their width back, since widening repeats the sign bit. An
            // unsigned value gains nothing but zeros.
            switch (bits_) {
                case 8:
                    return IntegerText<std::int8_t>(static_cast<std::uint64_t>(signed_), format);
                case 16:
                    return IntegerText<std::int16_t>(static_cast<std::uint64_t>(signed_), format);
                case 32:
                    return IntegerText<std::int32_t>(static_cast<std::uint64_t>(signed_), format);
                default:
                    return NumberFormat::Format(signed_, format);
            }
        case Kind::Unsigned:
            return NumberFormat::Format(unsigned_, format);
        case Kind::Single:
            return NumberFormat::Format(single_, format);
        case Kind::Double:
            return NumberFormat::Format(double_, format);
        case Kind::Bool:
            return bool_ ? "True" : "False";
        case Kind::Char:
            return std::string(1, char_);
        case Kind::Text:
            return std::string(text_);
        case Kind::Date:
            return date_->ToString(format);
        case Kind::Span:
            return span_->ToString(format);
    }
    return {};
}

std::string StringFormat::FormatList(std::string_view pattern, std::initializer_list<FormatArg> args) {
    std::string out;
    // A size guess to save reallocations; the string still grows when arguments run longer.
    out.reserve(pattern.size() + 8 * args.size());
    const std::size_t n = pattern.size();
    std::size_t i = 0;
    while (i < n) {
        const char ch = pattern[i++];
        // Outside an item a closing brace is legal only when doubled.
        if (ch == '}') {
            if (i < n && pattern[i] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            BadPattern();
        }
        if (ch != '{') {
            out.push_back(ch);
            continue;
        }
        if (i < n && pattern[i] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        // The index must follow the brace at once, so "{ 0}" is malformed although "{0 }" is
        // accepted.
        if (i >= n || pattern[i] < '0' || pattern[i] > '9') BadPattern();
        std::size_t index = 0;
        while (i < n && pattern[i] >= '0' && pattern[i] <= '9') {
            index = index * 10 + static_cast<std::size_t>(pattern[i++] - '0');
            // Checked after each digit, which keeps the running value far below overflow however
            // many digits follow.
            if (index >= 1'000'000) BadPattern();
        }
        while (i < n && pattern[i] == ' ') ++i;
        int width = 0;
        bool leftAlign = false;
        if (i < n && pattern[i] == ',') {
            ++i;
            while (i < n && pattern[i] == ' ') ++i;
            if (i < n && pattern[i] == '-') {
                leftAlign = true;
                ++i;
            }
            if (i >= n || pattern[i] < '0' || pattern[i] > '9') BadPattern();
            while (i < n && pattern[i] >= '0' && pattern[i] <= '9') {
                width = width * 10 + (pattern[i++] - '0');
                if (width >= 1'000'000) BadPattern();
            }
            while (i < n && pattern[i] == ' ') ++i;
        }
        std::string format;
        if (i < n && pattern[i] == ':') {
            ++i;
            for (;;) {
                if (i >= n) BadPattern();
                const char c = pattern[i];
                if (c == '}') {
                    // A doubled brace is read as an escape before it can end the item, so "{0:x}}"
                    // collects "x}", runs out of pattern and throws.
                    if (i + 1 < n && pattern[i + 1] == '}') {
                        format.push_back('}');
                        i += 2;
                        continue;
                    }
                    break;
                }
                if (c == '{') {
                    if (i + 1 < n && pattern[i + 1] == '{') {
                        format.push_back('{');
                        i += 2;
                        continue;
                    }
                    BadPattern();
                }
                format.push_back(c);
                ++i;
            }
        }
        if (i >= n || pattern[i] != '}') BadPattern();
        ++i;
        // Tested once the item is fully parsed, so a syntax error in an item is reported ahead of
        // its bad index.
        if (index >= args.size())
            throw FormatError(
                "Index (zero based) must be greater than or equal to zero and less than the size of the "
                "argument "
                "list.");
        std::string text = args.begin()[index].Text(format);
        // Zero or negative when the text already fills the width, and then the text goes out
        // whole, never cut. "{0,5}" with "42" gives three spaces and then 42.
        const int pad = width - CodeUnits(text);
        if (pad > 0 && !leftAlign) out.append(static_cast<std::size_t>(pad), ' ');
        out += text;
        if (pad > 0 && leftAlign) out.append(static_cast<std::size_t>(pad), ' ');
    }
    return out;
}

}  // namespace Vell::Lang

/*
 * Holds the scanning and digit helpers on which custom date formats are built: a caller measures a
 * run of one letter, prints its field, and offers other characters to AppendLiteral. Malformed
 * patterns leave through BadFormat, which throws.
 */
#include "Vell/Lang/CustomFormat.h"

#include "Vell/Core/Exception.h"

namespace Vell::Lang::CustomFormat {

void BadFormat() {
    throw FormatError("Input string was not in a correct format.");
}

// The index must lie inside the format; the result is then at least 1, so a scanner that steps by
// it moves on.
int RepeatCount(std::string_view format, std::size_t at) {
    std::size_t end = at;
    while (end < format.size() && format[end] == format[at]) ++end;
    return static_cast<int>(end - at);
}

void AppendPadded(std::string& out, std::int64_t value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width) out.append(static_cast<std::size_t>(width) - text.size(), '0');
    out += text;
}

std::string FractionDigits(std::int64_t fractionTicks, int count, bool trimZeros) {
    if (count > 7) BadFormat();
    // Cuts digits without rounding: 1,239,999 ticks with count 3 become 123.
    for (int k = count; k < 7; ++k) fractionTicks /= 10;
    std::string digits;
    AppendPadded(digits, fractionTicks, count);
    if (trimZeros)
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return digits;
}

bool AppendLiteral(std::string_view format, std::size_t& at, std::string& out) {
    const char ch = format[at];
    switch (ch) {
        case '\'':
        case '"': {
            const std::size_t close = format.find(ch, at + 1);
            if (close == std::string_view::npos) BadFormat();
            out += format.substr(at + 1, close - at - 1);
            at = close + 1;
            return true;
        }
        case '\\':
            if (at + 1 >= format.size()) BadFormat();
            out.push_back(format[at + 1]);
            at += 2;
            return true;
        case '%':
            if (at + 1 >= format.size() || format[at + 1] == '%') BadFormat();
            // Steps over the percent sign alone, so the caller reads the next character as a
            // specifier.
            at += 1;
            return true;
        default:
            return false;
    }
}

}  // namespace Vell::Lang::CustomFormat

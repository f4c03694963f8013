/*
 * Turns integers and floating-point values into text under standard specifiers such as "F2" or
 * custom patterns such as "#,##0.00". ParseSpecifier decides which of the two a format is. The
 * value becomes a Number, decimal digits with a scale, which RoundDigits shortens and an Append
 * function or FormatCustom lays out. Floating-point digits come from std::to_chars, with exact
 * ties redone away from zero, while integers start from their full digits and are rounded at
 * layout. No state is kept between calls.
 */
#include "Vell/Lang/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "Vell/Core/Exception.h"

namespace Vell::Lang {
namespace {

constexpr std::string_view kBadSpecifier = "Format specifier was invalid.";
constexpr std::string_view kPerMille = "\xE2\x80\xB0";
constexpr int kMaxPrecision = 999;

// A number as decimal digits: value = 0.digits x 10^scale. digits has no
// leading or trailing zeros; empty means zero.
struct Number {
    // 1250 is "125" with scale 4, and 0.05 is "5" with scale -1.
    std::string digits;
    int scale = 0;
    bool negative = false;
    // Floating-point values keep the sign of a zero result ("-0.00").
    bool floating = false;
};

// Reads a std::to_chars result ("1.25e+03" or "1250.000") into digits and scale.
void ReadChars(std::string_view text, Number& n) {
    n.digits.clear();
    int intDigits = 0;
    bool seenPoint = false;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] == '.') {
            seenPoint = true;
            continue;
        }
        n.digits.push_back(text[i]);
        if (!seenPoint) ++intDigits;
    }
    // from_chars does not accept a leading '+', so it is stepped over; a '-' is left for it to
    // read.
    int exponent = 0;
    if (i < text.size())
        std::from_chars(text.data() + i + 1 + (text[i + 1] == '+'), text.data() + text.size(), exponent);
    // Each leading zero dropped below lowers the scale by one: "0.0050" starts at 1, loses three
    // zeros and ends as "5" with scale -2.
    n.scale = intDigits + exponent;
    std::size_t lead = 0;
    while (lead < n.digits.size() && n.digits[lead] == '0') ++lead;
    n.digits.erase(0, lead);
    n.scale -= static_cast<int>(lead);
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (n.digits.empty()) n.scale = 0;
}

// Long enough for every digit of a double's exact expansion.
constexpr int kCharsCapacity = 1500;
// The smallest double is 2^-1074, so decimals past 1074 are zeros, which DigitAt can supply. With
// this cap the longest text is 309 integer digits, a point and 1101 decimals, which fits
// kCharsCapacity.
constexpr int kMaxExactDecimals = 1100;

template <typename... Args>
void ToChars(Number& n, double magnitude, Args... args) {
    char buffer[kCharsCapacity];
    auto result = std::to_chars(buffer, buffer + kCharsCapacity, magnitude, args...);
    ReadChars(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), n);
}

// Whether magnitude x 10^k lies exactly halfway between two integers; the
// half-even rounding of to_chars then has to be turned away from zero.
bool IsExactTie(double magnitude, int k) {
    // Zero has to leave here: the loop that strips factors of two would not end for it.
    if (magnitude == 0.0 || !std::isfinite(magnitude)) return false;
    int e = 0;
    const double fraction = std::frexp(magnitude, &e);
    // Makes the fraction a whole 53-bit integer without loss. After the loop, magnitude is m x 2^e
    // with m odd.
    auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    e -= 53;
    while ((m & 1) == 0) {
        m >>= 1;
        ++e;
    }
    // For k >= 0, m x 5^k is odd, so the product ends in one half exactly when e + k is -1. 0.125
    // at k = 2 has m = 1 and e = -3: it is 12.5, a tie.
    if (e + k + 1 != 0) return false;
    if (k >= 0) return true;
    // For negative k, m must also be divisible by 5^-k, as with 25 at k = -1, which is 2.5. 5^23
    // exceeds 2^53, so no m qualifies beyond 22, and pow5 stays within 64 bits.
    if (-k > 22) return false;
    std::uint64_t pow5 = 1;
    for (int i = 0; i < -k; ++i) pow5 *= 5;
    return m % pow5 == 0;
}

// Keeps the first pos digits; the next one rounds up at 5 or more unless the
// digits are already correctly rounded.
void RoundDigits(Number& n, int pos, bool roundHalfUp) {
    const int len = static_cast<int>(n.digits.size());
    // pos may lie outside the digits. Past the end nothing is cut; below zero the i == pos test
    // stops a round-up. To two decimals, 0.0006 has pos -1 and becomes zero, while 0.006 has pos 0
    // and becomes 0.01.
    int i = std::clamp(pos, 0, len);
    if (roundHalfUp && i == pos && i < len && n.digits[static_cast<std::size_t>(i)] >= '5') {
        while (i > 0 && n.digits[static_cast<std::size_t>(i - 1)] == '9') --i;
        if (i > 0) {
            ++n.digits[static_cast<std::size_t>(i - 1)];
        } else {
            // No digit is left to take the carry, so it becomes a new leading 1: 9.996 to two
            // decimals goes from "9996" with scale 1 to "1" with scale 2.
            ++n.scale;
            n.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && n.digits[static_cast<std::size_t>(i - 1)] == '0') --i;
    }
    n.digits.resize(static_cast<std::size_t>(i));
    // Zero has one form, no digits and scale 0, and FormatCustom tests for both.
    if (i == 0) {
        if (!n.floating) n.negative = false;
        n.scale = 0;
    }
}

Number FloatingNumber(double value) {
    Number n;
    n.floating = true;
    n.negative = std::signbit(value);
    return n;
}

// The exact value rounded to `decimals` places, ties away from zero.
Number FixedDigits(double value, int decimals) {
    Number n = FloatingNumber(value);
    const double magnitude = std::fabs(value);
    decimals = std::min(decimals, kMaxExactDecimals);
    // std::to_chars alone would give 0.12 for 0.125. One more decimal shows the tie in full, and
    // RoundDigits then makes it 0.13.
    if (IsExactTie(magnitude, decimals)) {
        ToChars(n, magnitude, std::chars_format::fixed, decimals + 1);
        RoundDigits(n, n.scale + decimals, true);
    } else {
        ToChars(n, magnitude, std::chars_format::fixed, decimals);
    }
    return n;
}

// The scale of the exact value (magnitude = 0.d x 10^scale); 40 digits are
// more than any double needs to keep a rounding from reaching the next power.
int DecimalScale(double magnitude) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 40);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    // Scientific text has one digit before the point and a Number has none, hence the 1: 1.25e+03
    // gives 4.
    return exponent + 1;
}

// The exact value rounded to `count` significant digits, ties away from zero.
Number SignificantDigits(double value, int count) {
    Number n = FloatingNumber(value);
    const double magnitude = std::fabs(value);
    // Zero has no leading digit for DecimalScale to place; the empty Number already stands for it.
    if (magnitude == 0.0) return n;
    count = std::min(count, kMaxExactDecimals);
    // The power count - scale brings the last kept digit to the units place: 1250 to two digits is
    // tested as 12.5, a tie, and becomes 1300.
    if (IsExactTie(magnitude, count - DecimalScale(magnitude))) {
        ToChars(n, magnitude, std::chars_format::scientific, count);
        RoundDigits(n, count, true);
    } else {
        ToChars(n, magnitude, std::chars_format::scientific, count - 1);
    }
    return n;
}

// Keeps T for to_chars, so 0.1f gives the single digit "1"; widened to double first, it would give
// 0.10000000149011612.
template <typename T>
Number ShortestDigits(T value) {
    Number n = FloatingNumber(static_cast<double>(value));
    char buffer[64];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    ReadChars(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), n);
    return n;
}

// Returns the letter of a standard format, with precision -1 when no digits follow, or '\0' for a
// custom pattern. "F2" gives 'F' and 2, while "0.00" and "F2x" are patterns. An unknown letter is
// returned as it is, and the callers raise FormatError for it.
char ParseSpecifier(std::string_view format, int& precision) {
    precision = -1;
    if (format.empty()) return 'G';
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return '\0';
    int value = 0;
    std::size_t i = 1;
    for (; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i) {
        // Tested before the multiplication, so value stays below 10^9 and int cannot overflow.
        if (value >= 100'000'000) throw FormatError(std::string(kBadSpecifier));
        value = value * 10 + (format[i] - '0');
    }
    if (i != format.size()) return '\0';
    // Patterns may come from design data: a precision beyond any digit a
    // number has would only build a huge text.
    if (value > kMaxPrecision) throw FormatError(std::string(kBadSpecifier));
    if (format.size() > 1) precision = value;
    return c;
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Supplies zeros once the stored digits run out. cursor then stays at the end, so comparing it
// with the size tells whether real digits remain.
char DigitAt(const Number& n, std::size_t& cursor) {
    return cursor < n.digits.size() ? n.digits[cursor++] : '0';
}

void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
    out.push_back(expChar);
    if (value < 0) {
        out.push_back('-');
        value = -value;
    } else if (positiveSign) {
        out.push_back('+');
    }
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < minDigits)
        out.append(static_cast<std::size_t>(minDigits) - text.size(), '0');
    out += text;
}

// Expects n already rounded to `decimals`, as surplus digits are just left out. 1250 with two
// decimals, grouped, gives "1,250.00".
void AppendFixed(std::string& out, const Number& n, int decimals, bool grouped) {
    int digPos = n.scale;
    std::size_t cursor = 0;
    if (digPos > 0) {
        std::string integer;
        integer.reserve(static_cast<std::size_t>(digPos));
        for (int i = 0; i < digPos; ++i) integer.push_back(DigitAt(n, cursor));
        if (grouped) {
            for (std::size_t i = 0; i < integer.size(); ++i) {
                // A comma goes wherever the number of digits still to come is a multiple of three.
                if (i > 0 && (integer.size() - i) % 3 == 0) out.push_back(',');
                out.push_back(integer[i]);
            }
        } else {
            out += integer;
        }
    } else {
        out.push_back('0');
    }
    if (decimals > 0) {
        out.push_back('.');
        // A negative scale counts the zeros between the point and the first digit: 0.05 writes one
        // zero, then the 5.
        if (digPos < 0) {
            const int zeroes = std::min(-digPos, decimals);
            out.append(static_cast<std::size_t>(zeroes), '0');
            decimals -= zeroes;
        }
        for (; decimals > 0; --decimals) out.push_back(DigitAt(n, cursor));
    }
}

// maxDigits includes the digit before the point, so "E2" arrives as 3 and 1250 gives "1.25E+003".
void AppendScientific(std::string& out, const Number& n, int maxDigits, char expChar) {
    std::size_t cursor = 0;
    out.push_back(DigitAt(n, cursor));
    if (maxDigits != 1) {
        out.push_back('.');
        for (int i = 1; i < maxDigits; ++i) out.push_back(DigitAt(n, cursor));
    }
    // The exponent is one below the scale. Zero is set apart, as its scale of 0 would give -1.
    AppendExponent(out, n.digits.empty() ? 0 : n.scale - 1, expChar, 3, true);
}

void AppendGeneral(std::string& out, const Number& n, int maxDigits, char expChar) {
    int digPos = n.scale;
    bool scientific = false;
    // Exponent form starts when the integer part is longer than maxDigits or more than three zeros
    // follow the point: 0.0001 has scale -3 and stays, 0.00001 becomes 1E-05.
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    std::size_t cursor = 0;
    if (digPos > 0) {
        for (; digPos > 0; --digPos) out.push_back(DigitAt(n, cursor));
    } else {
        out.push_back('0');
    }
    if (cursor < n.digits.size() || digPos < 0) {
        out.push_back('.');
        for (; digPos < 0; ++digPos) out.push_back('0');
        while (cursor < n.digits.size()) out.push_back(n.digits[cursor++]);
    }
    if (scientific) AppendExponent(out, n.scale - 1, expChar, 2, true);
}

// Start of the given section (0 positive, 1 negative, 2 zero) of a custom
// pattern; 0 when the pattern has no such section.
std::size_t FindSection(std::string_view f, int section) {
    if (section == 0) return 0;
    std::size_t src = 0;
    while (src < f.size()) {
        const char ch = f[src++];
        if (ch == '\'' || ch == '"') {
            while (src < f.size() && f[src++] != ch) {
            }
        } else if (ch == '\\') {
            if (src < f.size()) ++src;
        } else if (ch == ';') {
            if (--section != 0) continue;
            // Quoted and escaped semicolons were skipped above, so this one separates sections. An
            // empty section counts as absent and falls back to the first.
            if (src < f.size() && f[src] != ';') return src;
            return 0;
        }
    }
    return 0;
}

bool IsPerMille(std::string_view f, std::size_t at) {
    return f.substr(at, kPerMille.size()) == kPerMille;
}

// Works in two passes over one section. The first counts placeholders and finds scaling, grouping
// and exponent, so that the number can be rounded; the second copies the pattern and puts digits
// in the placeholders. Both must skip quotes, escapes and exponents alike, or digits and
// placeholders would fall out of step.
std::string FormatCustom(Number& n, std::string_view f) {
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = 0x7FFFFFFF;
    int lastDigit = 0;
    bool scientific = false;
    int thousandPos = -1;
    int thousandCount = 0;
    bool thousandSeps = false;
    int scaleAdjust = 0;

    std::size_t section = FindSection(f, n.digits.empty() ? 2 : n.negative ? 1 : 0);
    // Repeats at most once. A repeat happens when rounding left no digits, and the next pass then
    // takes the branch that does not round.
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandSeps = false;
        scaleAdjust = 0;
        std::size_t src = section;
        while (src < f.size() && f[src] != ';') {
            if (IsPerMille(f, src)) {
                scaleAdjust += 3;
                src += kPerMille.size();
                continue;
            }
            const char ch = f[src++];
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // A comma counts only between a placeholder and the point. Whether it groups
                    // or scales is settled after the scan.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (src < f.size() && f[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < f.size()) ++src;
                    break;
                case 'E':
                case 'e':
                    // E starts an exponent only with a zero behind it, directly or after a sign;
                    // otherwise it is plain text.
                    if ((src < f.size() && f[src] == '0') ||
                        (src + 1 < f.size() && (f[src] == '+' || f[src] == '-') && f[src + 1] == '0')) {
                        while (++src < f.size() && f[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas right before the point, or after the last placeholder when there is none,
            // divide by 1000 each: "0,," shows 1234567 as 1. Elsewhere they ask for grouping.
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;
            else
                thousandSeps = true;
        }
        if (!n.digits.empty()) {
            n.scale += scaleAdjust;
            // Keeps the integer digits plus one per placeholder after the point: 3.14159 under
            // "0.00" keeps 1 + 3 - 1 = 3. With an exponent, the placeholders alone decide.
            const int pos = scientific ? digitCount : n.scale + digitCount - decimalPos;
            RoundDigits(n, pos, true);
            if (n.digits.empty()) {
                // 0.001 under "0.00;-0.00;none" starts in the first section, rounds to nothing and
                // has to be shown by the third.
                const std::size_t zeroSection = FindSection(f, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            if (!n.floating) n.negative = false;
            n.scale = 0;
        }
        break;
    }

    // From here both are places relative to the point: "#,##0.00" has firstDigit 1, one forced
    // integer digit, and lastDigit -2, two forced decimals.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos = 0;
    int adjust = 0;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // digPos is the place of the next digit, 1 for units and 0 for the first decimal. adjust
        // is the surplus or lack of integer digits against the placeholders: 2 for 1234 under
        // "00", -2 for 7 under "000".
        digPos = n.scale > decimalPos ? n.scale : decimalPos;
        adjust = n.scale - decimalPos;
    }

    // Positions (counted from the decimal point) after which a group separator goes.
    std::vector<int> separatorAt;
    if (thousandSeps) {
        // Counts the integer digits that will be printed, forced zeros included, so 7 under
        // "0,000" gives "0,007".
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        const int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        for (int group = 3; numDigits > group; group += 3) separatorAt.push_back(group);
    }
    int separatorIndex = static_cast<int>(separatorAt.size()) - 1;

    std::string out;
    // A negative section brings its own sign, hence the section test. Scale 0 waits until the end,
    // when it is known whether anything was printed.
    if (n.negative && section == 0 && n.scale != 0) out.push_back('-');
    bool decimalWritten = false;
    std::size_t cursor = 0;
    auto separatorAfter = [&]() {
        if (thousandSeps && digPos > 1 && separatorIndex >= 0 &&
            digPos == separatorAt[static_cast<std::size_t>(separatorIndex)] + 1) {
            out.push_back(',');
            --separatorIndex;
        }
    };
    std::size_t src = section;
    while (src < f.size() && f[src] != ';') {
        if (IsPerMille(f, src)) {
            out += kPerMille;
            src += kPerMille.size();
            continue;
        }
        char ch = f[src++];
        // Surplus integer digits go out ahead of the first placeholder, so 1234 under "00" keeps
        // its 12. The point triggers this too, for patterns such as ".00".
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            while (adjust > 0) {
                out.push_back(DigitAt(n, cursor));
                separatorAfter();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                // The number has no digit for this place: a zero is written from firstDigit on and
                // nothing before it, so 7 gives "007" under "000" and "7" under "##0".
                if (adjust < 0) {
                    ++adjust;
                    ch = digPos <= firstDigit ? '0' : '\0';
                } else {
                    // Once the digits run out, zeros continue only as far as lastDigit: 3 under
                    // "0.0#" gives "3.0".
                    ch = cursor < n.digits.size() ? n.digits[cursor++] : digPos > lastDigit ? '0' : '\0';
                }
                if (ch != '\0') {
                    out.push_back(ch);
                    separatorAfter();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point needs a forced decimal or a digit left to show, so 3 under "0.##"
                // prints as "3".
                if (lastDigit < 0 || (decimalPos < digitCount && cursor < n.digits.size())) {
                    out.push_back('.');
                    decimalWritten = true;
                }
                break;
            case '%':
                out.push_back('%');
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < f.size() && f[src] != ch) out.push_back(f[src++]);
                if (src < f.size()) ++src;
                break;
            case '\\':
                if (src < f.size()) out.push_back(f[src++]);
                break;
            case 'E':
            case 'e': {
                if (!scientific) {
                    out.push_back(ch);
                    if (src < f.size()) {
                        if (f[src] == '+' || f[src] == '-') out.push_back(f[src++]);
                        while (src < f.size() && f[src] == '0') out.push_back(f[src++]);
                    }
                    break;
                }
                bool positiveSign = false;
                int minDigits = 0;
                if (src < f.size() && f[src] == '0') {
                    ++minDigits;
                } else if (src + 1 < f.size() && f[src] == '+' && f[src + 1] == '0') {
                    positiveSign = true;
                } else if (!(src + 1 < f.size() && f[src] == '-' && f[src + 1] == '0')) {
                    out.push_back(ch);
                    break;
                }
                while (++src < f.size() && f[src] == '0') ++minDigits;
                minDigits = std::min(minDigits, 10);
                // decimalPos digits stand before the point and the exponent takes the rest of the
                // scale: 1250 under "0.00E+00" has 4 - 1 = 3 and gives "1.25E+03".
                const int exponent = n.digits.empty() ? 0 : n.scale - decimalPos;
                AppendExponent(out, exponent, ch, minDigits, positiveSign);
                // The exponent is written once; a later E is copied as text.
                scientific = false;
                break;
            }
            default:
                out.push_back(ch);
                break;
        }
    }
    // -0.5 under ".0" has scale 0 and gets its sign here. A negative zero under "#" prints
    // nothing, and so no lone '-'.
    if (n.negative && section == 0 && n.scale == 0 && !out.empty()) out.insert(out.begin(), '-');
    return out;
}

// correctlyRounded is set for floating-point values, whose digits must not be rounded a second
// time; integers arrive with all their digits and are rounded here.
std::string FormatStandard(Number& n, char fmt, int precision, bool correctlyRounded) {
    std::string out;
    switch (Upper(fmt)) {
        case 'F':
        case 'N': {
            if (precision < 0) precision = 2;
            RoundDigits(n, n.scale + precision, !correctlyRounded);
            if (n.negative) out.push_back('-');
            AppendFixed(out, n, precision, Upper(fmt) == 'N');
            return out;
        }
        case 'P': {
            if (precision < 0) precision = 2;
            // Multiplies by 100 by moving the point: 0.256 under "P1" gives "25.6 %".
            n.scale += 2;
            RoundDigits(n, n.scale + precision, !correctlyRounded);
            if (n.negative) out.push_back('-');
            AppendFixed(out, n, precision, true);
            out += " %";
            return out;
        }
        case 'E': {
            if (precision < 0) precision = 6;
            ++precision;
            RoundDigits(n, precision, !correctlyRounded);
            if (n.negative) out.push_back('-');
            AppendScientific(out, n, precision, fmt);
            return out;
        }
        default:
            throw FormatError(std::string(kBadSpecifier));
    }
}

template <typename T>
std::string FormatFloating(T value, std::string_view format) {
    constexpr bool kSingle = std::is_same_v<T, float>;
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const double exact = static_cast<double>(value);
    int precision = -1;
    const char fmt = ParseSpecifier(format, precision);
    if (fmt == '\0') {
        // Patterns see 15 significant digits, 7 for float, which hides binary noise: 0.1 + 0.2
        // shows as 0.3 under "0.####################".
        Number n = SignificantDigits(exact, kSingle ? 7 : 15);
        return FormatCustom(n, format);
    }
    switch (Upper(fmt)) {
        case 'R':
        case 'G': {
            if (Upper(fmt) == 'R' || precision == 0) precision = -1;
            Number n;
            int maxDigits = precision;
            if (precision < 0) {
                n = ShortestDigits(value);
                // This limit decides on the exponent form. With the digit count alone, 1000,
                // stored as "1", would print as 1E+03.
                maxDigits = std::max(static_cast<int>(n.digits.size()), kSingle ? 9 : 17);
            } else {
                n = SignificantDigits(exact, precision);
            }
            std::string out;
            if (n.negative) out.push_back('-');
            AppendGeneral(out, n, maxDigits, (fmt == 'g' || fmt == 'r') ? 'e' : 'E');
            return out;
        }
        case 'F':
        case 'N': {
            Number n = FixedDigits(exact, precision < 0 ? 2 : precision);
            return FormatStandard(n, fmt, precision, true);
        }
        case 'P': {
            // Two more decimals, because FormatStandard moves the point two places after this
            // rounding.
            Number n = FixedDigits(exact, (precision < 0 ? 2 : precision) + 2);
            return FormatStandard(n, fmt, precision, true);
        }
        case 'E': {
            Number n = SignificantDigits(exact, (precision < 0 ? 6 : precision) + 1);
            return FormatStandard(n, fmt, precision, true);
        }
        default:
            throw FormatError(std::string(kBadSpecifier));
    }
}

}  // namespace

std::string NumberFormat::Format(double value, std::string_view format) {
    return FormatFloating(value, format);
}

std::string NumberFormat::Format(float value, std::string_view format) {
    return FormatFloating(value, format);
}

std::string NumberFormat::FormatInteger(std::int64_t value, bool isSigned, int bits,
                                        std::string_view format) {
    int precision = -1;
    const char fmt = ParseSpecifier(format, precision);
    const bool negative = isSigned && value < 0;
    // Negating in unsigned arithmetic also covers the lowest 64-bit value, whose magnitude does
    // not fit in int64_t.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string decimal = magnitude == 0 ? std::string() : std::to_string(magnitude);

    const char upper = Upper(fmt);
    if (upper == 'X') {
        std::uint64_t bitsValue = static_cast<std::uint64_t>(value);
        // Cuts off the sign extension: -1 with 8 bits gives "ff". A shift by 64 would be
        // undefined, so full width skips it.
        if (bits < 64) bitsValue &= (std::uint64_t{1} << bits) - 1;
        char buffer[17];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, bitsValue, 16);
        std::string hex(buffer, result.ptr);
        if (fmt == 'X') std::transform(hex.begin(), hex.end(), hex.begin(), Upper);
        if (static_cast<int>(hex.size()) < precision)
            hex.insert(0, static_cast<std::size_t>(precision) - hex.size(), '0');
        return hex;
    }
    if (upper == 'D' || (upper == 'G' && precision <= 0)) {
        std::string digits = decimal.empty() ? std::string("0") : decimal;
        // The precision counts digits without the sign: -5 under "D3" gives "-005".
        if (upper == 'D' && static_cast<int>(digits.size()) < precision)
            digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
        return negative ? "-" + digits : digits;
    }

    Number n;
    n.digits = decimal;
    // The scale is taken before the trailing zeros go, so 1250 becomes "125" and still has scale
    // 4.
    n.scale = static_cast<int>(decimal.size());
    n.negative = negative;
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (fmt == '\0') return FormatCustom(n, format);
    if (upper == 'G') {
        // Rounds on the exact decimal digits: 1250 under "G2" becomes "13" with scale 4, past the
        // limit of 2, and prints as "1.3E+03".
        RoundDigits(n, precision, true);
        std::string out;
        if (n.negative) out.push_back('-');
        AppendGeneral(out, n, precision, fmt == 'g' ? 'e' : 'E');
        return out;
    }
    return FormatStandard(n, fmt, precision, false);
}

}  // namespace Vell::Lang

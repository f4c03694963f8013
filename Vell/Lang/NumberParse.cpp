/*
 * Turns text into 32- and 64-bit integers and floating-point values. Two templates do the work,
 * one for integers and one for reals. Each trims the text, writes the result through a reference
 * and returns an Outcome instead of throwing. The public functions are thin wrappers: the Parse
 * ones pass the Outcome to OrThrow, which raises the matching error, and the TryParse ones reduce
 * it to true or false. No state is kept between calls.
 */
#include "Vell/Lang/NumberParse.h"

#include <charconv>
#include <limits>
#include <string>

#include "Vell/Core/Exception.h"
#include "Vell/Lang/ArithmeticErrors.h"

namespace Vell::Lang {
namespace {

enum class Outcome { Ok, Format, Overflow };

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Trailing NUL characters are dropped along with white space, but a leading NUL stays and makes
// the parse fail. The result is a view into the caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && (IsWhite(s.back()) || s.back() == '\0')) s.remove_suffix(1);
    return s;
}

template <typename T>
Outcome ParseInteger(std::string_view text, T& result) {
    result = 0;
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return Outcome::Format;
    // All characters are checked before any value is built, so malformed text reports Format even
    // when its leading digits would overflow.
    for (const char c : s)
        if (!IsDigit(c)) return Outcome::Format;
    using U = std::make_unsigned_t<T>;
    // The magnitude is built unsigned, as the negative range reaches one further: for Int32 the
    // limit is 2147483647, or 2147483648 after a minus sign.
    const U limit =
        negative ? static_cast<U>(std::numeric_limits<T>::max()) + 1 : std::numeric_limits<T>::max();
    U value = 0;
    for (const char c : s) {
        const auto digit = static_cast<U>(c - '0');
        // Tests before multiplying, so value never wraps. For Int32, 214748364 followed by 8 gives
        // (2147483647 - 8) / 10 = 214748363, which is smaller, hence Overflow; with a minus sign
        // the quotient is 214748364 and the digit fits.
        if (value > (limit - digit) / 10) return Outcome::Overflow;
        value = static_cast<U>(value * 10 + digit);
    }
    // Negating in unsigned arithmetic lets the minimum value through without signed overflow.
    result = negative ? static_cast<T>(0 - value) : static_cast<T>(value);
    return Outcome::Ok;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Rewrites the text into the plain form std::from_chars accepts, then converts that. It never
// returns Overflow: a value out of range becomes a signed infinity or zero.
template <typename T>
Outcome ParseReal(std::string_view text, T& result) {
    result = 0;
    std::string_view s = Trim(text);
    if (EqualsIgnoreCase(s, "NaN")) {
        result = std::numeric_limits<T>::quiet_NaN();
        return Outcome::Ok;
    }
    if (EqualsIgnoreCase(s, "Infinity") || EqualsIgnoreCase(s, "+Infinity")) {
        result = std::numeric_limits<T>::infinity();
        return Outcome::Ok;
    }
    if (EqualsIgnoreCase(s, "-Infinity")) {
        result = -std::numeric_limits<T>::infinity();
        return Outcome::Ok;
    }
    std::string normal;
    normal.reserve(s.size());
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    // A leading plus is left out because std::from_chars rejects it.
    if (negative) normal.push_back('-');
    int digits = 0;
    // Scale of the first non-zero digit (value = 0.d x 10^scale), to tell
    // overflow from underflow.
    long leadScale = 0;
    bool seenNonZero = false;
    bool leadInInteger = false;
    int integerDigits = 0;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            if (s[i] != '0' && !seenNonZero) {
                seenNonZero = true;
                leadInInteger = true;
                leadScale = -integerDigits;
            }
            ++integerDigits;
            ++digits;
            normal.push_back(s[i]);
        } else if (s[i] == ',' && digits > 0) {
            continue;
        } else {
            break;
        }
    }
    // Leaves the count of integer digits from the first non-zero one on: "0012" gives -2 + 4 = 2,
    // as 12 is 0.12 x 10^2.
    if (leadInInteger) leadScale += integerDigits;
    if (i < s.size() && s[i] == '.') {
        normal.push_back('.');
        int fractionDigits = 0;
        for (++i; i < s.size() && IsDigit(s[i]); ++i) {
            ++fractionDigits;
            if (s[i] != '0' && !seenNonZero) {
                seenNonZero = true;
                // Zeros after the point lower the scale: "0.005" gives 1 - 3 = -2, as 0.005 is 0.5
                // x 10^-2.
                leadScale = 1 - fractionDigits;
            }
            ++digits;
            normal.push_back(s[i]);
        }
    }
    if (digits == 0) return Outcome::Format;
    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < s.size() && (s[j] == '-' || s[j] == '+')) expNegative = s[j++] == '-';
        // An 'e' with no digits after it leaves i in place, so the check for leftover text below
        // reports Format.
        if (j < s.size() && IsDigit(s[j])) {
            normal.push_back('e');
            if (expNegative) normal.push_back('-');
            for (; j < s.size() && IsDigit(s[j]); ++j) {
                normal.push_back(s[j]);
                // The cap keeps a very long exponent from overflowing the long; normal still
                // receives every digit.
                if (exponent < 100'000) exponent = exponent * 10 + (s[j] - '0');
            }
            if (expNegative) exponent = -exponent;
            i = j;
        }
    }
    if (i != s.size()) return Outcome::Format;
    const auto parsed = std::from_chars(normal.data(), normal.data() + normal.size(), result);
    if (parsed.ec == std::errc::result_out_of_range) {
        // std::from_chars reports too large and too small alike, so the scale decides: "1e400"
        // gives 1 + 400 > 0 and infinity, "1e-400" gives 1 - 400 and zero.
        const bool huge = seenNonZero && leadScale + exponent > 0;
        const T magnitude = huge ? std::numeric_limits<T>::infinity() : T(0);
        result = negative ? -magnitude : magnitude;
    } else if (parsed.ec != std::errc() || parsed.ptr != normal.data() + normal.size()) {
        return Outcome::Format;
    }
    return Outcome::Ok;
}

// Passes value through only for Ok; typeName is used just in the overflow message.
template <typename T>
T OrThrow(Outcome outcome, const T& value, const char* typeName) {
    if (outcome == Outcome::Format) throw FormatError("Input string was not in a correct format.");
    if (outcome == Outcome::Overflow)
        throw OverflowError(std::string("Value was either too large or too small for an ") + typeName + ".");
    return value;
}

}  // namespace

std::int32_t NumberParse::ParseInt32(std::string_view text) {
    std::int32_t value = 0;
    const Outcome outcome = ParseInteger(text, value);
    return OrThrow(outcome, value, "Int32");
}

std::int64_t NumberParse::ParseInt64(std::string_view text) {
    std::int64_t value = 0;
    const Outcome outcome = ParseInteger(text, value);
    return OrThrow(outcome, value, "Int64");
}

float NumberParse::ParseSingle(std::string_view text) {
    float value = 0;
    const Outcome outcome = ParseReal(text, value);
    return OrThrow(outcome, value, "Single");
}

double NumberParse::ParseDouble(std::string_view text) {
    double value = 0;
    const Outcome outcome = ParseReal(text, value);
    return OrThrow(outcome, value, "Double");
}

// Malformed and out-of-range text both give false, with no way to tell them apart.
bool NumberParse::TryParseInt32(std::string_view text, std::int32_t& result) {
    if (ParseInteger(text, result) == Outcome::Ok) return true;
    result = 0;
    return false;
}

bool NumberParse::TryParseInt64(std::string_view text, std::int64_t& result) {
    if (ParseInteger(text, result) == Outcome::Ok) return true;
    result = 0;
    return false;
}

bool NumberParse::TryParseSingle(std::string_view text, float& result) {
    if (ParseReal(text, result) == Outcome::Ok) return true;
    result = 0;
    return false;
}

bool NumberParse::TryParseDouble(std::string_view text, double& result) {
    if (ParseReal(text, result) == Outcome::Ok) return true;
    result = 0;
    return false;
}

}  // namespace Vell::Lang

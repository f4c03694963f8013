/*
 * Pins the exact text that NumberFormat::Format and ToString produce for doubles, floats and
 * integers. Most tests walk a table of value, format and expected string, and name the failing row
 * when a comparison misses. Standard specifiers such as "F2" and custom patterns such as "0.00"
 * have separate tables because they round from different digits: the former from the exact binary
 * value, the latter from 15 significant digits of a double or 7 of a float. The last tests cover
 * the default text and the specifiers that must be refused.
 */
#include "Vell/Lang/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Vell/Core/Exception.h"

namespace Vell::Lang {
namespace {

// Row shared by the two double tables. The result is compared as text, so a row also fixes the
// sign, the grouping and the trailing zeros.
struct DoubleCase {
    double value;
    const char* format;
    const char* expected;
};

TEST(NumberFormat, StandardFormatsOfDoublesRoundTheExactValueHalfAwayFromZero) {
    // 0.125 and 2.5 are exact in binary, so they are true ties: "F2" gives 0.13 where rounding
    // half to even would give 0.12. A bare "F" means two decimals and a bare "E" six. The exponent
    // has at least three digits here, and its letter follows the case of the specifier.
    const DoubleCase cases[] = {
        {1234.0, "F0", "1234"},
        {2.5, "F0", "3"},
        {0.5, "F0", "1"},
        {-2.5, "F0", "-3"},
        {0.125, "F2", "0.13"},
        // The double of 1.005 lies below the half.
        {1.005, "F2", "1.00"},
        {3.14159, "F2", "3.14"},
        {-0.001, "F2", "-0.00"},
        {7.0, "F", "7.00"},
        {1234567.891, "n1", "1,234,567.9"},
        {513.0 / 1024.0, "n1", "0.5"},
        {512.0, "n1", "512.0"},
        {-1234.5, "N0", "-1,235"},
        {0.125, "P1", "12.5 %"},
        {-0.5, "P0", "-50 %"},
        {12345.678, "E", "1.234568E+004"},
        {12345.678, "e2", "1.23e+004"},
        {1.0 / 3.0, "G5", "0.33333"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.expected) << c.value << " " << c.format;
}

TEST(NumberFormat, CustomPatternsOfDoublesRoundFifteenDigitsHalfAwayFromZero) {
    // A comma right before the point divides by 1000, so 1500 under "0,.#" gives 1.5, while a
    // comma between digit places groups thousands. "%" multiplies by 100. Quotes or a backslash
    // turn "#" into plain text, which is why 5 comes out as "#5".
    const DoubleCase cases[] = {
        // 15 significant digits of the double of 1.005 are 1.00500000000000, unlike "F2".
        {1.005, "0.00", "1.01"},
        {2.5, "0", "3"},
        {0.5, "0.", "1"},
        {59.5, "0.", "60"},
        {16.66666, "0.0", "16.7"},
        {42.5, "0.0", "42.5"},
        {1.0, "0.##", "1"},
        {1.5, "0.##", "1.5"},
        {-1.5, "0.0", "-1.5"},
        // A negative value keeps its sign when it rounds to zero.
        {-0.001, "0.00", "-0.00"},
        {0.001, "0.#", "0"},
        {0.05, "0.#", "0.1"},
        {0.25, "0%", "25%"},
        {12345.678, "0.00E+00", "1.23E+04"},
        {1234567.0, "#,##0", "1,234,567"},
        {1500.0, "0,.#", "1.5"},
        {5.0, "'#'0", "#5"},
        {5.0, "\\#0", "#5"},
        {7.0, "00.0", "07.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.expected) << c.value << " " << c.format;
}

TEST(NumberFormat, SectionsPickThePositiveNegativeOrZeroPattern) {
    struct Case {
        int value;
        const char* expected;
    };
    // The negative section receives the magnitude and writes its own sign: -12 under "-#" gives
    // "-12", not "--12".
    const Case cases[] = {{12, "+12"}, {-12, "-12"}, {0, "0"}};
    for (const auto& c : cases) EXPECT_EQ(NumberFormat::Format(c.value, "+#;-#;0"), c.expected) << c.value;
    // A value that rounds to zero takes the zero section.
    EXPECT_EQ(NumberFormat::Format(0.004, "0.00;(0.00);zero"), "zero");
    // Without a third section, the second still replaces the automatic minus sign with its own
    // parentheses.
    EXPECT_EQ(NumberFormat::Format(-2.0, "0.00;(0.00)"), "(2.00)");
    // "#" prints no digit for a zero, so the whole result is empty.
    EXPECT_EQ(NumberFormat::Format(0, "#"), "");
}

TEST(NumberFormat, CustomPatternsOfFloatsRoundSevenDigitsHalfAwayFromZero) {
    // Megabytes: the byte count in single precision, times 1/1024 twice.
    struct Case {
        // The field must stay a float, since the type decides how many digits a custom pattern
        // sees. Widened to double, 1.005f has the 15 digits 1.00499999523163 and "0.00" would give
        // 1.00 instead of 1.01.
        float value;
        const char* format;
        const char* expected;
    };
    // Multiplying by 1/1024 just shifts the binary exponent, so precision is lost in the
    // conversion to float: 123456789 becomes 123456792, which is 117.7376 megabytes and prints as
    // 117.74.
    auto megabytes = [](float bytes) { return bytes * (1.0f / 1024.0f) * (1.0f / 1024.0f); };
    // Ten-thousands: the count in single precision divided by 10000.
    auto wan = [](float count) { return count / 10000.0f; };
    // 99999999 does not fit a float's 24 bits and becomes 100000000, hence exactly 10000 after the
    // division.
    const Case cases[] = {
        {megabytes(0), "0.00", "0.00"},
        {megabytes(10485), "0.00", "0.01"},
        {megabytes(1000000), "0.00", "0.95"},
        {megabytes(1572864), "0.00", "1.50"},
        {megabytes(123456789), "0.00", "117.74"},
        {wan(12345), "0.##", "1.23"},
        {wan(20000), "0.##", "2"},
        {150000000.0f / 100000000.0f, "0.##", "1.5"},
        // 1.125 exactly: the digit string rounds half away from zero.
        {wan(11250), "0.##", "1.13"},
        {wan(99999999), "0.##", "10000"},
        {1.0f / 3.0f * 100.0f, "0.#", "33.3"},
        {0.5f * 100.0f, "0.#", "50"},
        // 7 digits of the float of 1.005 are 1.005000; its exact value is below the half.
        {1.005f, "0.00", "1.01"},
        {1.005f, "F2", "1.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.expected) << c.value << " " << c.format;
}

TEST(NumberFormat, IntegersUseTheirExactDigits) {
    // The precision of "D" is a minimum count of digits that leaves out the sign: -5 becomes
    // "-05", and 123 is not cut to two digits.
    EXPECT_EQ(NumberFormat::Format(5, "d2"), "05");
    EXPECT_EQ(NumberFormat::Format(-5, "D2"), "-05");
    EXPECT_EQ(NumberFormat::Format(123, "D2"), "123");
    EXPECT_EQ(NumberFormat::Format(1234, "F2"), "1234.00");
    EXPECT_EQ(NumberFormat::Format(1234567, "N0"), "1,234,567");
    EXPECT_EQ(NumberFormat::Format(5, "0.00"), "5.00");
    // "G" writes at least two exponent digits, where "E" writes at least three.
    EXPECT_EQ(NumberFormat::Format(12345, "G3"), "1.23E+04");
    // Hexadecimal shows the two's complement bits at the width of the argument's type, so -1 gives
    // 8 digits as an int and 16 as an int64.
    EXPECT_EQ(NumberFormat::Format(-1, "X"), "FFFFFFFF");
    EXPECT_EQ(NumberFormat::Format(std::int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(NumberFormat::Format(std::uint8_t{171}, "x2"), "ab");
    EXPECT_EQ(NumberFormat::Format(255, "X4"), "00FF");
    EXPECT_EQ(NumberFormat::Format(0xFF0000FFu, "X"), "FF0000FF");
    // The magnitude of the smallest int64 has no positive int64 counterpart, so negating it in the
    // signed type would overflow.
    EXPECT_EQ(NumberFormat::ToString(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(NumberFormat::ToString(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
}

TEST(NumberFormat, DefaultTextIsTheShortestRoundTrip) {
    EXPECT_EQ(NumberFormat::ToString(150.0f / 100.0f), "1.5");
    EXPECT_EQ(NumberFormat::ToString(0.1f), "0.1");
    // The digits must be just enough to read back the same value of the same type: a third needs 8
    // digits as a float and 16 as a double.
    EXPECT_EQ(NumberFormat::ToString(1.0f / 3.0f), "0.33333334");
    EXPECT_EQ(NumberFormat::ToString(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(NumberFormat::ToString(0.1 + 0.2), "0.30000000000000004");
    // The nearest float is 123456792. Eight digits, 12345679, already identify it, so the last
    // place is filled with a zero.
    EXPECT_EQ(NumberFormat::ToString(123456789.0f), "123456790");
    EXPECT_EQ(NumberFormat::ToString(1e10f), "1E+10");
    EXPECT_EQ(NumberFormat::ToString(100.0), "100");
    EXPECT_EQ(NumberFormat::ToString(-60.0), "-60");
    EXPECT_EQ(NumberFormat::ToString(1e17), "1E+17");
    EXPECT_EQ(NumberFormat::ToString(1.5e300), "1.5E+300");
    // This value and the next stand on either side of the switch to exponent form for small
    // numbers.
    EXPECT_EQ(NumberFormat::ToString(0.0001), "0.0001");
    EXPECT_EQ(NumberFormat::ToString(1e-5), "1E-05");
    EXPECT_EQ(NumberFormat::ToString(-0.0), "-0");
    EXPECT_EQ(NumberFormat::Format(0.1, "R"), "0.1");
    EXPECT_EQ(NumberFormat::ToString(std::nan("")), "NaN");
    EXPECT_EQ(NumberFormat::ToString(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(NumberFormat::ToString(-std::numeric_limits<float>::infinity()), "-Infinity");
    // The precision has no effect on NaN, which keeps its name.
    EXPECT_EQ(NumberFormat::Format(std::nan(""), "F2"), "NaN");
}

TEST(NumberFormat, UnknownSpecifiersAreFormatErrors) {
    EXPECT_THROW(NumberFormat::Format(1.0, "D2"), FormatError);
    EXPECT_THROW(NumberFormat::Format(1.0f, "X"), FormatError);
    EXPECT_THROW(NumberFormat::Format(1, "R"), FormatError);
    try {
        NumberFormat::Format(1, "Q");
        FAIL();
    } catch (const FormatError& e) {
        EXPECT_STREQ(e.what(), "Format specifier was invalid.");
    }
    // One digit, the point and 999 decimals make 1001 characters. One more decimal place is
    // refused on the next line.
    EXPECT_EQ(NumberFormat::Format(1.5, "F999").size(), 1001u);
    EXPECT_THROW(NumberFormat::Format(1.5, "F1000"), FormatError);
    // The huge precision has to raise an error rather than pad the number to that length.
    EXPECT_THROW(NumberFormat::Format(1, "D999999999"), FormatError);
    // A letter followed by other text is a custom pattern of literals.
    EXPECT_EQ(NumberFormat::Format(3, "Q1x"), "Q1x");
}

}  // namespace
}  // namespace Vell::Lang

/*
 * Checks NumberParse in its two forms: the Try functions, which return false and zero the output
 * on failure, and the Parse functions, which throw. Integers tell malformed text from values out
 * of range by the error type, whereas reals turn values out of range into infinity or zero. The
 * tables run the same text through both forms, so the two cannot drift apart unnoticed.
 */
#include "Vell/Lang/NumberParse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Vell/Core/Exception.h"
#include "Vell/Lang/ArithmeticErrors.h"

namespace Vell::Lang {
namespace {

// Expected outcome of an integer parse. The Try form folds Format and Overflow into one false; the
// throwing form keeps them apart.
enum class Result { Ok, Format, Overflow };

TEST(NumberParse, IntegersAcceptWhiteSpaceAndOneSign) {
    struct Case {
        const char* text;
        Result result;
        std::int32_t value;
    };
    const Case cases[] = {
        {"42", Result::Ok, 42},
        {" \t42\n", Result::Ok, 42},
        {"+7", Result::Ok, 7},
        {"-0", Result::Ok, 0},
        {"007", Result::Ok, 7},
        {"2147483647", Result::Ok, INT32_MAX},
        {"-2147483648", Result::Ok, INT32_MIN},
        {"2147483648", Result::Overflow, 0},
        {"-2147483649", Result::Overflow, 0},
        // Bad characters win over the size.
        {"99999999999x", Result::Format, 0},
        {"", Result::Format, 0},
        {"   ", Result::Format, 0},
        {"-", Result::Format, 0},
        {"1.0", Result::Format, 0},
        {"1 2", Result::Format, 0},
        {"0x10", Result::Format, 0},
        {"--1", Result::Format, 0},
        {"1,000", Result::Format, 0},
    };
    for (const auto& c : cases) {
        // Starts at -1, a value no row expects, so the check below proves that a failed parse
        // writes 0 instead of leaving the variable alone.
        std::int32_t value = -1;
        EXPECT_EQ(NumberParse::TryParseInt32(c.text, value), c.result == Result::Ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        switch (c.result) {
            case Result::Ok:
                EXPECT_EQ(NumberParse::ParseInt32(c.text), c.value);
                break;
            case Result::Format:
                EXPECT_THROW(NumberParse::ParseInt32(c.text), FormatError) << c.text;
                break;
            case Result::Overflow:
                EXPECT_THROW(NumberParse::ParseInt32(c.text), OverflowError) << c.text;
                break;
        }
    }
}

TEST(NumberParse, FailuresCarryTheRuntimeTexts) {
    try {
        NumberParse::ParseInt32("abc");
        FAIL();
    } catch (const FormatError& e) {
        EXPECT_STREQ(e.what(), "Input string was not in a correct format.");
    }
    try {
        // One above the largest int64. The same digits with a minus sign are valid, as checked
        // below, so the limit depends on the sign.
        NumberParse::ParseInt64("9223372036854775808");
        FAIL();
    } catch (const OverflowError& e) {
        EXPECT_STREQ(e.what(), "Value was either too large or too small for an Int64.");
    }
    EXPECT_EQ(NumberParse::ParseInt64("-9223372036854775808"), INT64_MIN);
}

TEST(NumberParse, RealsUseTheInvariantCulture) {
    struct Case {
        const char* text;
        double expected;
    };
    // Commas between the integer digits are skipped, so "1,000.25" is 1000.25. An exponent beyond
    // the range is no error: "1e-400" becomes 0 and "-1e400" negative infinity.
    const Case cases[] = {
        {"1.5", 1.5},
        {" -2.5e3 ", -2500.0},
        {"1,000.25", 1000.25},
        {".5", 0.5},
        {"5.", 5.0},
        {"+1E-2", 0.01},
        {"0.1", 0.1},
        {"1e-400", 0.0},
        {"-1e400", -std::numeric_limits<double>::infinity()},
        {"Infinity", std::numeric_limits<double>::infinity()},
        {"-infinity", -std::numeric_limits<double>::infinity()},
    };
    // The comparison is exact, with no tolerance, so the parser must return the nearest double.
    // NaN is checked apart because it is not equal even to itself.
    for (const auto& c : cases) EXPECT_EQ(NumberParse::ParseDouble(c.text), c.expected) << c.text;
    EXPECT_TRUE(std::isnan(NumberParse::ParseDouble("NaN")));
    EXPECT_TRUE(std::isnan(NumberParse::ParseSingle("nan")));
    EXPECT_EQ(NumberParse::ParseSingle("0.1"), 0.1f);
    EXPECT_EQ(NumberParse::ParseSingle("1e39"), std::numeric_limits<float>::infinity());
    // The text lies slightly above the largest float but rounds to it, so it must not become
    // infinity.
    EXPECT_EQ(NumberParse::ParseSingle("3.4028235E+38"), std::numeric_limits<float>::max());

    // A comma may neither lead nor follow the point, an exponent needs digits, and a sign must
    // touch its number. "0x1p3" is here because the C library's strtod would accept it.
    for (const char* bad : {"", "abc", "1e", "1e+", ",5", ".", "1.2.3", "1,000.5,0", "0x1p3", "1 5", "- 1"}) {
        double value = -1;
        EXPECT_FALSE(NumberParse::TryParseDouble(bad, value)) << bad;
        EXPECT_EQ(value, 0.0) << bad;
        // The bad texts go through the float parser too, so both types must refuse the same forms.
        EXPECT_THROW(NumberParse::ParseSingle(bad), FormatError) << bad;
    }
}

}  // namespace
}  // namespace Vell::Lang

/*
 * Checks the conversion between BigNumber, a mantissa with a power of ten, and its short text with
 * a letter suffix. Display and parsing are tested apart first, then chained over the range of the
 * suffixes, so a suffix that one direction reads differently from the other shows up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Oru/Core/Extensions/BigNumberExtension.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"
#include "tests/Support/EngineTest.h"

namespace Oru::Test {
namespace {

using Oru::Extension::BigNumber;
using Oru::Extension::BigNumberExtension;

class BigNumberTest : public Vell::Test::EngineTest {};

TEST_F(BigNumberTest, DisplayFormsFollowTheSuffixTable) {
    // A suffix stands for a multiple of three in the exponent and the rest moves into the digits:
    // 2.5e95 is 250e93, hence 250Aa. Decimals are left out for an exactly whole number, so 2 gives
    // 2K but 2.0000000001 gives 2.00K. Below 1000 the value is rounded to a whole number.
    const std::vector<std::pair<BigNumber, std::string>> cases = {
        {BigNumber(999), "999"},
        {BigNumber(1000), "1K"},
        {BigNumber(1500), "1.50K"},
        {BigNumber(2000), "2K"},
        {BigNumber(12345678), "12.35M"},
        {BigNumber(1, 15), "1aa"},
        {BigNumber(1, 90), "1zz"},
        {BigNumber(2.5, 95), "250Aa"},
        {BigNumber(2.345, 94), "23.45Aa"},
        {BigNumber(3, 171), "3AA"},
        {BigNumber(1, 405), "1AAa"},
        {BigNumber(1, 948), "1ZZZZ"},
        {BigNumber(1, 950), "100ZZZZ"},
        {BigNumber(999.999, 3), "1000.00K"},  // rounds up but keeps its suffix
        {BigNumber(2.0000000001, 3), "2.00K"},
        {BigNumber(0), "0"},
        {BigNumber(0.25), "0"},
        {BigNumber(7.6), "8"},
    };
    for (const auto& [num, text] : cases)
        EXPECT_EQ(BigNumberExtension::ToHumanReadable(num), text) << num.mantissa << "e" << num.exponent;
    // Beyond the table: the type's own form, not a suffix.
    const std::string beyond = BigNumberExtension::ToHumanReadable(BigNumber(1, 951));
    EXPECT_EQ(beyond.find("ZZZZ"), std::string::npos);
}

TEST_F(BigNumberTest, ParsingReadsSuffixesAndPlainNumbersAndLogsTheRest) {
    struct Case {
        std::string text;
        double mantissa;
        std::int64_t exponent;
    };
    const std::vector<Case> cases = {
        {"3aa", 3, 15},     {"  1.50K  ", 1.5, 3},    {"1500", 1.5, 3}, {"1e5", 1, 5},
        {"12.5K", 1.25, 4}, {"\u30002M\u00a0", 2, 6},  // ideographic and no-break spaces are white space too
    };
    // The result is normalized: 12.5K is 12.5e3 and comes back as mantissa 1.25 with exponent 4.
    for (const Case& c : cases) {
        const BigNumber n = BigNumberExtension::ToBigNumber(c.text);
        EXPECT_DOUBLE_EQ(n.mantissa, c.mantissa) << c.text;
        EXPECT_EQ(n.exponent, c.exponent) << c.text;
    }
    // Unreadable text gives a default BigNumber and an error log that quotes it, whereas a bare
    // suffix without digits throws.
    for (const char* bad : {"abc", "-1.5K", "1.5 K"}) {
        Vell::Log::ClearEntries();
        EXPECT_EQ(BigNumberExtension::ToBigNumber(bad), BigNumber()) << bad;
        EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, std::string(bad) + " -> ")) << bad;
    }
    EXPECT_THROW(BigNumberExtension::ToBigNumber("K"), Vell::Exception);
}

TEST_F(BigNumberTest, EveryDisplayFormParsesBackUpToItsRounding) {
    // 4.56789 shows as 4.57K at exponent 3, an error of about 0.002 and within the tolerance. Its
    // rounding does not carry into another digit, so the exponent must match exactly.
    for (std::int64_t e = 3; e <= 950; ++e) {
        const BigNumber x(4.56789, e);
        const BigNumber back = BigNumberExtension::ToBigNumber(BigNumberExtension::ToHumanReadable(x));
        EXPECT_EQ(back.exponent, e) << e;
        EXPECT_NEAR(back.mantissa, x.mantissa, 0.01) << e;
    }
}

}  // namespace
}  // namespace Oru::Test

/*
 * Checks rounding of doubles to whole numbers and to a number of decimals, under each midpoint
 * rule used in the tables. Expected values are compared exactly, so they also fix the effects of
 * binary fractions.
 */
#include "Vell/Lang/MathRound.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Vell/Core/Exception.h"

namespace Vell::Lang {
namespace {

TEST(MathRound, WholeNumbersTieToEvenByDefault) {
    struct Case {
        double value, toEven, awayFromZero;
    };
    const Case cases[] = {
        {0.5, 0.0, 1.0},    {1.5, 2.0, 2.0},    {2.5, 2.0, 3.0},    {-0.5, -0.0, -1.0},
        {-2.5, -2.0, -3.0}, {2.4999, 2.0, 2.0}, {-1.6, -2.0, -2.0}, {4.0, 4.0, 4.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Math::Round(c.value), c.toEven) << c.value;
        EXPECT_EQ(Math::Round(c.value, MidpointRounding::AwayFromZero), c.awayFromZero) << c.value;
    }
    // -0.0 equals 0.0 in the comparisons above, so the sign of a negative value rounded to zero
    // needs its own check.
    EXPECT_TRUE(std::signbit(Math::Round(-0.4)));
}

TEST(MathRound, DigitsScaleInDoublePrecisionFirst) {
    struct Case {
        double value;
        int digits;
        MidpointRounding mode;
        double expected;
    };
    // The value is multiplied by the power of ten, rounded, and divided back. 0.125 becomes
    // exactly 12.5, a true tie that gives 0.13 or 0.12 by mode, and 1.99 becomes 19.9, cut to 19.
    // The last row is already whole and must come back unchanged.
    const Case cases[] = {
        // Shown bonuses: 1225 / 100 and 125 / 100 to one decimal, ties to even.
        {12.25, 1, MidpointRounding::ToEven, 12.2},
        {1.25, 1, MidpointRounding::ToEven, 1.2},
        {2.5, 1, MidpointRounding::ToEven, 2.5},
        // 12.35 * 10 rounds up to 123.5 in double precision.
        {12.35, 1, MidpointRounding::ToEven, 12.4},
        {0.125, 2, MidpointRounding::AwayFromZero, 0.13},
        {0.125, 2, MidpointRounding::ToEven, 0.12},
        // 1.005 * 100 is 100.49999999999999 in double precision.
        {1.005, 2, MidpointRounding::AwayFromZero, 1.0},
        {-1.55, 1, MidpointRounding::AwayFromZero, -1.6},
        {1.99, 1, MidpointRounding::ToZero, 1.9},
        {1e17 + 1024, 2, MidpointRounding::ToEven, 1e17 + 1024},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Math::Round(c.value, c.digits, c.mode), c.expected) << c.value << " to " << c.digits;
}

TEST(MathRound, DigitsOutsideZeroToFifteenAreRejected) {
    // The digit count is checked even though 1.0 has nothing to round.
    EXPECT_THROW(Math::Round(1.0, 16), ArgumentOutOfRangeError);
    try {
        Math::Round(1.0, -1);
        FAIL();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_STREQ(e.what(), "Rounding digits must be between 0 and 15, inclusive. (Parameter 'digits')");
    }
}

}  // namespace
}  // namespace Vell::Lang

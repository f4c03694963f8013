/*
 * Pins down what integer arithmetic does at the edges of 32 and 64 bits under each policy:
 * wrapping, raising OverflowError, or saturating. Division and remainder have no wrapping form
 * here and report a zero divisor or an unrepresentable quotient as an exception. The operands sit
 * on or next to the limits, so a result computed in the wrong width or with the wrong sign shows
 * up.
 */
#include "Vell/Lang/CheckedMath.h"

#include <gtest/gtest.h>

#include "Vell/Lang/ArithmeticErrors.h"

namespace Vell::Lang {
namespace {

TEST(CheckedMath, UncheckedArithmeticWrapsAround) {
    EXPECT_EQ(CheckedMath::WrappingAdd(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(CheckedMath::WrappingSubtract(INT32_MIN, 1), INT32_MAX);
    // The product is 2^32, whose low 32 bits are all zero.
    EXPECT_EQ(CheckedMath::WrappingMultiply(65536, 65536), 0);
    EXPECT_EQ(CheckedMath::WrappingMultiply(INT32_MIN, -1), INT32_MIN);
    // 123456789000 less 28 * 2^32 leaves 3197704712, which lies above INT32_MAX and so reads as
    // -1097262584.
    EXPECT_EQ(CheckedMath::WrappingMultiply(123456789, 1000), -1097262584);
    EXPECT_EQ(CheckedMath::WrappingAdd(INT64_MAX, std::int64_t{1}), INT64_MIN);
    // The classic 64-bit linear congruential step overflows on purpose.
    EXPECT_EQ(CheckedMath::WrappingMultiply(std::int64_t{6364136223846793005}, std::int64_t{3}),
              std::int64_t{645664597830827399});
}

TEST(CheckedMath, CheckedArithmeticRaisesOverflow) {
    EXPECT_EQ(CheckedMath::CheckedAdd(INT32_MAX - 1, 1), INT32_MAX);
    EXPECT_THROW(CheckedMath::CheckedAdd(INT32_MAX, 1), OverflowError);
    EXPECT_THROW(CheckedMath::CheckedMultiply(INT64_MAX, std::int64_t{2}), OverflowError);
    // This product still fits, about 42000 above INT32_MIN, so a check that is too strict would
    // fail here.
    EXPECT_EQ(CheckedMath::CheckedMultiply(-46341, 46340), -2147441940);
}

TEST(CheckedMath, SaturatingArithmeticStopsAtTheEndOfItsSign) {
    EXPECT_EQ(CheckedMath::SaturatingAdd(INT64_MAX, 1), INT64_MAX);
    EXPECT_EQ(CheckedMath::SaturatingAdd(INT64_MIN, -1), INT64_MIN);
    EXPECT_EQ(CheckedMath::SaturatingAdd(-5, 3), -2);
    // The sign of the exact product picks the end: positive times negative stops at the minimum,
    // while two negatives stop at the maximum.
    EXPECT_EQ(CheckedMath::SaturatingMultiply(INT64_MAX, -2), INT64_MIN);
    EXPECT_EQ(CheckedMath::SaturatingMultiply(INT64_MIN, -1), INT64_MAX);
    EXPECT_EQ(CheckedMath::SaturatingMultiply(-4, 5), -20);
}

TEST(CheckedMath, DivisionFailsWithAnErrorInsteadOfATrap) {
    struct Case {
        std::int32_t a, b, quotient, remainder;
    };
    // Quotients truncate toward zero and the remainder takes the sign of the dividend: -7 is -3 *
    // 2 - 1, and 7 is -3 * -2 + 1.
    const Case cases[] = {{7, 2, 3, 1}, {-7, 2, -3, -1}, {7, -2, -3, 1}, {INT32_MIN, 1, INT32_MIN, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(CheckedMath::Divide(c.a, c.b), c.quotient);
        EXPECT_EQ(CheckedMath::Remainder(c.a, c.b), c.remainder);
    }
    try {
        CheckedMath::Divide(5, 0);
        FAIL();
    } catch (const DivideByZeroError& e) {
        EXPECT_STREQ(e.what(), "Attempted to divide by zero.");
    }
    EXPECT_THROW(CheckedMath::Remainder(std::int64_t{5}, std::int64_t{0}), DivideByZeroError);
    try {
        // The true quotient is 2^31, one more than INT32_MAX.
        CheckedMath::Divide(INT32_MIN, -1);
        FAIL();
    } catch (const OverflowError& e) {
        EXPECT_STREQ(e.what(), "Arithmetic operation resulted in an overflow.");
    }
    // The remainder would be 0 mathematically, but it is refused because the matching quotient
    // does not fit.
    EXPECT_THROW(CheckedMath::Remainder(INT64_MIN, std::int64_t{-1}), OverflowError);
}

}  // namespace
}  // namespace Vell::Lang

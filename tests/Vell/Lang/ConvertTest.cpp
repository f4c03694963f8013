/*
 * Covers two ways of turning floating-point numbers into integers. The casts drop the fraction and
 * never raise in these cases, giving the smallest integer for NaN, infinities and values out of
 * range. The To functions round half to even and raise OverflowError instead.
 */
#include "Vell/Lang/Convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Vell/Lang/ArithmeticErrors.h"

namespace Vell::Lang {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Convert, CastsTruncateAndGiveTheSmallestValueForWhatDoesNotFit) {
    struct Case {
        double value;
        std::int32_t asInt32;
        std::int64_t asInt64;
    };
    // The fraction goes before the range is judged, so 2147483647.9 still gives INT32_MAX. A
    // result of INT32_MIN is ambiguous: -2147483648.9 reaches it by truncation, 3e9 because it
    // does not fit.
    const Case cases[] = {
        {-2.9, -2, -2},
        {2.9, 2, 2},
        {2147483647.9, INT32_MAX, 2147483647},
        {-2147483648.9, INT32_MIN, -2147483648},
        {3e9, INT32_MIN, 3'000'000'000},
        {std::nan(""), INT32_MIN, INT64_MIN},
        {kInf, INT32_MIN, INT64_MIN},
        {-kInf, INT32_MIN, INT64_MIN},
        {1e19, INT32_MIN, INT64_MIN},
        {-9.2233720368547758e18, INT32_MIN, INT64_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Convert::CastToInt32(c.value), c.asInt32) << c.value;
        EXPECT_EQ(Convert::CastToInt64(c.value), c.asInt64) << c.value;
    }
    // A single-precision total that overflowed to infinity.
    EXPECT_EQ(Convert::CastToInt64(std::numeric_limits<float>::infinity()), INT64_MIN);
    // A float has 24 significant bits, so the literal is already 16777216 before the call.
    EXPECT_EQ(Convert::CastToInt64(16777217.0f), 16777216);
}

TEST(Convert, ToInt32RoundsHalfToEvenAndRaisesOverflow) {
    struct Case {
        double value;
        std::int32_t expected;
    };
    // Range is judged after rounding: 2147483647.4 rounds down into range, and the tie at
    // -2147483648.5 goes to the even -2147483648.
    const Case cases[] = {{0.5, 0},
                          {1.5, 2},
                          {2.5, 2},
                          {-2.5, -2},
                          {-3.5, -4},
                          {2.4, 2},
                          {-0.6, -1},
                          {1e-300, 0},
                          {2147483647.4, INT32_MAX},
                          {-2147483648.5, INT32_MIN}};
    for (const auto& c : cases) EXPECT_EQ(Convert::ToInt32(c.value), c.expected) << c.value;

    // The tie at 2147483647.5 goes to the even 2147483648, one past the end.
    for (const double bad : {2147483647.5, -2147483649.0, kInf, std::nan("")}) {
        try {
            Convert::ToInt32(bad);
            // ADD_FAILURE does not leave the test, so the remaining values are still tried.
            ADD_FAILURE() << bad;
        } catch (const OverflowError& e) {
            EXPECT_STREQ(e.what(), "Value was either too large or too small for an Int32.");
        }
    }
}

TEST(Convert, ToInt64RoundsHalfToEven) {
    EXPECT_EQ(Convert::ToInt64(2.5), 2);
    EXPECT_EQ(Convert::ToInt64(-3.5), -4);
    EXPECT_EQ(Convert::ToInt64(4e18), 4'000'000'000'000'000'000);
    // INT64_MAX is about 9.22e18, so this is just past it.
    EXPECT_THROW(Convert::ToInt64(9.3e18), OverflowError);
    EXPECT_THROW(Convert::ToInt64(std::nan("")), OverflowError);
}

}  // namespace
}  // namespace Vell::Lang

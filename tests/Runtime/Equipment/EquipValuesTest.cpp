#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "App/Runtime/Equipment/EquipValues.h"

namespace App::Runtime::Equipment::Test {
namespace {

// A float with no 64-bit integer converts to the smallest one instead of the
// undefined behaviour of a plain cast; every other value truncates toward zero.
TEST(EquipValuesTest, ConversionToAnIntegerTruncatesAndSaturatesWhatHasNoInteger) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    const struct {
        float in;
        std::int64_t out;
    } cases[] = {{61.7f, 61},
                 {-2.9f, -2},
                 {16777217.0f, 16777216},
                 {std::numeric_limits<float>::infinity(), kMin},
                 {-std::numeric_limits<float>::infinity(), kMin},
                 {std::nanf(""), kMin},
                 {1e30f, kMin},
                 {-9.2233715e18f, -9223371487098961920}};
    for (const auto& c : cases) {
        EXPECT_EQ(ToInt64(c.in), c.out) << c.in;
        EXPECT_EQ(ToInt64(static_cast<double>(c.in)), c.out) << c.in;
    }
}

}  // namespace
}  // namespace App::Runtime::Equipment::Test

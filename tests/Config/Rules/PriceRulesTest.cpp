/*
 * Checks that cents become a price text without trailing zeroes or lost digits, from a bare amount
 * and from a product.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "App/Config/Rules/PriceRules.h"

namespace {

// The smallest 64-bit value has no positive counterpart, so negating it before splitting the
// digits would overflow.
TEST(PriceText, ExactlyFromCents) {
    const struct {
        std::int64_t cents;
        std::string shown;
    } cases[] = {
        {0, "0"},
        {600, "6"},
        {650, "6.5"},
        {648, "6.48"},
        {5, "0.05"},
        {99, "0.99"},
        {1999900, "19999"},
        {-150, "-1.5"},
        {std::numeric_limits<std::int64_t>::min(), "-92233720368547758.08"},
    };
    for (const auto& c : cases) EXPECT_EQ(cfg::Rules::PriceText(c.cents), c.shown) << c.cents;
    cfg::Mall::ProductCfg p;
    p.Cents = 3000;
    EXPECT_EQ(cfg::Rules::PriceText(p), "30");
}

}  // namespace

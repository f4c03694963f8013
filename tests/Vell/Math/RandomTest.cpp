/*
 * Checks the global Random functions and separate RandomGenerator objects for range, repeatability
 * and independence from each other. The global state can be read, set or seeded, so the tests
 * force exact draws by installing a state and replay a sequence by restoring one. Integer ranges
 * are sampled instead, with 2000 draws per case.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "Vell/Core/Exception.h"
#include "Vell/Math/Random.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

class RandomTest : public Test::EngineTest {};

TEST_F(RandomTest, ValueReachesBothEnds) {
    // xorshift128 draws s3 ^ (s3 >> 19) ^ t ^ (t >> 8) with t from s0: these
    // states give the highest and the lowest 23-bit draw.
    Random::SetState({0, 0, 0, 0x7FFFF0u});
    // With s0 at 0, t is 0 and the draw is 0x7FFFF0 ^ (0x7FFFF0 >> 19) = 0x7FFFF0 ^ 0xF =
    // 0x7FFFFF. That maps to exactly 1.0, so the upper end is included here, unlike in NextDouble.
    EXPECT_EQ(Random::value(), 1.0f);
    Random::SetState({0, 0, 0, 0});
    EXPECT_EQ(Random::value(), 0.0f);
}

TEST_F(RandomTest, IntRangeExcludesTheUpperBoundAndCoversTheRest) {
    struct Case {
        int min;
        int max;
    } cases[] = {{0, 5}, {-3, 2}, {7, 8}, {5, 2}, {INT_MIN, INT_MAX}};
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            if (c.min < c.max) {
                ASSERT_GE(v, c.min);
                ASSERT_LT(v, c.max);
            } else {
                // Reversed bounds: (max, min].
                ASSERT_GT(v, c.max);
                ASSERT_LE(v, c.min);
            }
            seen.insert(v);
        }
        // Widened first because INT_MAX - INT_MIN does not fit an int. The second condition keeps
        // out {5, 2}, whose difference of -3 would also pass the limit of 5.
        if (static_cast<long long>(c.max) - c.min <= 5 && c.min < c.max) {
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min));
        }
    }
    EXPECT_EQ(Random::Range(4, 4), 4);
}

TEST_F(RandomTest, StateRestoresTheSequenceAndSeedsRepeat) {
    Random::InitState(1234);
    const Random::State saved = Random::state();
    const int a = Random::Range(0, 1000000);
    const float b = Random::value();
    Random::SetState(saved);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::value(), b);
    Random::InitState(1234);
    EXPECT_EQ(Random::state(), saved);
    Random::InitState(1235);
    EXPECT_NE(Random::state(), saved);
}

TEST_F(RandomTest, GeneratorObjectsRepeatBySeedAndLeaveTheGlobalAlone) {
    const Random::State global = Random::state();
    RandomGenerator g1(7);
    RandomGenerator g2(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(g1.Next(3, 9), g2.Next(3, 9));
    // Two constructions and forty draws must not have moved the global state.
    EXPECT_EQ(Random::state(), global);
    for (int i = 0; i < 200; ++i) {
        const double d = g1.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_EQ(g1.Next(0), 0);
    EXPECT_EQ(g1.Next(5, 5), 5);
    try {
        g1.Next(-1);
        // FAIL returns from the test, so it is reached only when the call did not throw.
        FAIL();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_STREQ(e.what(), "Non-negative number required. (Parameter 'maxValue')");
    }
    try {
        g1.Next(5, 2);
        FAIL();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_STREQ(e.what(), "'minValue' cannot be greater than maxValue. (Parameter 'minValue')");
    }
}

}  // namespace
}  // namespace Vell

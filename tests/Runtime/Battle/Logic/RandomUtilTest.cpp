/*
 * Pins the exact output of the two battle random generators, along with how many draws each kind
 * of request uses up. The first is a Mersenne Twister with a draw counter, the second a
 * multiplicative generator with its own seed. Exact values matter because a single extra or
 * missing draw shifts all later results from the same seed.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using Vell::FP;

class RandomUtilTest : public Vell::Test::EngineTest {
protected:
    BattleRandom random;
};

TEST_F(RandomUtilTest, BattleGeneratorMatchesMt19937AtSeedOne) {
    random.SetTSRandomSeed(1);
    // genrand_int32 at seed 1: 1791095845, 4282876139, 3093770124; each >> 1.
    EXPECT_EQ(random.TSRand().RawValue(), 1791095845);
    // The halved draws are 2141438069 and 1546885062, so the results are 8069 and 5062.
    EXPECT_EQ(random.TSRandInRange(0, 10000), static_cast<int>((4282876139u >> 1) % 10000));
    EXPECT_EQ(random.TSRandInRange(0, 10000), static_cast<int>((3093770124u >> 1) % 10000));
    EXPECT_EQ(random.TSDrawCount(), 3u);

    random.SetTSRandomSeed(1);
    // Seeding again restarts the sequence: the first draw, 895547922, modulo 10000 gives 7922.
    EXPECT_EQ(random.TSRandInRange(0, 10000), 7922);
}

TEST_F(RandomUtilTest, RangeRulesAndWhenTheyDraw) {
    random.SetTSRandomSeed(7);
    EXPECT_EQ(random.TSRandInRange(5, 5), 5);
    EXPECT_EQ(random.TSDrawCount(), 0u);
    // A span of one has only one possible answer but still uses a draw, unlike equal bounds.
    EXPECT_EQ(random.TSRandInRange(0, 1), 0);
    EXPECT_EQ(random.TSDrawCount(), 1u);
    for (int i = 0; i < 200; ++i) {
        // Reversed bounds are swapped and the larger stays excluded, so the results run from 3 to
        // 9.
        const int v = random.TSRandInRange(10, 3);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 9);
    }
    // The span of the widest bounds does not overflow.
    const int wide = random.TSRandInRange(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);

    // The cases below have their answer without chance, so the counter must not move: a null list
    // gives 0, empty weights give -1, and a single entry gives itself.
    const std::uint64_t before = random.TSDrawCount();
    const cfg::List<std::int32_t> one{42};
    EXPECT_EQ(random.TSRandInRange(nullptr), 0);
    EXPECT_EQ(random.TSRandInRange(&one), 42);
    EXPECT_EQ(random.TSRandomIDByWeight({}), -1);
    EXPECT_EQ(random.TSRandomIDByWeight({{9, 0}}), 9);
    EXPECT_EQ(random.TSDrawCount(), before);
}

TEST_F(RandomUtilTest, WeightedChoiceGivesTheFirstPairTheZeroDraw) {
    // Over [(7,0),(8,5)] the draw is 0..5: 0 picks 7, anything else 8.
    int sevens = 0;
    random.SetTSRandomSeed(3);
    for (int i = 0; i < 600; ++i) {
        const int k = random.TSRandomIDByWeight({{7, 0}, {8, 5}});
        ASSERT_TRUE(k == 7 || k == 8);
        sevens += k == 7;
    }
    // One draw in six picks 7, so about 100 of 600 are expected. The fixed seed makes the count
    // repeatable.
    EXPECT_GT(sevens, 60);
    EXPECT_LT(sevens, 150);
    // Negative weights that never reach the draw fall back to the first key.
    EXPECT_EQ(random.RandomIDByWeight({{1, -5}, {2, -5}}), 1);
}

TEST_F(RandomUtilTest, SecondGeneratorIsLehmer3125) {
    random.Srand(0);
    // A multiplicative generator would stay at zero forever from a zero state, so seed 0 has to
    // start elsewhere. It gives the same first value as seed 1 below.
    EXPECT_DOUBLE_EQ(random.Rand(), 3125.0 / 34359738337.0);
    EXPECT_DOUBLE_EQ(random.Rand(), 3125.0 * 3125.0 / 34359738337.0);
    random.Srand(1);
    EXPECT_EQ(random.Rand(), 9.0949470259349141e-08);
    EXPECT_EQ(random.RandInRange(0, 1), 0);
    EXPECT_EQ(random.RandInRange(5, 5), 5);
}

TEST_F(RandomUtilTest, TSRandReachesExactlyZeroAndOne) {
    // The library's state text is the 624 words, then the read position. Word 0
    // tempers to 0xFFFFFFFF, the top draw 2^31 - 1; word 1 tempers to 0.
    std::string state = "316513203";
    for (int i = 1; i < 624; ++i) state += " 0";
    // Read position 0 makes the generator use these words as they are, before it mixes a new
    // block.
    state += " 0";
    std::istringstream in(state);
    std::mt19937 generator;
    in >> generator;
    ASSERT_FALSE(in.fail());
    random.SetTSGeneratorForTest(generator);
    EXPECT_EQ(random.TSRand(), FP::One);
    EXPECT_EQ(random.TSRand(), FP::Zero);
}

}  // namespace
}  // namespace App::Runtime::Battle

/*
 * Exercises the object and list pools, a repeating timer, and the weighted and uniform random
 * draws. The engine fixture advances time by hand through Frames, so timer ticks fall at
 * predictable simulated times. The random tests seed the shared generator before drawing, so a run
 * repeats the same sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "App/Runtime/Common/Pool.h"
#include "App/Runtime/Common/RandomHelper.h"
#include "App/Runtime/Common/TimerCtrl.h"
#include "Vell/Core/Time.h"
#include "Vell/Math/Random.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Test {
namespace {

using Common::RandomHelper;

class PoolsTest : public Vell::Test::EngineTest {};

struct Thing {
    int hooks = 0;
};

TEST_F(PoolsTest, APoolHandsBackReleasedObjectsAndCatchesOnlyAReleaseOfItsTop) {
    // The first callback runs on Get and adds 1, the second on Recycle and adds 10. One round trip
    // therefore leaves hooks at 11, and a refused release that still ran its callback would leave
    // 21.
    Common::Pool<Thing> pool([](Thing& t) { ++t.hooks; }, [](Thing& t) { t.hooks += 10; });
    auto x = pool.Get();
    EXPECT_EQ(pool.count(), 1);
    EXPECT_EQ(pool.activeCount(), 1);
    EXPECT_EQ(x->hooks, 1);
    pool.Recycle(x);
    EXPECT_EQ(pool.activeCount(), 0);
    EXPECT_EQ(pool.inactiveCount(), 1);
    EXPECT_THROW(pool.Recycle(x), Vell::Exception);
    EXPECT_EQ(pool.inactiveCount(), 1) << "a refused release changes nothing";
    EXPECT_EQ(x->hooks, 11);
    EXPECT_EQ(pool.Get(), x);
    EXPECT_EQ(pool.count(), 1);
    auto y = pool.Get();
    // x goes in first and y lands above it, so the later release of x is compared with y and
    // passes.
    pool.Recycle(x);
    pool.Recycle(y);
    EXPECT_NO_THROW(pool.Recycle(x)) << "only the top is compared";

    auto list = Common::ListPool<int>::Get();
    list->assign({1, 2, 3});
    const auto capacity = list->capacity();
    Common::ListPool<int>::Recycle(list);
    auto again = Common::ListPool<int>::Get();
    EXPECT_EQ(again, list);
    EXPECT_TRUE(again->empty());
    EXPECT_EQ(again->capacity(), capacity);
}

TEST_F(PoolsTest, ATimerCtrlTicksItsCountOneIntervalApartAndRunRestartsIt) {
    std::vector<float> at;
    const auto t0 = Vell::Time::time;
    Common::TimerCtrl<std::string> timer(
        "x", [&](std::string s) { at.push_back(Vell::Time::time - t0), (void)s; }, 3, 0.5f);
    // Forty frames of 0.05 make 2.0 seconds, past the third tick at 1.5, so an extra tick would
    // show in the size. The 0.06 tolerance is just over one frame.
    Frames(40, 0.05f);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 0.5f, 0.06f);
    EXPECT_NEAR(at[1], 1.0f, 0.06f);
    EXPECT_NEAR(at[2], 1.5f, 0.06f);
    timer.Run();
    Frames(40, 0.05f);
    EXPECT_EQ(at.size(), 6u);

    int once = 0;
    Common::TimerCtrl<int> zero(
        0, [&](int) { ++once; }, 0, 0.1f);
    // A count of 0 still ticks once: this second holds ten intervals of 0.1, yet the callback runs
    // a single time.
    Frames(20, 0.05f);
    EXPECT_EQ(once, 1);
}

class RandomTest : public Vell::Test::EngineTest {};

TEST_F(RandomTest, WeightedDrawsFollowTheWeightsAndDrawWithoutReplacement) {
    Vell::Random::InitState(12345);
    std::vector<RandomHelper::WeightObject<int>> list{{1, 1.0f}, {2, 3.0f}};
    int second = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) second += RandomHelper::SampleWeight(list) == 2 ? 1 : 0;
    // The expected share is 3 / (1 + 3) = 0.75. Over 4000 draws the standard deviation is about
    // 0.007, so 0.03 allows four of them.
    EXPECT_NEAR(second / static_cast<double>(draws), 0.75, 0.03);

    std::vector<RandomHelper::WeightObject<int>> three{{1, 1.0f}, {2, 5.0f}, {3, 2.0f}};
    // The draw also reorders its input by descending key, which is why three itself is compared
    // with the result below.
    const auto all = RandomHelper::SampleWeightSize(three, 3);
    std::vector<int> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3}));
    for (std::size_t i = 0; i < three.size(); ++i) EXPECT_EQ(three[i].Data, all[i]) << "in key order";
    for (std::size_t i = 1; i < three.size(); ++i) EXPECT_GE(three[i - 1].GetW(), three[i].GetW());
}

TEST_F(RandomTest, UniformDrawsHandleEmptyAndZeroSizes) {
    Vell::Random::InitState(7);
    // An empty list yields 0 for int instead of throwing.
    EXPECT_EQ(RandomHelper::Sample(std::vector<int>{}), 0);
    EXPECT_TRUE(RandomHelper::SampleSize(std::vector<int>{}, 0).empty());
    std::vector<int> list{1, 2, 3, 4, 5};
    EXPECT_TRUE(RandomHelper::ShuffleSelf(list, 0).empty());
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5}));
    const auto picked = RandomHelper::SampleSize(list, 3);
    EXPECT_EQ(picked.size(), 3u);
    EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 3u);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5})) << "SampleSize leaves its input";
    std::map<int, int> seen;
    for (int i = 0; i < 500; ++i) ++seen[RandomHelper::Sample(list)];
    EXPECT_EQ(seen.size(), 5u);
}

}  // namespace
}  // namespace App::Runtime::Test

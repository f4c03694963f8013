#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "App/Config/Rules/BaseRules.h"
#include "Vell/Core/Log.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using cfg::Rules::EquipEnhance;
using cfg::Rules::MerchantRefreshDue;
using cfg::Rules::PriceOfPurchase;
using cfg::Rules::RechargeRebate;

cfg::GradientCostItem Step(std::int32_t gradient, std::int32_t costId) {
    cfg::GradientCostItem s;
    s.Gradient = gradient;
    s.Cost = RulesTest::Cost(costId, 10);
    return s;
}

TEST(PriceSteps, EachPurchaseTakesTheFirstStepThatReachesIt) {
    std::vector<cfg::GradientCostItem> steps;
    steps.push_back(Step(3, 100));
    steps.push_back(Step(6, 200));
    const struct {
        std::int32_t n;
        std::int32_t cost;
    } cases[] = {{1, 100}, {3, 100}, {4, 200}, {6, 200}, {7, 200}, {1000, 200}};
    for (const auto& c : cases) {
        const cfg::item::Simple* price = PriceOfPurchase(steps, c.n);
        ASSERT_NE(price, nullptr) << c.n;
        EXPECT_EQ(price->Id, c.cost) << "purchase " << c.n;
    }
}

TEST(PriceSteps, NoStepGivesNoPriceAndLogs) {
    Vell::Log::ClearEntries();
    EXPECT_EQ(PriceOfPurchase({}, 1), nullptr);
    EXPECT_FALSE(Vell::Log::Entries().empty());
}

TEST(RechargeRebates, CapOverflowAndTokenRatio) {
    cfg::VerticalDefine v;
    v.RechargeRebatesStickRatio = 10;
    v.RechargeRebatesOverflowStickRatio = 2;
    const struct {
        std::int32_t max;
        std::int32_t tokenRatio;
        std::int64_t yuan;
        std::int64_t sticks;
        std::int64_t tokens;
    } cases[] = {
        {100, 6, 0, 0, 0},
        {100, 6, 50, 500, 8},
        {100, 6, 100, 1000, 16},
        {100, 6, 130, 1060, 16},  // overflow at its own ratio, tokens capped
        {100, 0, 130, 1060, 0},   // a zero ratio gives no tokens, not a crash
        {100, 6, 3000000000, 1000 + 2 * (3000000000 - 100), 16},
        {100, 6, -50, -500, -8},          // a negative total goes through the formula as it stands
        {-10, 6, 20, -100 + 2 * 30, -1},  // so does a negative maximum
    };
    for (const auto& c : cases) {
        v.RechargeRebatesMaxCount = c.max;
        v.RechargeRebatesTreasureTokenRatio = c.tokenRatio;
        const auto r = RechargeRebate(v, c.yuan);
        EXPECT_EQ(r.Sticks, c.sticks) << c.yuan << " max " << c.max;
        EXPECT_EQ(r.TreasureTokens, c.tokens) << c.yuan << " ratio " << c.tokenRatio;
    }
}

TEST(MerchantRefresh, NewDayOrAPassedClockTimeAfterTheLastRefresh) {
    std::vector<cfg::RefreshTimeItem> times(3);
    times[0].Hour = 0;
    times[1].Hour = 12;
    times[2].Hour = 21;
    times[2].Minute = 30;
    constexpr std::int64_t day = 86400 * 20000;  // some local midnight
    auto at = [](int h, int m) { return day + h * 3600 + m * 60; };
    const struct {
        std::int64_t last;
        std::int64_t now;
        bool due;
    } cases[] = {
        {at(1, 0), at(11, 59), false},  // no clock time passed since
        {at(1, 0), at(12, 0), true},    // 12:00 reached exactly
        {at(12, 0), at(12, 1), false},  // refreshed at 12:00 already
        {at(12, 1), at(21, 29), false},      {at(12, 1), at(21, 31), true},
        {at(23, 0), at(23, 0) + 7200, true},  // the next local day
        {at(-5, 0), at(0, 0) + 1, true},      // last refresh before midnight
    };
    for (const auto& c : cases)
        EXPECT_EQ(MerchantRefreshDue(times, c.last, c.now), c.due) << c.last - day << " -> " << c.now - day;
}

TEST(MerchantRefresh, NegativeClockStillSplitsDaysAtMidnight) {
    EXPECT_TRUE(MerchantRefreshDue({}, -1, 0));
    EXPECT_FALSE(MerchantRefreshDue({}, -86400, -1));
}

TEST(EquipEnhance, ProgressWithinAQualityAndTheTop) {
    const struct {
        std::int32_t level;
        bool maxed;
        std::int32_t step;
        double percent;
    } cases[] = {{0, false, 0, 0},   {1, false, 0, 20}, {4, false, 0, 80}, {5, false, 1, 0},
                 {19, false, 3, 80}, {20, true, 4, 0},  {25, true, 4, 0}};
    for (const auto& c : cases) {
        const auto p = EquipEnhance(5, c.level);
        EXPECT_EQ(p.Maxed, c.maxed) << c.level;
        EXPECT_EQ(p.QualityStep, c.step) << c.level;
        EXPECT_DOUBLE_EQ(p.Percent(), c.percent) << c.level;
    }
    EXPECT_DOUBLE_EQ(EquipEnhance(4, 3).Value(100, 200), 175);
}

TEST(EquipEnhance, NonPositiveQualityCountIsGuarded) {
    Vell::Log::ClearEntries();
    EXPECT_TRUE(EquipEnhance(0, 3).Maxed);
    EXPECT_TRUE(EquipEnhance(-2, 3).Maxed);
    EXPECT_FALSE(Vell::Log::Entries().empty());
}

}  // namespace

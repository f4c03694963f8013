/*
 * Checks how a purchase count picks its price from gradient steps, and how a recharge total turns
 * into sticks and treasure tokens. The price cases pass a plain vector to the rule. The rebate
 * cases write a one-row VerticalDefine and read it back as a cfg::Vertical, so every case rebuilds
 * the block after changing the row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/BaseRules.h"
#include "App/Config/TableWriter.h"
#include "Vell/Core/Log.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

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
    // Purchases 1 to 3 fall under gradient 3 and cost 100. Purchase 4 has passed it and takes
    // gradient 6, and 7 and 1000, beyond the last step, keep that step's price.
    for (const auto& c : cases) {
        const cfg::item::Simple* price = PriceOfPurchase(steps, c.n);
        ASSERT_NE(price, nullptr) << c.n;
        EXPECT_EQ(price->Id, c.cost) << "purchase " << c.n;
    }
}

TEST(PriceSteps, NoStepGivesNoPriceAndLogs) {
    // The log is shared state, so it is emptied first; an entry found afterwards comes from this
    // call.
    Vell::Log::ClearEntries();
    EXPECT_EQ(PriceOfPurchase({}, 1), nullptr);
    EXPECT_FALSE(Vell::Log::Entries().empty());
}

TEST(RechargeRebates, CapOverflowAndTokenRatio) {
    std::vector<cfg::VerticalDefine> v(1);
    v[0].RechargeRebatesStickRatio = 10;
    v[0].RechargeRebatesOverflowStickRatio = 2;
    // With 130 yuan and a maximum of 100, sticks are 100 x 10 + 30 x 2 = 1060 and tokens 100 / 6 =
    // 16. Division drops the fraction towards zero, so -50 / 6 gives -8.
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
        v[0].RechargeRebatesMaxCount = c.max;
        v[0].RechargeRebatesTreasureTokenRatio = c.tokenRatio;
        cfg::TableBuffer block(cfg::WriteTable(v));
        const cfg::Vertical table(block);
        const auto r = RechargeRebate(table, c.yuan);
        EXPECT_EQ(r.Sticks, c.sticks) << c.yuan << " max " << c.max;
        EXPECT_EQ(r.TreasureTokens, c.tokens) << c.yuan << " ratio " << c.tokenRatio;
    }
}

}  // namespace

/*
 * Checks the vein rules and the fund rules beside them: durations and percentages as text, quality
 * odds per level, gift prices, claim masks, the growth fund and the progress labels. Many
 * expectations are exact strings, so rounding, dropped zeros and units are part of what is fixed
 * here. Rules that look up rows get tables built by TableOf from rows filled in the test. The fund
 * test instead changes one state step by step, so its expectations depend on their order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "App/Config/Rules/FundRules.h"
#include "App/Config/Rules/VeinRules.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using RulesTest::TableOf;

TEST(VeinTexts, DurationsAndPercentages) {
    // 90061 s is 86400 + 3600 + 60 + 1, one of each part, with the last second not shown.
    const auto d = cfg::Rules::UpgradeDuration(90061);
    EXPECT_EQ(d.Days, 1);
    EXPECT_EQ(d.Hours, 1);
    EXPECT_EQ(d.Minutes, 1);
    const auto low = cfg::Rules::UpgradeDuration((std::int64_t{1} << 32) + 3600);  // low 32 bits only
    EXPECT_EQ(low.Hours, 1);
    // A negative low word keeps its sign in every part, as a span's parts do.
    const auto back = cfg::Rules::UpgradeDuration(-90061);
    EXPECT_EQ(back.Days, -1);
    EXPECT_EQ(back.Hours, -1);
    EXPECT_EQ(back.Minutes, -1);
    // A time left shows nothing below 0.
    const auto passed = cfg::Rules::RemainingDuration(-90061);
    EXPECT_EQ(passed.Days + passed.Hours + passed.Minutes, 0);
    // The value counts hundredths of a percent, so 250 reads as 2.5%; with the flag set it is
    // shown as a plain number.
    EXPECT_EQ(cfg::Rules::VeinAttrText(false, 250), "+2.5%");
    EXPECT_EQ(cfg::Rules::VeinAttrText(true, 250), "+250");
    // The value is divided by 100 and shown with at most one decimal. 125 is exactly 1.25 and the
    // tie goes to the even digit, 1.2, while 1.35 as a float lies just above the half and gives
    // 1.4.
    const struct {
        std::int64_t value;
        const char* text;
    } realm[] = {{125, "+1.2%"}, {135, "+1.4%"},   {100, "+1%"},
                 {1000, "+10%"}, {1234, "+12.3%"}, {1015, "+10.1%"}};  // 10.15f lies below 10.15
    for (const auto& c : realm) EXPECT_EQ(cfg::Rules::RealmBonusText(c.value), c.text) << c.value;
}

TEST(VeinTables, LastRowMaximaColoursAndOdds) {
    std::vector<cfg::PubicRegionLevelCfg> rows(3);
    rows[0].Level = 1;
    rows[0].VeinQualityWeightList = {1, 1, 1};
    rows[1].Level = 5;
    rows[2].Level = 2;  // lower than an earlier row, still the maximum
    rows[2].VeinQualityWeightList = {1, 2};
    const auto table = TableOf<cfg::PubicRegionLevel>(rows);
    EXPECT_EQ(cfg::Rules::MaxPubicRegionLevel(*table), 2);
    // The next level is found by its number, not by row order: level 2 stands in the last row,
    // after level 5. Its weight 2 for the second quality over this level's sum of 3 gives the
    // 66.67% below.
    const auto odds = cfg::Rules::QualityOdds(*table, 1);
    ASSERT_EQ(odds.size(), 3u);
    EXPECT_EQ(cfg::Rules::QualityRateText(odds[0].CurrLevelWeight, odds[0].TotalRate), "33.33%");
    // The next level's weight over this level's sum; 0 past a shorter next list.
    EXPECT_EQ(cfg::Rules::QualityRateText(odds[1].NextLevelWeight, odds[1].TotalRate), "66.67%");
    EXPECT_EQ(odds[2].NextLevelWeight, 0);
    // A quality follows from its position in the weight list: index 2 is the third quality.
    EXPECT_EQ(odds[2].Quality, cfg::VeinTypeQuality::VeinQuality3);
    EXPECT_TRUE(cfg::Rules::QualityOdds(*table, 5).empty());  // no weights, no options

    // One colour serves for both ends of the pair; of a longer list, the first two are used.
    cfg::VeinQualityTypeCfg q;
    q.ColorStr = {"#111111"};
    EXPECT_EQ(cfg::Rules::VeinNameColours(q), (std::pair<std::string, std::string>{"#111111", "#111111"}));
    q.ColorStr = {"#1", "#2", "#3"};
    EXPECT_EQ(cfg::Rules::VeinNameColours(q).second, "#2");
}

// Trailing zeros are dropped, so 2500 of 10000 is "25%". 1 of 1600 is 0.0625% and shows as
// "0.06%". The last sum, 4294967294, would not fit 32 bits.
TEST(VeinQualityOdds, TwoDecimalsAtMostWithHalvesToEvenOverAWideSum) {
    const struct {
        std::vector<std::int32_t> weights;
        const char* first;
    } cases[] = {
        {{2500, 7500}, "25%"},
        {{1, 2}, "33.33%"},
        {{1, 7}, "12.5%"},
        {{1, 15}, "6.25%"},
        {{1, 1599}, "0.06%"},
        {{0, 10}, "0%"},
        {{5, -5}, "0%"},                  // a sum of 0 shows no chance
        {{INT32_MAX, INT32_MAX}, "50%"},  // the sum leaves the 32-bit range
    };
    for (const auto& c : cases) {
        std::vector<cfg::PubicRegionLevelCfg> rows(1);
        rows[0].Level = 1;
        rows[0].VeinQualityWeightList = c.weights;
        const auto table = TableOf<cfg::PubicRegionLevel>(rows);
        const auto odds = cfg::Rules::QualityOdds(*table, 1);
        ASSERT_EQ(odds.size(), c.weights.size());
        EXPECT_EQ(cfg::Rules::QualityRateText(odds[0].CurrLevelWeight, odds[0].TotalRate), c.first)
            << c.weights[0] << "/" << c.weights[1];
        // With a single row there is no level 2 to compare with.
        EXPECT_EQ(odds[0].NextLevelWeight, odds[0].CurrLevelWeight);  // the top level repeats its own list
    }
}

TEST(VeinGifts, PricesInWholeYuan) {
    std::vector<cfg::Mall::ProductCfg> products(2);
    products[0].ID = "p1";
    products[0].Cents = 64800;
    products[1].ID = "p2";
    products[1].Cents = 64850;
    // The price is found in two steps: the gift's PackageId leads to a reward row, whose ProductId
    // leads to the product and its cents. "p2" costs 64850 cents, hence 648.5.
    std::vector<cfg::VeinGiftRewardCfg> rewards(2);
    rewards[0].PackageId = "a", rewards[0].ProductId = "p1";
    rewards[1].PackageId = "b", rewards[1].ProductId = "p2";
    const auto productTable = TableOf<cfg::Mall::Product>(products);
    const auto rewardTable = TableOf<cfg::VeinGiftReward>(rewards);
    cfg::VeinEveryDayGiftCfg gift;
    gift.PackageId = "a";
    EXPECT_EQ(cfg::Rules::VeinGiftPriceText(gift, 0, *rewardTable, *productTable), "648元");
    gift.PackageId = "b";
    // Exact cents: whole yuan would show less than is charged.
    EXPECT_EQ(cfg::Rules::VeinGiftPriceText(gift, 0, *rewardTable, *productTable), "648.5元");
    // A bought count of 1 replaces the price with the text for "already bought", though the
    // product still has one.
    EXPECT_EQ(cfg::Rules::VeinGiftPriceText(gift, 1, *rewardTable, *productTable), "已购买");
    gift.IsFree = true;
    EXPECT_EQ(cfg::Rules::VeinGiftPriceText(gift, 0, *rewardTable, *productTable), "免费");
    // Only the bought count decides here: 1 blocks the gift, while a negative count reads as
    // nothing bought.
    EXPECT_FALSE(cfg::Rules::VeinGiftTakable(1));  // whatever the daily limit says
    EXPECT_TRUE(cfg::Rules::VeinGiftTakable(-1));
    // The fund price is the bare number without the currency sign, and an unknown product gives
    // "0".
    EXPECT_EQ(cfg::Rules::FundPrice(productTable.get(), "p2"), "648.5");
    EXPECT_EQ(cfg::Rules::FundPrice(productTable.get(), "none"), "0");
}

// A mask of -1 has all its bits set, so a false at 32 or -1 can only come from the range check.
// Bit 31, the last position, still reads as set.
TEST(MaskBit, PositionsOutsideTheMaskReadAsNotSet) {
    const struct {
        std::int64_t mask, index;
        bool set;
    } cases[] = {{5, 0, true},    {5, 1, false},   {5, 2, true},  {std::int64_t{1} << 31, 31, true},
                 {-1, 32, false}, {-1, -1, false}, {1, 33, false}};
    for (const auto& c : cases) EXPECT_EQ(cfg::Rules::MaskBit(c.mask, c.index), c.set) << c.index;
}

TEST(GrowthFund, ReachedClaimableAndScrollTarget) {
    std::vector<cfg::VeinGrowthFundRewardCfg> rows(3);
    for (int i = 0; i < 3; ++i)
        rows[static_cast<std::size_t>(i)].Id = i + 1, rows[static_cast<std::size_t>(i)].Level = 2 * (i + 1);
    const auto table = TableOf<cfg::VeinGrowthFundReward>(rows);
    // The claim mask of each node: bit 0 stands for the free reward and bit 1 for the paid one, so
    // 3 means both are taken.
    std::map<std::int32_t, std::int32_t> claimed;
    // The state reads claimed by reference, so later changes to the map show up without rebuilding
    // it. An id not yet in the map is inserted as 0, nothing claimed.
    cfg::Rules::FundState s{1, false, [&](std::int32_t id) { return claimed[id]; }};
    // The nodes need levels 2, 4 and 6, so progress 1 reaches none, and the scroll target falls
    // back to index 0.
    EXPECT_FALSE(cfg::Rules::FundAnyClaimable(table->DataList(), s));
    EXPECT_EQ(cfg::Rules::FundScrollTarget(table->DataList(), s), 0);
    s.Progress = 4;
    claimed[1] = 1;
    EXPECT_TRUE(cfg::Rules::FundAnyClaimable(table->DataList(), s));  // node 2's free reward
    // The target is an index into the list, not an id: node 2 is at index 1.
    EXPECT_EQ(cfg::Rules::FundScrollTarget(table->DataList(), s), 1);
    claimed[2] = 1;
    EXPECT_FALSE(cfg::Rules::FundAnyClaimable(table->DataList(), s));
    // Node 1 has only its free bit set, so its paid reward becomes claimable and the target
    // returns to index 0.
    s.Bought = true;  // the paid rewards count once bought
    EXPECT_EQ(cfg::Rules::FundScrollTarget(table->DataList(), s), 0);
    s.Progress = 6;
    claimed = {{1, 3}, {2, 3}, {3, 3}};
    EXPECT_EQ(cfg::Rules::FundScrollTarget(table->DataList(), s), 2);  // all claimed: the last
}

}  // namespace

namespace {

TEST(VeinProgress, ExperienceBarRealmsAndRateLabels) {
    cfg::VeinLevelCfg level;
    level.NeedExpValue = 200;
    EXPECT_FLOAT_EQ(cfg::Rules::VeinExpFill(50, &level), 0.25f);
    // A need of 0 gives an empty bar instead of a division by zero, and so does a missing level
    // row.
    level.NeedExpValue = 0;
    EXPECT_FLOAT_EQ(cfg::Rules::VeinExpFill(50, &level), 0.0f);
    EXPECT_FLOAT_EQ(cfg::Rules::VeinExpFill(50, nullptr), 0.0f);

    cfg::VeinRealmCfg realm;
    realm.Condition1 = 30;
    realm.Condition3 = 4;
    // Both conditions must hold, and meeting them exactly is enough; the second falls short by one
    // below.
    EXPECT_TRUE(cfg::Rules::RealmPromotable(realm, 30, 4));
    EXPECT_FALSE(cfg::Rules::RealmPromotable(realm, 30, 3));

    // The first row leaves UnlockVeinLevel unset and gets the bare rate; the second adds the note
    // that it unlocks at vein level 20.
    std::vector<cfg::VeinPunchHoleRateCfg> rows(2);
    rows[0].Rate = 1;
    rows[1].Rate = 3, rows[1].UnlockVeinLevel = 20;
    const auto table = RulesTest::TableOf<cfg::VeinPunchHoleRate>(rows);
    EXPECT_EQ(cfg::Rules::PunchRateLabel(*table, *table->DataList()[0]), "1");
    EXPECT_EQ(cfg::Rules::PunchRateLabel(*table, *table->DataList()[1]), "3(经脉等级20级解锁)");
}

}  // namespace

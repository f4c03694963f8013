/*
 * Checks the rules behind gift offers: which push gifts to check, what a bundle shows and sells,
 * which growth rewards can be claimed, when a rebate runs, and which one-off activities appear.
 * State such as active gifts, claims and purchases is not in the tables; the tests hand it over as
 * callbacks or id lists. The tables hold only configuration, so one table can be asked again after
 * that state changes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "App/Config/Rules/GiftRules.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using RulesTest::TableOf;

TEST(PushGifts, ItemChecksAndTheLoginCheck) {
    std::vector<cfg::PushGiftCfg> rows(4);
    // Item 100 is named by rows 1 and 2, so the test can tell which of the two counts.
    const int items[] = {100, 100, 200};
    for (int i = 0; i < 3; ++i) {
        rows[static_cast<std::size_t>(i)].Id = i + 1;
        auto p = std::make_unique<cfg::PushGiftProp>();
        p->ItemId = items[i];
        rows[static_cast<std::size_t>(i)].PushType = std::move(p);
    }
    rows[3].Id = 4;
    // The kind of a push gift is the dynamic type behind PushType: rows 1 to 3 react to an item,
    // row 4 to the daily check.
    rows[3].PushType = std::make_unique<cfg::PushGiftDaily>();
    rows[3].Duration = 3600;
    const auto table = TableOf<cfg::PushGift>(rows);
    std::set<std::int32_t> active{2, 3};
    // Captures the set by reference, so assigning to active below changes what the rules see
    // without building a new callback.
    const cfg::Rules::GiftActive isActive = [&](std::int32_t id) { return active.count(id) > 0; };
    const std::vector<std::int32_t> shortOf{100, 200, 300};
    // 100: the last row naming it (2) is active; 200 active; 300 named by none.
    EXPECT_TRUE(cfg::Rules::PushGiftItemsToCheck(*table, shortOf, isActive).empty());
    // With row 1 active, item 100 is still checked, because its last row, 2, is not active. The
    // result keeps the order of shortOf, and item 300 drops out.
    active = {1};
    EXPECT_EQ(cfg::Rules::PushGiftItemsToCheck(*table, shortOf, isActive),
              (std::vector<std::int32_t>{100, 200}));
    // The daily gift is returned while it is inactive; once active, the result is null.
    EXPECT_EQ(cfg::Rules::PushGiftDailyToCheck(*table, isActive)->Id, 4);
    active = {4};
    EXPECT_EQ(cfg::Rules::PushGiftDailyToCheck(*table, isActive), nullptr);
    // The end is the start plus Duration: 1000 + 3600 = 4600.
    EXPECT_EQ(cfg::Rules::PushGiftEnd(*table->GetOrDefault(4), 1000), 4600);
}

TEST(EverydayGift, BoughtStatesRowsAndExactPrices) {
    std::vector<cfg::Mall::ProductCfg> products(1);
    products[0].ID = "p";
    products[0].Cents = 650;
    const auto productTable = TableOf<cfg::Mall::Product>(products);
    cfg::EverydayGiftCfg bundle;
    bundle.Id = 9;
    bundle.ChildGiftContent.resize(3);
    for (int i = 0; i < 3; ++i) bundle.ChildGiftContent[static_cast<std::size_t>(i)].ChildId = i + 1;
    // Children 1 and 3 get a product and child 2 has none. The gap hides child 3 as well, since
    // listing ends there instead of skipping.
    bundle.ChildGiftContent[0].ProductId_Ref = productTable->GetOrDefault("p");
    bundle.ChildGiftContent[2].ProductId_Ref = productTable->GetOrDefault("p");
    bundle.BuildIndexes();
    EXPECT_EQ(cfg::Rules::ShownChildren(bundle).size(), 1u);  // stops at the child without a product
    // 650 cents print as 6.5: the price is divided by 100 and carries no trailing zero.
    EXPECT_EQ(cfg::Rules::ChildPriceText(bundle.ChildGiftContent[0], {}), "￥6.5");
    const std::vector<std::int32_t> one{1};
    EXPECT_EQ(cfg::Rules::ChildPriceText(bundle.ChildGiftContent[0], one), "已购买");
    EXPECT_FALSE(cfg::Rules::CanBuyChild(bundle, 1, one));
    // Child 2 may be bought although it has no product; this rule looks at membership and
    // purchases only. Child 5 fails because the bundle has no such child.
    EXPECT_TRUE(cfg::Rules::CanBuyChild(bundle, 2, one));
    EXPECT_FALSE(cfg::Rules::CanBuyChild(bundle, 5, one));
    // A single bought child already rules out buying the whole bundle.
    EXPECT_FALSE(cfg::Rules::CanBuyWholeBundle(one));
    EXPECT_FALSE(cfg::Rules::BundleFullyBought(bundle, one));
    EXPECT_TRUE(cfg::Rules::BundleFullyBought(bundle, std::vector<std::int32_t>{1, 2, 3}));
    // The bundle's own Id, 9, in the bought list counts as having bought every child.
    EXPECT_TRUE(cfg::Rules::BundleFullyBought(bundle, std::vector<std::int32_t>{9}));
}

TEST(GrowthCards, TrackOrderAndClaims) {
    std::vector<cfg::GrowthRewardCfg> rows(4);
    // The chapters are out of order, so the track has to sort by PassChapter: 5, 10, 20 gives Ids
    // 2, 1, 3. Row 4 belongs to card 2 and is left out.
    const int pass[] = {10, 5, 20, 7};
    const int card[] = {1, 1, 1, 2};
    for (int i = 0; i < 4; ++i) {
        rows[static_cast<std::size_t>(i)].Id = i + 1;
        rows[static_cast<std::size_t>(i)].PassChapter = pass[i];
        rows[static_cast<std::size_t>(i)].CardId = card[i];
    }
    const auto table = TableOf<cfg::GrowthReward>(rows);
    const auto track = cfg::Rules::GrowthTrack(*table, 1);
    ASSERT_EQ(track.size(), 3u);
    EXPECT_EQ(track[0]->Id, 2);
    EXPECT_EQ(track[1]->Id, 1);
    EXPECT_EQ(track[2]->Id, 3);
    // The claims go by step index, not by Id: 0 and 1 are the steps of chapters 5 and 10. The
    // second callback reports no paid reward as claimed.
    std::set<std::int32_t> free{0, 1};
    const cfg::Rules::GrowthStepClaims claims{[&](std::int32_t i) { return free.count(i) > 0; },
                                              [](std::int32_t) { return false; }};
    // At chapter 10 both reached steps have their free reward claimed, so nothing is left without
    // the card. With the card their paid rewards are open, and at chapter 20 the third free reward
    // is.
    EXPECT_FALSE(cfg::Rules::GrowthCardClaimable(track, 10, false, claims));
    EXPECT_TRUE(cfg::Rules::GrowthCardClaimable(track, 10, true, claims));
    EXPECT_TRUE(cfg::Rules::GrowthCardClaimable(track, 20, false, claims));
    // Card 3 has no rows; an empty track is never claimable, whatever the progress.
    EXPECT_FALSE(cfg::Rules::GrowthCardClaimable(cfg::Rules::GrowthTrack(*table, 3), 99, true, claims));
}

TEST(RebateWindow, IncludesBothEnds) {
    cfg::RechargeRebatesCfg row;
    row.StartTime.Year = 2026, row.StartTime.Month = 3, row.StartTime.Day = 1;
    // The end is 23:00:00 on the 7th. That second still counts and 23:00:01 does not.
    row.EndTime.Year = 2026, row.EndTime.Month = 3, row.EndTime.Day = 7, row.EndTime.Hour = 23;
    const struct {
        cfg::Rules::LocalTime t;
        bool holds;
    } cases[] = {
        {{2026, 3, 1, 0, 0, 0}, true},   {{2026, 2, 28, 23, 59, 59}, false}, {{2026, 3, 7, 23, 0, 0}, true},
        {{2026, 3, 7, 23, 0, 1}, false}, {{2026, 3, 4, 12, 0, 0}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(cfg::Rules::RebateWindowHolds(row, c.t), c.holds) << c.t.Day;
    // The text shows dates only, without the hour of the end and without padding zeros.
    EXPECT_EQ(cfg::Rules::RebateWindowText(row), "2026.3.1一2026.3.7");
}

TEST(OneOffActivities, ShownItemsAndTheStoreRatingRow) {
    std::vector<cfg::Items::ItemCfg> items(1);
    items[0].ID = 5;
    const auto itemTable = TableOf<cfg::Items::Item>(items);
    std::vector<cfg::item::Simple> list;
    list.push_back(RulesTest::Cost(5, 1));
    list.push_back(RulesTest::Cost(6, 1));
    // Item 6 keeps no reference to an item row, so it is not shown.
    list[0].Id_Ref = itemTable->GetOrDefault(5);
    EXPECT_EQ(cfg::Rules::ShownGiftItems(list).size(), 1u);

    std::vector<cfg::Activitys::IosScoreRewardCfg> rows(2);
    rows[0].Id = 1, rows[0].ActivityId = 8;
    rows[1].Id = 2, rows[1].ActivityId = 8;
    const auto table = TableOf<cfg::Activitys::IosScoreReward>(rows);
    // Both rows belong to activity 8; the first one wins.
    EXPECT_EQ(cfg::Rules::StoreRatingRow(*table, 8)->Id, 1);
    EXPECT_EQ(cfg::Rules::StoreRatingRow(*table, 9), nullptr);
}

}  // namespace

namespace {

TEST(OneOffActivities, FirstRechargeFunctionAndPassTiers) {
    const cfg::FunctionType listed[] = {cfg::FunctionType::Questionnaire, cfg::FunctionType::ChargeGiftFunc};
    EXPECT_TRUE(cfg::Rules::FirstRechargeOffered(listed));
    // The span covers the first entry alone, which leaves ChargeGiftFunc out.
    EXPECT_FALSE(cfg::Rules::FirstRechargeOffered(std::span(listed, 1)));
    std::vector<cfg::ArenaTokenCfg> tiers(3);
    for (int i = 0; i < 3; ++i)
        tiers[static_cast<std::size_t>(i)].Id = 9 - i,
        tiers[static_cast<std::size_t>(i)].PackageId = std::to_string(i);
    const auto table = RulesTest::TableOf<cfg::ArenaToken>(tiers);
    EXPECT_EQ(cfg::Rules::PassTier(*table, 0)->Id, 9);  // by position, not key
    EXPECT_EQ(cfg::Rules::PassTier(*table, 1)->Id, 8);
    // The table has a third row, yet position 2 gives no tier.
    EXPECT_EQ(cfg::Rules::PassTier(*table, 2), nullptr);
}

}  // namespace

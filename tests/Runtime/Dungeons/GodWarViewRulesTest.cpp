/*
 * Checks the display rules of the God War views, mostly as tables of cases whose expected values
 * are written out by hand. The button, slot, bonus and reset tests call free functions that depend
 * on their arguments alone, so those cases share nothing but fixtures local to the test. The
 * growth fund test goes further: it writes config rows to table data, loads them back, and
 * combines them with a model filled in by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Dungeons/GodWarDungeonModel.h"
#include "App/Runtime/Dungeons/Views/GodWarDungeonGrowthFundView.h"
#include "App/Runtime/Dungeons/Views/GodWarViewRules.h"
#include "tests/Config/TableLoaders.h"

namespace App::Runtime::Dungeons::Test {
namespace {

using namespace GodWarViews;

// Only DungeonID is set, so a rule given this row can tell floors apart by section and nothing
// else.
cfg::GodWarDungeonCfg Floor(std::int32_t section) {
    cfg::GodWarDungeonCfg row;
    row.DungeonID = section;
    return row;
}

// The action puts the fast challenge first, then picking an enhancement, then passMax, and falls
// back to Prepare. The label asks first whether today's challenge is done, so the last row has no
// action yet still reads as a fast challenge.
TEST(GodWarViewRules, TheBattleButtonAndItsLabelFollowTheirOwnOrders) {
    const cfg::GodWarDungeonCfg s3 = Floor(3), s4 = Floor(4);
    struct Case {
        bool today;
        const cfg::GodWarDungeonCfg* highest;
        std::int32_t points;
        bool poolEmpty, passMax;
        BattleAction action;
        std::string label;
    } cases[] = {
        {false, &s4, 0, true, false, BattleAction::FastChallenge, "快速挑战"},
        {false, &s4, 2, false, true, BattleAction::FastChallenge, "快速挑战"},
        // Not challenged today, but the fast challenge opens only from section 4.
        {false, &s3, 1, false, false, BattleAction::SelectEnhance, "快速挑战"},
        {false, &s3, 0, true, false, BattleAction::Prepare, "快速挑战"},
        {false, nullptr, 0, true, false, BattleAction::Prepare, "快速挑战"},
        {true, &s4, 1, false, true, BattleAction::SelectEnhance, "选择增益"},
        // Points without offers open nothing to pick.
        {true, &s4, 1, true, false, BattleAction::Prepare, "挑战"},
        {true, &s4, 0, false, false, BattleAction::Prepare, "挑战"},
        {true, &s4, 0, true, true, BattleAction::None, "已通关"},
        {false, &s3, 0, true, true, BattleAction::None, "快速挑战"},
    };
    for (const Case& c : cases) {
        // The values are matched by position, and swapping poolEmpty with passMax would still
        // compile.
        const TowerState s{c.today, c.highest, c.points, c.poolEmpty, c.passMax};
        EXPECT_EQ(BattleActionOf(s), c.action) << c.today << " " << c.points << " " << c.passMax;
        EXPECT_EQ(BattleLabelOf(s), c.label) << c.today << " " << c.points << " " << c.passMax;
    }
}

// The flags read filled, locked, open. A slot is filled when index < held, locked when index >=
// unlocked, and open only when it is neither: index 1 with 1 held and 2 unlocked is open.
TEST(GodWarViewRules, EachSlotShowsFilledLockedOrOpen) {
    struct Case {
        std::int32_t index, held, unlocked;
        SlotState state;
    } cases[] = {
        {0, 1, 2, {true, false, false}},
        {1, 1, 2, {false, false, true}},
        {2, 1, 2, {false, true, false}},
        {0, 0, 0, {false, true, false}},
        {0, 0, 1, {false, false, true}},
        // A slot held past the usable count (the count shrank at the day change) shows both.
        {1, 2, 1, {true, true, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnhanceSlotStateOf(c.index, c.held, c.unlocked), c.state)
            << c.index << " of " << c.held << " held, " << c.unlocked << " usable";
}

// A percentage total counts hundredths of a percent, so 1250 gives 12.5%. 25 is 0.25, an exact tie
// in binary, and goes to the even digit 0.2; rounding half up would give 0.3. A plain 10001 loses
// its remainder and shows as 1万.
TEST(GodWarViewRules, BonusTextsRoundPercentagesHalfToEvenAndShortenBigAmounts) {
    struct Case {
        std::int64_t total;
        bool percentage;
        const char* text;
    } cases[] = {
        {25, true, "+0.2%"},
        {450, true, "+4.5%"},
        {1250, true, "+12.5%"},
        // 0.35 in single precision lies just below the half.
        {35, true, "+0.3%"},
        {600, false, "+600"},
        {10001, false, "+1万"},
    };
    for (const Case& c : cases) EXPECT_EQ(EnhanceValueText(c.total, c.percentage), c.text) << c.total;
}

// The text is 24 hours minus the time of day: 20:52:51 is 75171 s, which leaves 11229 s, or
// 03:07:09.
TEST(GodWarViewRules, TheResetCountsToTheNextLocalMidnight) {
    struct Case {
        int h, m, s;
        const char* text;
    } cases[] = {{0, 0, 1, "23:59:59后重置"}, {20, 52, 51, "03:07:09后重置"}, {23, 59, 59, "00:00:01后重置"}};
    // One string serves every case and starts non-empty, so appending to it or leaving it
    // untouched would fail.
    std::string out = "stale";
    for (const Case& c : cases) {
        ResetTimeText(Vell::Lang::DateTime(2026, 3, 9, c.h, c.m, c.s, Vell::Lang::DateTimeKind::Local), out);
        EXPECT_EQ(out, c.text);
    }
}

cfg::item::Simple Item(std::int32_t id, std::int64_t n) {
    cfg::item::Simple s;
    s.Id = id;
    s.Num = n;
    return s;
}

// Node 1 has three paid items because the node view shows two of them while the purchase list
// shows all three.
TEST(GodWarViewRules, AFundNodeShowsTwoPaidItemsLockedUntilBoughtAndThePurchaseListsThemAll) {
    std::vector<cfg::GodWarGrowthFundRewardCfg> rows(2);
    rows[0].Id = 1;
    rows[0].Level = 3;
    rows[0].FreeReward = Item(2, 20);
    for (std::int32_t id : {7, 8, 9}) rows[0].PaidReward.push_back(Item(id, 1));
    rows[1].Id = 2;
    rows[1].Level = 9;
    rows[1].FreeReward = Item(2, 40);
    std::vector<cfg::GodWarGrowthFundCfg> funds(1);
    funds[0].Id = 1;
    funds[0].GiftContent.push_back(Item(5, 300));
    funds[0].VipExp = Item(6, 50);
    auto tables = std::make_shared<cfg::Tables>();
    // The rows pass through the table writer and loader, as config data does. The reference taken
    // next points into these tables, which must outlive it.
    tables->Load(ConfigTest::LoaderOf({{cfg::GodWarGrowthFundReward::kBlockName, cfg::WriteTable(rows)},
                                       {cfg::GodWarGrowthFund::kBlockName, cfg::WriteTable(funds)}}));
    const cfg::GodWarGrowthFundReward& nodes = *tables->GodWarGrowthFundReward();

    GodWarDungeonModel model;
    // Level 5 lies between the node levels 3 and 9, so only the first node is a target.
    model.PassHighestLevel = 5;
    // The mask is keyed by the node's Id. Bit 0 stands for the free part and is set here, so item
    // 2 counts as claimed.
    model.GrowthFundRewardState = {{1, 0b01}};
    auto shown = GodWarDungeonGrowthFundView::Nodes(nodes, model);
    ASSERT_EQ(shown.size(), 2u);
    std::vector<std::int32_t> ids;
    for (const auto& item : shown[0].Items) ids.push_back(item.Id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{2, 7, 8}));
    // Parallel to Items: 0 marks the free part and 1 the paid part, so items 7 and 8 belong to the
    // same claim.
    EXPECT_EQ(shown[0].ItemRewardIndex, (std::vector<std::int32_t>{0, 1, 1}));
    // 1 is claimed, 0 is unclaimed and -1 is a paid part not yet bought.
    EXPECT_EQ(shown[0].ItemState, (std::vector<std::int32_t>{1, -1, -1}));
    EXPECT_TRUE(shown[0].IsTarget);
    EXPECT_FALSE(shown[1].IsTarget);
    // The state is 0 although level 9 is not reached; reach shows in IsTarget alone. There is one
    // entry because this node has no paid items.
    EXPECT_EQ(shown[1].ItemState, (std::vector<std::int32_t>{0}));

    // Buying turns the paid states from -1 to 0 and leaves the claimed free item at 1. The nodes
    // are built again because the earlier list is a result of the old model.
    model.GrowthFundIsUnlock = true;
    shown = GodWarDungeonGrowthFundView::Nodes(nodes, model);
    EXPECT_EQ(shown[0].ItemState, (std::vector<std::int32_t>{1, 0, 0}));

    std::vector<std::int32_t> bought;
    for (const auto& item :
         GodWarDungeonGrowthFundView::PurchaseRewards(nodes, *tables->GodWarGrowthFund()->DataList().front()))
        bought.push_back(item.Id);
    // Paid node rewards come first, then the gift content, then VipExp. The free item 2 is left
    // out, since it needs no purchase.
    EXPECT_EQ(bought, (std::vector<std::int32_t>{7, 8, 9, 5, 6}));
}

}  // namespace
}  // namespace App::Runtime::Dungeons::Test

/*
 * Pins down the activity rules at their boundaries: when an activity's state is asked for again,
 * which activities are listed, and how sign-in, welfare, recharge and vitality rewards become
 * reachable, claimed or sold out. Each test fills a few config rows in code, wraps them with
 * TableOf where a rule needs a whole table, and passes the player's state as plain arguments. The
 * rules get counts, times and claim masks from the caller, so each case can be read on its own
 * line.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "App/Config/Rules/ActivityRules.h"
#include "Vell/Core/Log.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using cfg::OperationActivityType;
using RulesTest::TableOf;

// Kind sets how the start time is expressed, while the end is Forever in each case. OpenCondition
// 5 is the chapter threshold that the decision table below tests with chapters 4 and 5.
template <class Kind>
cfg::OperationActivityCfg Activity(std::int32_t id, OperationActivityType type, std::int32_t group = 1) {
    cfg::OperationActivityCfg a;
    a.ID = id;
    a.ActivityType = type;
    a.ShowGroup = group;
    a.OpenCondition = 5;
    a.StartTime = std::make_unique<Kind>();
    a.OverTime = std::make_unique<cfg::ActivityOpenType::Forever>();
    return a;
}

TEST(ActivitySchedule, ReevaluationDecisionTable) {
    using namespace cfg::ActivityOpenType;
    const auto forever = Activity<Forever>(1, OperationActivityType::WishBox);
    const auto startDay = Activity<StartDay>(2, OperationActivityType::WishBox);
    const auto worldDay = Activity<WorldDay>(3, OperationActivityType::WishBox);
    const std::int64_t start = 1000, end = 2000;
    // A Forever activity asks when its open flag disagrees with the chapter: open at chapter 4, or
    // closed at chapter 5. The timed kinds follow the reported times, with both ends exclusive.
    // Closed, they ask at 1001 but not at 1000 or 2000; open, they ask only past the end, at 2001.
    // At exactly 2000 StartDay asks in neither state.
    const struct {
        const cfg::OperationActivityCfg* a;
        std::int32_t chapter;
        bool open;
        std::int64_t now;
        bool asks;
    } cases[] = {
        {&forever, 4, true, 0, true},       {&forever, 4, false, 0, false},
        {&forever, 5, false, 0, true},      {&forever, 5, true, 99999, false},
        {&startDay, 5, false, 1000, false}, {&startDay, 5, false, 1001, true},
        {&startDay, 5, false, 2000, false}, {&startDay, 5, true, 2000, false},
        {&startDay, 5, true, 2001, true},   {&worldDay, 5, false, 1500, true},
        {&worldDay, 5, false, 2001, false}, {&worldDay, 5, false, 999, false},
        {&worldDay, 5, true, 2001, true},   {&worldDay, 5, true, 1500, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cfg::Rules::ShouldReevaluate(*c.a, {c.a->ID, c.open, start, end}, c.chapter, c.now), c.asks)
            << c.a->ID << " " << c.chapter << " " << c.open << " " << c.now;
}

TEST(ActivitySchedule, OpenListPerKindGroupAndPayment) {
    std::vector<cfg::OperationActivityCfg> rows;
    rows.push_back(Activity<cfg::ActivityOpenType::Forever>(1, OperationActivityType::LuckyDraw, 2));
    rows.push_back(Activity<cfg::ActivityOpenType::Forever>(2, OperationActivityType::WishBox, 1));
    rows.push_back(Activity<cfg::ActivityOpenType::Forever>(3, OperationActivityType::WishBox, 1));
    rows.push_back(Activity<cfg::ActivityOpenType::Forever>(4, OperationActivityType::AccruedRecharge, 1));
    rows.push_back(Activity<cfg::ActivityOpenType::Forever>(5, OperationActivityType::CuriosaExchange, 1));
    rows[2].ActivitySort = 9;
    rows[4].ActivitySort = 1;
    rows[4].IsIOSCheck = true;
    const auto table = TableOf<cfg::OperationActivity>(rows);
    // Row 2 is reported as not open, so it is absent from each list below although its group
    // matches.
    const std::vector<cfg::Rules::ActivityReport> reports{
        {1, true, 0, 0}, {2, false, 0, 0}, {3, true, 0, 0}, {4, true, 0, 0}, {5, true, 0, 0}};
    auto ids = [&](std::int32_t group, bool pay) {
        std::vector<std::int32_t> out;
        for (const auto* a : cfg::Rules::OpenActivities(*table, reports, group, pay, true))
            out.push_back(a->ID);
        return out;
    };
    // Group 0 takes in rows of both groups, and its order is not ascending ActivitySort: row 3
    // with sort 9 comes first. Group 1 on the next line gives sorts 0, 1, 9.
    EXPECT_EQ(ids(0, true), (std::vector<std::int32_t>{3, 5, 4, 1}));
    EXPECT_EQ(ids(1, true), (std::vector<std::int32_t>{4, 5, 3}));  // by ActivitySort
    EXPECT_EQ(ids(1, false), (std::vector<std::int32_t>{3}));       // paid kinds and store-checked rows drop
    // Row 1 stays with payment off, so LuckyDraw does not count as a paid kind.
    EXPECT_EQ(ids(2, false), (std::vector<std::int32_t>{1}));
}

TEST(LuckySign, RowStatesAndPools) {
    // The arguments are the amount needed, the amount reached, the claim mask and the row's
    // position. The amount is checked against the need inclusively, so 648 of 648 is enough. With
    // mask 0b10, position 0 is free to claim and position 1 is taken.
    EXPECT_EQ(cfg::Rules::SignRowState(648, 647, 0, 0), cfg::Rules::kSignLocked);
    EXPECT_EQ(cfg::Rules::SignRowState(648, 648, 0b10, 0), cfg::Rules::kSignClaimable);
    EXPECT_EQ(cfg::Rules::SignRowState(648, 648, 0b10, 1), cfg::Rules::kSignClaimed);
    EXPECT_EQ(cfg::Rules::SignRowState(1, 2, 0b1, 32), cfg::Rules::kSignClaimed)
        << "position 32 shares bit 0";
    // 33 wraps to bit 1, which is clear in 0b1.
    EXPECT_EQ(cfg::Rules::SignRowState(1, 2, 0b1, 33), cfg::Rules::kSignClaimable);

    cfg::SignLucky::LuckyDrawPoolCfg pool;
    // Limits left at 0 mean no limit: the pool is not exhausted after 100 draws and both texts
    // stay empty.
    EXPECT_FALSE(cfg::Rules::PoolExhausted(pool, 100));
    EXPECT_EQ(cfg::Rules::PoolLimitText(pool, 0), "");
    EXPECT_EQ(cfg::Rules::PoolPityText(pool, 0), "");
    pool.CountLimit = 3;
    pool.MaxCountLitmit = 50;
    EXPECT_TRUE(cfg::Rules::PoolExhausted(pool, 3));
    EXPECT_EQ(cfg::Rules::PoolLimitText(pool, 3), "限量：0/3");
    // The remainder is 3 - 5 = -2 and is shown without clamping at zero.
    EXPECT_EQ(cfg::Rules::PoolLimitText(pool, 5), "限量：-2/3") << "as the server's count stands";
    EXPECT_EQ(cfg::Rules::PoolPityText(pool, 12), "保底：12/50");
}

TEST(LuckySign, DayWelfarePurchasesAndList) {
    std::vector<cfg::SignLucky::DayWelfareStickPackageCfg> packs(1);
    packs[0].ID = 3, packs[0].CostStick = 20;
    const auto stick = TableOf<cfg::SignLucky::DayWelfareStickPackage>(packs);
    std::vector<cfg::SignLucky::DayWelfareCfg> rows(3);
    for (int i = 0; i < 3; ++i)
        rows[static_cast<std::size_t>(i)].Id = i + 1, rows[static_cast<std::size_t>(i)].ActivityId = 7;
    rows[0].IsCharge = true, rows[0].DayBuyCountLimit = 1;
    rows[1].WelfareID = 3, rows[1].DayBuyCountLimit = 2;
    rows[2].ActivityId = 8, rows[2].WelfareID = 4, rows[2].DayBuyCountLimit = 1;
    const auto table = TableOf<cfg::SignLucky::DayWelfare>(rows);
    using B = cfg::Rules::DayWelfareBuy;
    // Row 1 is sold for money: with a limit of 1, the first purchase goes to payment and the
    // second is refused.
    EXPECT_EQ(cfg::Rules::BuyDayWelfare(*table->GetOrDefault(1), *stick, 0, 0), B::Pay);
    EXPECT_EQ(cfg::Rules::BuyDayWelfare(*table->GetOrDefault(1), *stick, 1, 0), B::AtLimit);
    // Row 2 costs 20 sticks through package 3. One of its two purchases is used, so the stick
    // count decides: 19 is short, 20 is enough.
    EXPECT_EQ(cfg::Rules::BuyDayWelfare(*table->GetOrDefault(2), *stick, 1, 19), B::ShortOfSticks);
    EXPECT_EQ(cfg::Rules::BuyDayWelfare(*table->GetOrDefault(2), *stick, 1, 20), B::SendRequest);
    // Cleared first, so that the error found below comes from this purchase. Row 3 names package
    // 4, which the stick table does not hold.
    Vell::Log::ClearEntries();
    EXPECT_EQ(cfg::Rules::BuyDayWelfare(*table->GetOrDefault(3), *stick, 0, 100), B::Nothing);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "no stick package 4"));
    // Row 3 belongs to activity 8, which leaves two rows for activity 7.
    EXPECT_EQ(cfg::Rules::ShownDayWelfare(*table, 7, true, true).size(), 2u);
    EXPECT_EQ(cfg::Rules::ShownDayWelfare(*table, 7, true, false).size(), 1u);
}

TEST(AccruedRecharge, CentThresholdsTitlesAndTheDot) {
    std::vector<cfg::AccruedRechargeCfg> rows(4);
    // Thresholds are in cents, while the totals passed to the rules are in yuan. They compare as
    // whole yuan: 650 becomes 6, so a total of 6 reaches it, although 600 cents would not.
    const int cents[] = {650, 64800, 100, 100000};
    const int parent[] = {3, 3, 4, 3};
    for (int i = 0; i < 4; ++i) {
        rows[static_cast<std::size_t>(i)].Id = i + 1;
        rows[static_cast<std::size_t>(i)].RechargeNum = cents[i];
        rows[static_cast<std::size_t>(i)].ParentId = parent[i];
    }
    const auto table = TableOf<cfg::AccruedRecharge>(rows);
    EXPECT_EQ(cfg::Rules::AccruedRechargeTitle(*table->GetOrDefault(1)), "累计充值6元");
    EXPECT_EQ(cfg::Rules::AccruedRechargeTitle(*table->GetOrDefault(2)), "累计充值648元");
    EXPECT_TRUE(cfg::Rules::AccruedRechargeReached(*table->GetOrDefault(1), 6));
    EXPECT_FALSE(cfg::Rules::AccruedRechargeReached(*table->GetOrDefault(2), 647));
    const std::vector<std::int32_t> none, first{1}, both{1, 2};
    EXPECT_TRUE(cfg::Rules::AccruedRechargeDot(*table, 3, 6, none));
    // Row 3 costs 1 yuan and is unclaimed, but its parent is 4, so it must not light the dot of
    // activity 3.
    EXPECT_FALSE(cfg::Rules::AccruedRechargeDot(*table, 3, 6, first));   // stops at 648
    EXPECT_FALSE(cfg::Rules::AccruedRechargeDot(*table, 3, 999, both));  // row 4 is not reached
    EXPECT_FALSE(cfg::Rules::AccruedRechargeDot(*table, 9, 999, none));  // other activities never light it
}

TEST(Vitality, WindowsIncludeBothEnds) {
    cfg::VitalityCfg noon;
    noon.StartTime = {12, 0, 0};
    noon.EndTime = {14, 0, 0};
    using W = cfg::Rules::WindowState;
    // The time is in seconds since midnight: 43199 is before the window, 43200 and 50400 are
    // inside it, and 50401 is past it.
    EXPECT_EQ(cfg::Rules::VitalityWindowState(noon, 12 * 3600 - 1), W::Before);
    EXPECT_EQ(cfg::Rules::VitalityWindowState(noon, 12 * 3600), W::Open);
    EXPECT_EQ(cfg::Rules::VitalityWindowState(noon, 14 * 3600), W::Open);
    EXPECT_EQ(cfg::Rules::VitalityWindowState(noon, 14 * 3600 + 1), W::Expired);
    EXPECT_EQ(cfg::Rules::VitalityWindowText(noon), "12:00-14:00");
    cfg::VitalityCfg broken;
    // A start time with only an hour is reported as Invalid and not read as 12:00:00.
    broken.StartTime = {12};
    EXPECT_EQ(cfg::Rules::VitalityWindowState(broken, 0), W::Invalid);
    EXPECT_TRUE(cfg::Rules::VitalityReceived(0b110, 1));
    EXPECT_TRUE(cfg::Rules::VitalityReceived(0b110, 2));
    EXPECT_FALSE(cfg::Rules::VitalityReceived(0b110, 0));
}

TEST(RechargeDays, ReachedClaimedAndTheDot) {
    std::vector<cfg::RechargeDayCfg> rows(3);
    const int days[] = {1, 3, 40};
    for (int i = 0; i < 3; ++i) rows[static_cast<std::size_t>(i)].RechargeDay = days[i];
    const auto table = TableOf<cfg::RechargeDay>(rows);
    // The claim bit is the day number itself, taken modulo 32: day 3 uses bit 3, and 40 - 32 gives
    // bit 8.
    EXPECT_TRUE(cfg::Rules::RechargeDayClaimed(*table->GetOrDefault(3), 0b1000));
    EXPECT_TRUE(cfg::Rules::RechargeDayClaimed(*table->GetOrDefault(40), 0b100000000))
        << "day 40 shares bit 8";
    EXPECT_FALSE(cfg::Rules::RechargeDayClaimed(*table->GetOrDefault(40), 0b1000));
    // With three days reached and day 1 claimed, day 3 lights the dot. Mask 0b1010 claims both,
    // and day 40 is still out of reach.
    EXPECT_TRUE(cfg::Rules::RechargeDayDot(*table, 3, 0b10));
    EXPECT_FALSE(cfg::Rules::RechargeDayDot(*table, 3, 0b1010));
    EXPECT_FALSE(cfg::Rules::RechargeDayDot(*table, 0, 0));
}

}  // namespace

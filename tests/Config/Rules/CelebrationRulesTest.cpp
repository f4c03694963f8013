/*
 * Checks the seven-day celebration: task, node and welfare pack states, progress counts, texts and
 * the red dot, plus the targets of lucky sign tasks. The tables hold the design data, and a
 * CelebrationData value holds the player's side, with claims and purchases kept as bit masks.
 * Tests change that value between calls to move the same row from one state to another.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "App/Config/Rules/ActivityRules.h"
#include "App/Config/Rules/CelebrationRules.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using cfg::Task::ConditionAndRewardByDesc;
using RulesTest::TableOf;

// Builds a task whose condition is of the given Kind, which must have a Num field. The {0} in the
// description is the place where the rule puts the target number.
template <class Kind>
ConditionAndRewardByDesc Task(std::int32_t num, const char* desc = "达成{0}次") {
    ConditionAndRewardByDesc t;
    t.Desc = desc;
    auto c = std::make_unique<Kind>();
    c->Num = num;
    t.Condition = std::move(c);
    return t;
}

// Day 1: login 1 and a chapter 5; day 2: login 2; day 3: a kind the
// celebration does not count.
std::unique_ptr<cfg::SevenDayCelebrationTaskData> Days() {
    std::vector<cfg::SevenDayCelebrationTaskDataCfg> rows(3);
    for (int d = 0; d < 3; ++d) rows[static_cast<std::size_t>(d)].Day = d + 1;
    rows[0].ConditionAndReward.push_back(Task<cfg::Task::Login>(1));
    rows[0].ConditionAndReward.push_back(Task<cfg::Task::PassChapter>(5));
    rows[1].ConditionAndReward.push_back(Task<cfg::Task::Login>(2));
    rows[2].ConditionAndReward.push_back(Task<cfg::Task::ShareGame>(0));
    return TableOf<cfg::SevenDayCelebrationTaskData>(rows);
}

// The player's state the tests start from: the event is open on day 1, with 3 logins and chapter 4
// passed. The mask for day 1 has bit 0 set, so that day's first task is already claimed.
cfg::Rules::CelebrationData Data() {
    cfg::Rules::CelebrationData d;
    d.Open = true;
    d.CurrentDay = 1;
    d.loginDayCount = 3;
    d.passChapterid = 4;
    d.ClaimedMasks = {{1, 0b1}};
    return d;
}

TEST(CelebrationTasks, StatesLocksAndCounts) {
    const auto days = Days();
    auto d = Data();
    const auto& day1 = days->GetOrDefault(1)->ConditionAndReward;
    const auto& day2 = days->GetOrDefault(2)->ConditionAndReward;
    // Claims go by the task's position within its day: bit 0 is the login task. The chapter task
    // at position 1 has 4 of 5 and stays open.
    EXPECT_EQ(cfg::Rules::CelebrationTaskState(d, 1, 0, day1[0]), cfg::Rules::kCelebrationClaimed);
    EXPECT_EQ(cfg::Rules::CelebrationTaskState(d, 1, 1, day1[1]), cfg::Rules::kCelebrationOpen);
    // Three logins meet the target of 2, yet day 2 lies after CurrentDay and is locked. The extra
    // true argument lifts that lock, and the met target then shows as claimable.
    EXPECT_EQ(cfg::Rules::CelebrationTaskState(d, 2, 0, day2[0]), cfg::Rules::kCelebrationLocked);
    EXPECT_EQ(cfg::Rules::CelebrationTaskState(d, 2, 0, day2[0], true), cfg::Rules::kCelebrationClaimable);
    // The total takes in day 3's uncounted kind as well: 2 + 1 + 1 = 4. Completion can therefore
    // reach only 3 with these rows.
    EXPECT_EQ(cfg::Rules::CelebrationTaskCount(*days), 4);
    EXPECT_EQ(cfg::Rules::CelebrationCompleted(*days, d), 1);  // day 2 is met but not yet come
    d.CurrentDay = 3;
    EXPECT_EQ(cfg::Rules::CelebrationCompleted(*days, d), 2);  // the unknown kind never completes
    // A closed event locks even a task that was already claimed.
    d.Open = false;
    EXPECT_EQ(cfg::Rules::CelebrationTaskState(d, 1, 0, day1[0]), cfg::Rules::kCelebrationLocked);

    const auto p = cfg::Rules::CelebrationProgress(day1[1].Condition.get(), Data());
    ASSERT_TRUE(p);
    // The pair is current value first, then target: chapter 4 of 5.
    EXPECT_EQ(*p, (std::pair<std::int64_t, std::int64_t>{4, 5}));
    EXPECT_EQ(cfg::Rules::CelebrationTaskText(day1[1], false, ""), "达成5次");
}

TEST(CelebrationNodes, StateByRowPositionAndAGuardedBar) {
    std::vector<cfg::SevenDayCelebrationNodeRewardCfg> rows(2);
    rows[0].ID = 11, rows[0].TargetNode = 1;
    rows[1].ID = 12, rows[1].TargetNode = 3;
    const auto nodes = TableOf<cfg::SevenDayCelebrationNodeReward>(rows);
    auto d = Data();
    d.NodeClaimedMask = 0b1;
    // The second argument is the row's position, not its ID, and it also picks the claim bit:
    // position 0 is the row with ID 11. The third is the number of tasks done, compared with
    // TargetNode, so position 1 opens for claiming at 3.
    EXPECT_EQ(cfg::Rules::CelebrationNodeState(*nodes, 0, 2, d), cfg::Rules::kCelebrationClaimed);
    EXPECT_EQ(cfg::Rules::CelebrationNodeState(*nodes, 1, 2, d), cfg::Rules::kCelebrationOpen);
    EXPECT_EQ(cfg::Rules::CelebrationNodeState(*nodes, 1, 3, d), cfg::Rules::kCelebrationClaimable);
    d.Open = false;
    EXPECT_EQ(cfg::Rules::CelebrationNodeState(*nodes, 0, 9, d), cfg::Rules::kCelebrationLocked);
    EXPECT_FLOAT_EQ(cfg::Rules::CelebrationBarFill(2, 4), 0.5f);
    EXPECT_FLOAT_EQ(cfg::Rules::CelebrationBarFill(0, 0), 0.0f);  // an event without tasks
}

TEST(CelebrationWelfare, PackStatesPurchasesAndTheDot) {
    // Day 1 has three packs: position 0 is paid with money, position 1 costs 50 sticks and
    // position 2 is free. Welfare ids 7 and 8 lead to the prices in the stick package table.
    std::vector<cfg::SevenDayCelebrationWelfareRewardCfg> days(1);
    days[0].Day = 1;
    days[0].Welfare.resize(3);
    days[0].Welfare[0].IsCharge = true;
    days[0].Welfare[1].Id = 7;  // Stick price 50
    days[0].Welfare[2].Id = 8;  // free
    std::vector<cfg::SevenDayCelebrationStickPackageCfg> packs(2);
    packs[0].ID = 7, packs[0].CostStick = 50;
    packs[1].ID = 8, packs[1].CostStick = 0;
    const auto welfare = TableOf<cfg::SevenDayCelebrationWelfareReward>(days);
    const auto stick = TableOf<cfg::SevenDayCelebrationStickPackage>(packs);
    auto d = Data();
    // Bit 2 marks the free pack at position 2 as bought.
    d.BoughtMasks = {{1, 0b100}};
    using B = cfg::Rules::WelfareBuy;
    // The last argument is the player's sticks. A balance equal to the price is enough, so 49
    // falls short and 50 sends the request.
    EXPECT_EQ(cfg::Rules::BuyWelfarePack(*welfare, *stick, d, 1, 0, 0), B::Pay);
    EXPECT_EQ(cfg::Rules::BuyWelfarePack(*welfare, *stick, d, 1, 1, 49), B::ShortOfSticks);
    EXPECT_EQ(cfg::Rules::BuyWelfarePack(*welfare, *stick, d, 1, 1, 50), B::SendRequest);
    EXPECT_EQ(cfg::Rules::BuyWelfarePack(*welfare, *stick, d, 1, 2, 0), B::Nothing);  // bought
    // Position 3 is past the three packs of the day and does nothing.
    EXPECT_EQ(cfg::Rules::BuyWelfarePack(*welfare, *stick, d, 1, 3, 0), B::Nothing);
    EXPECT_EQ(cfg::Rules::WelfarePackState(d, 1, 40),
              cfg::Rules::kCelebrationClaimable);                     // bit 40 is never set
    EXPECT_TRUE(cfg::Rules::WelfareRedDot(*welfare, *stick, d, 1));   // not yet viewed
    d.ViewedDayMask = 0b10;                                           // the day is its own bit
    EXPECT_FALSE(cfg::Rules::WelfareRedDot(*welfare, *stick, d, 1));  // the free pack is bought
    // With the free pack unbought again the dot returns, although the day has been viewed. The
    // pack for 50 sticks was unbought in the check before too and did not light it.
    d.BoughtMasks = {{1, 0}};
    EXPECT_TRUE(cfg::Rules::WelfareRedDot(*welfare, *stick, d, 1));
}

TEST(TaskTexts, WingAdsAndLuckySignTargets) {
    // Built by hand because this condition is filled through WingID, not through the Num that Task
    // sets.
    ConditionAndRewardByDesc wing;
    wing.Desc = "羽翼{0}";
    auto w = std::make_unique<cfg::Task::WingLevelUp>();
    w->WingID = 4;
    wing.Condition = std::move(w);
    // For this kind the description comes back as it stands, placeholder included.
    EXPECT_EQ(cfg::Rules::CelebrationTaskText(wing, false, ""), "羽翼{0}");
    const auto ad = Task<cfg::Task::WatchAd>(3, "看广告{0}次");
    // The flag swaps the row's description for a text about using the named item; without it the
    // name is ignored. The target 3 is filled in either way.
    EXPECT_EQ(cfg::Rules::CelebrationTaskText(ad, true, "免广告券"), "使用免广告券3次");
    EXPECT_EQ(cfg::Rules::CelebrationTaskText(ad, false, "免广告券"), "看广告3次");

    // The kind decides whether the number counts: the same 6 gives a target of 6 for
    // SynthesisJewel and 0 for PassChapter.
    EXPECT_EQ(cfg::Rules::SignLuckyTaskTarget(Task<cfg::Task::SynthesisJewel>(6).Condition.get()), 6);
    EXPECT_EQ(cfg::Rules::SignLuckyTaskTarget(Task<cfg::Task::PassChapter>(6).Condition.get()), 0);
    EXPECT_EQ(cfg::Rules::SignLuckyTaskTarget(nullptr), 0);
}

}  // namespace

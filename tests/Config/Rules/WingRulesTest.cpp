/*
 * Checks the wing rules on small tables built in memory: whether a rank's tasks are met, how often
 * a spirit item may be used, and which row stands for each wing stage. Ladder builds a run of
 * ranks whose last row alone carries tasks, and the unlock and spirit tests query such a table
 * through cfg::Rules with hand-filled progress or (held, used) pairs. Task results are compared as
 * (progress, target) pairs in task order, so a change in what a kind counts or in the order of the
 * pairs shows up. The tests share no state.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "App/Config/Rules/WingRules.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using RulesTest::TableOf;

// Gives all ranks up to top the same ratio and the last one two tasks: three cheats at level 5 or
// higher, then chapter 10. The first id must not exceed top, because rows.back() needs a row.
// Without row zero the ids start at 1.
std::unique_ptr<cfg::Wing> Ladder(int top, float ratio, bool withRowZero = true) {
    std::vector<cfg::WingCfg> rows;
    for (int id = withRowZero ? 0 : 1; id <= top; ++id) {
        cfg::WingCfg r;
        r.Id = id;
        r.UseSpiritItemLimitRatio = ratio;
        rows.push_back(std::move(r));
    }
    auto cheats = std::make_unique<cfg::WingTask::CheatsLevelUp>();
    cheats->Count = 3;
    cheats->Level = 5;
    auto chapter = std::make_unique<cfg::WingTask::ThroughLevel>();
    chapter->Level = 10;
    rows.back().WingTasks.push_back(std::move(cheats));
    rows.back().WingTasks.push_back(std::move(chapter));
    return TableOf<cfg::Wing>(rows);
}

TEST(WingUnlock, PairsInTaskOrderAndTheHint) {
    const auto ladder = Ladder(30, 1.0f);
    cfg::Rules::WingProgress p;
    // Four of the five levels reach 5, so the first pair is {4, 3} and that task is met; chapter 9
    // of 10 alone keeps the rank locked.
    p.CheatLevels = {5, 6, 7, 9, 1};
    p.HighestChapter = 9;
    const auto check = cfg::Rules::CheckWingTasks(*ladder->GetOrDefault(30), p);
    EXPECT_FALSE(check.Unlockable);
    ASSERT_EQ(check.Pairs.size(), 2u);
    EXPECT_EQ(check.Pairs[0], (std::pair<std::int64_t, std::int64_t>{4, 3}));
    EXPECT_EQ(check.Pairs[1], (std::pair<std::int64_t, std::int64_t>{9, 10}));
    // The hint tests the tasks of the rank after the worn one, so 29 asks about row 30.
    EXPECT_FALSE(cfg::Rules::WingHint(*ladder, 29, p));
    p.HighestChapter = 10;
    EXPECT_TRUE(cfg::Rules::WingHint(*ladder, 29, p));
    EXPECT_TRUE(cfg::Rules::WingAtTop(*ladder, 30));
    // The progress still meets row 30's tasks, but no row 31 follows it, so there is nothing to
    // hint at.
    EXPECT_FALSE(cfg::Rules::WingHint(*ladder, 30, p));
}

TEST(WingUnlock, AnUnknownOrMissingTaskNeverBlocks) {
    struct Unknown final : cfg::WingTaskType {
        std::int32_t GetTypeId() const override { return 1; }
    };
    cfg::WingCfg rank;
    // Both entries give {0, 0}, where zero progress already meets a zero target. They keep their
    // places, so the pairs still line up with the rank's tasks.
    rank.WingTasks.push_back(std::make_unique<Unknown>());
    rank.WingTasks.push_back(cfg::FamilyPtr<cfg::WingTaskType>());
    const auto check = cfg::Rules::CheckWingTasks(rank, {});
    EXPECT_TRUE(check.Unlockable);
    EXPECT_EQ(check.Pairs, (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 0}, {0, 0}}));
}

TEST(WingUnlock, EachTaskKindCountsItsOwnProgress) {
    namespace W = cfg::WingTask;
    cfg::Rules::WingProgress p;
    // Entries are (quality, star). SR or better matches the first two, giving {2, 2}; two stars or
    // more matches the first and third, giving {2, 3}.
    p.EquipSet = {{cfg::TypeQuality::SR, 2}, {cfg::TypeQuality::SSR, 0}, {cfg::TypeQuality::R, 5}};
    p.CheatLevels = {1, 4};
    p.PetLevels = {0, 3, 7};
    p.PetsOwned = 2;
    p.HighestChapter = 6;
    p.StrengthLevelSum = 40;
    p.ResonanceLevel = 3;
    cfg::WingCfg rank;
    auto add = [&](auto task) { rank.WingTasks.push_back(std::move(task)); };
    auto quality = std::make_unique<W::WearEquipQuality>();
    quality->Quality = cfg::TypeQuality::SR;
    quality->Count = 2;
    add(std::move(quality));
    auto star = std::make_unique<W::WearEquipStar>();
    star->Star = 2;
    star->Count = 3;
    add(std::move(star));
    auto cheats = std::make_unique<W::CheatsCount>();
    cheats->Count = 2;
    add(std::move(cheats));
    auto pets = std::make_unique<W::PetLevelUp>();
    pets->Level = 0;  // counts the pets not owned too
    pets->Count = 3;
    add(std::move(pets));
    auto owned = std::make_unique<W::PetCount>();
    owned->Count = 3;
    add(std::move(owned));
    auto strength = std::make_unique<W::EquipLevelUp>();
    strength->Level = 40;
    add(std::move(strength));
    auto resonance = std::make_unique<W::EquipResonanceLevel>();
    resonance->Level = 3;
    add(std::move(resonance));
    const auto check = cfg::Rules::CheckWingTasks(rank, p);
    EXPECT_EQ(check.Pairs, (std::vector<std::pair<std::int64_t, std::int64_t>>{
                               {2, 2}, {2, 3}, {2, 2}, {3, 3}, {2, 3}, {40, 40}, {3, 3}}));
    // The star task and the owned pets both stand at 2 of 3.
    EXPECT_FALSE(check.Unlockable);
}

TEST(WingSpirits, UseLimitFromTheWornRank) {
    cfg::WingSpiritItemCfg spirit;
    spirit.Id = 5;
    spirit.UseCount = 3;
    const auto ladder = Ladder(2, 1.5f);
    EXPECT_EQ(cfg::Rules::SpiritUseLimit(*ladder, 2, spirit), 4);
    EXPECT_EQ(cfg::Rules::SpiritUseLimit(*ladder, 0, spirit), 4);  // nothing worn: row 0 supplies the ratio
    const auto noZero = Ladder(2, 1.5f, false);
    EXPECT_EQ(cfg::Rules::SpiritUseLimit(*noZero, 0, spirit), 0);
    // The play server and the client read one limit, also where the data runs out of range.
    for (const auto& [ratio, want] :
         std::vector<std::pair<float, std::int32_t>>{{-2.0f, 0},
                                                     {0.2f, 0},
                                                     {1e30f, std::numeric_limits<std::int32_t>::max()},
                                                     {std::numeric_limits<float>::infinity(), 0},
                                                     {std::numeric_limits<float>::quiet_NaN(), 0}})
        EXPECT_EQ(cfg::Rules::SpiritUseLimit(*Ladder(2, ratio), 2, spirit), want) << ratio;

    std::vector<cfg::WingSpiritItemCfg> rows(2);
    rows[0].Id = 5, rows[0].UseCount = 3;
    rows[1].Id = 6, rows[1].UseCount = 2;
    const auto spirits = TableOf<cfg::WingSpiritItem>(rows);
    // Entries match the spirit rows by position. The first item's limit is 4, so one use leaves 3;
    // the second isn't held and gets no entry.
    const std::pair<std::int32_t, std::int32_t> some[] = {{10, 1}, {0, 0}};  // (held, used)
    const auto use = cfg::Rules::OneKeySpirits(*ladder, *spirits, 2, some);
    ASSERT_EQ(use.Uses.size(), 1u);
    EXPECT_EQ(use.Uses[0].Uses, 3);
    // At ratio 1.5 the limits are 4 and 3, so both items are used up although ten of each are
    // held.
    const std::pair<std::int32_t, std::int32_t> full[] = {{10, 4}, {10, 3}};
    EXPECT_STREQ(cfg::Rules::OneKeySpirits(*ladder, *spirits, 2, full).Toast, "已达最大使用次数！");
    const std::pair<std::int32_t, std::int32_t> none[] = {{0, 0}, {0, 0}};
    EXPECT_STREQ(cfg::Rules::OneKeySpirits(*ladder, *spirits, 2, none).Toast, "道具不足！");
}

}  // namespace

namespace {

// Row 0 has star 0 and is passed over, so the stages start at rows 1, 3 and 5. With rank 3 worn,
// the stage starting at row 3 is unlocked and the one at row 5 is not.
TEST(WingAppearance, OneEntryPerStageFromItsFirstStar) {
    std::vector<cfg::WingCfg> rows(6);
    const int steps[] = {0, 0, 0, 1, 1, 2}, stars[] = {0, 1, 2, 1, 2, 1};
    for (int i = 0; i < 6; ++i) {
        rows[static_cast<std::size_t>(i)].Id = i;
        rows[static_cast<std::size_t>(i)].Level.Step = steps[i];
        rows[static_cast<std::size_t>(i)].Level.Level = stars[i];
    }
    const auto table = RulesTest::TableOf<cfg::Wing>(rows);
    const auto stages = cfg::Rules::WingStages(*table, 3);
    ASSERT_EQ(stages.size(), 3u);
    EXPECT_EQ(stages[0].Row->Id, 1);
    EXPECT_EQ(stages[1].Row->Id, 3);
    EXPECT_TRUE(stages[1].Unlocked);
    EXPECT_FALSE(stages[2].Unlocked);
}

}  // namespace

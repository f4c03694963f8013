/*
 * Covers the rules around a chapter battle: challenge time and progress, elite order, idle gold
 * and milestones, the quick battle that skips opening minutes, and the skills offered at the start
 * and in the shop. Most tests build a small table with TableOf and pass it in with the player's
 * values. The others work on plain lists, where results can point into the caller's data.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "App/Config/Rules/ChapterRules.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using RulesTest::TableOf;

cfg::MonsterTimePair Pair(std::int32_t monster, std::int32_t time) {
    cfg::MonsterTimePair p;
    p.MonsterId = monster;
    p.Time = time;
    return p;
}

TEST(ChapterBattle, ChallengeTimeProgressAndCurrentChapter) {
    EXPECT_EQ(cfg::Rules::ChallengeTimeMs(90.5f), 90500);
    EXPECT_EQ(cfg::Rules::ChallengeTimeMs(0.1f), 100);  // not 99 from the float's tail
    std::vector<cfg::Chapter::ChaptersCfg> rows(3);
    for (int i = 0; i < 3; ++i) {
        rows[static_cast<std::size_t>(i)].ID = i + 1;
        rows[static_cast<std::size_t>(i)].ChallengeTime = 90.5f;
        rows[static_cast<std::size_t>(i)].EquipStep = 2 + i;
    }
    const auto table = TableOf<cfg::Chapter::Chapters>(rows);
    const auto* row = table->GetOrDefault(1);
    // Progress is in seconds and is capped at the whole seconds of the challenge time, so 200
    // against 90.5 gives 90. No recorded progress and no row both give 0.
    EXPECT_EQ(cfg::Rules::ChapterProgress(row, 200), 90);
    EXPECT_EQ(cfg::Rules::ChapterProgress(row, 45), 45);
    EXPECT_EQ(cfg::Rules::ChapterProgress(row, std::nullopt), 0);
    EXPECT_EQ(cfg::Rules::ChapterProgress(nullptr, 45), 0);
    // These times do not fit a 32-bit integer, and converting such a float is undefined in C++.
    // They act as no cap, so the 45 comes back unchanged.
    for (const float endless :
         {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 3e9f}) {
        cfg::Chapter::ChaptersCfg open;
        open.ChallengeTime = endless;
        EXPECT_EQ(cfg::Rules::ChapterProgress(&open, 45), 45) << endless;
    }
    // The argument is the last chapter passed. The current one is the next, except after the last
    // row, where it stays at 3.
    EXPECT_EQ(cfg::Rules::PassingChapter(*table, 0), 1);
    EXPECT_EQ(cfg::Rules::PassingChapter(*table, 3), 3);
    EXPECT_EQ(cfg::Rules::BattleCheatsMax(4, 6), 6);
    // A new player has passed chapter 0, which has no row: the first row's step.
    EXPECT_EQ(cfg::Rules::EquipStepOf(*table, 0), 2);
    EXPECT_EQ(cfg::Rules::EquipStepOf(*table, 3), 4);
    // The filter holds the step before and the step itself. Step 1 has none before it, so it
    // stands alone.
    EXPECT_EQ(cfg::Rules::DecomposeStepFilter(4), (std::vector<std::int32_t>{3, 4}));
    EXPECT_EQ(cfg::Rules::DecomposeStepFilter(1), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(cfg::Rules::GemEssenceValue(250, 1000), 2500);
}

TEST(ChapterElites, EachElitesSuccessorAndAQuickBattlesFirst) {
    // Monsters 8 and 9 share the time 10, so only their order in the list tells which comes first.
    const std::vector<cfg::MonsterTimePair> elites = [] {
        std::vector<cfg::MonsterTimePair> v;
        v.push_back(Pair(7, 0));
        v.push_back(Pair(8, 10));
        v.push_back(Pair(9, 10));
        return v;
    }();
    // The results are compared by address: they point into the list passed in, which has to
    // outlive them.
    EXPECT_EQ(cfg::Rules::FollowingElite(elites, elites[0]), &elites[1]);
    EXPECT_EQ(cfg::Rules::FollowingElite(elites, elites[1]), &elites[2]);
    EXPECT_EQ(cfg::Rules::FollowingElite(elites, elites[2]), nullptr);
    // Both fields must match, so monster 8 at time 11 is not found and has no successor.
    EXPECT_EQ(cfg::Rules::FollowingElite(elites, Pair(8, 11)), nullptr) << "a pair not listed";
    // The first elite at or after the given minute wins. From 5 the one at 0 is already past; from
    // 10 the earlier of the two at 10 is taken.
    EXPECT_EQ(cfg::Rules::FirstEliteFrom(elites, 5), &elites[1]);
    EXPECT_EQ(cfg::Rules::FirstEliteFrom(elites, 10), &elites[1]) << "an elite at the minute still comes";
    EXPECT_EQ(cfg::Rules::FirstEliteFrom(elites, 11), nullptr);
    EXPECT_EQ(cfg::Rules::FirstEliteFrom({}, 0), nullptr);
}

TEST(ChapterRewards, IdleGoldAndMilestones) {
    std::vector<cfg::Chapter::ChapterRewardCfg> rows(1);
    rows[0].ID = 4;
    rows[0].HangUpSimpleReward.resize(3);
    rows[0].HangUpSimpleReward[0].Item = RulesTest::Cost(2, 5);
    rows[0].HangUpSimpleReward[1].Item = RulesTest::Cost(1, 120);  // gold
    rows[0].HangUpSimpleReward[2].Item = RulesTest::Cost(1, 999);
    rows[0].FirstProcessReward.resize(3);
    for (int i = 0; i < 3; ++i)
        rows[0].FirstProcessReward[static_cast<std::size_t>(i)].Process = 30 * (i + 1);
    const auto table = TableOf<cfg::Chapter::ChapterReward>(rows);
    // The last argument is the item id looked for. Two entries hold id 1 and the first counts, 120
    // and not 999; no entry holds id 3, which gives 0.
    EXPECT_EQ(cfg::Rules::IdleGoldBase(*table, 4, 1), 120);
    EXPECT_EQ(cfg::Rules::IdleGoldBase(*table, 4, 3), 0);
    EXPECT_EQ(cfg::Rules::IdleGoldBase(*table, 0, 1), 0);  // no row: no gold rather than a failed lookup

    // The arguments after the row are the progress, the last chapter passed and the received mask.
    // Milestones lie at 30, 60 and 90, so a progress of 90 reaches them all by number, but chapter
    // 4's last one stays out of reach while only chapter 3 is passed.
    const auto m = cfg::Rules::ChapterMilestones(*table->GetOrDefault(4), 90, 3, 5);
    ASSERT_EQ(m.size(), 3u);
    EXPECT_TRUE(m[0].Reachable && m[1].Reachable);
    EXPECT_FALSE(m[2].Reachable);  // the last needs the chapter passed too
    EXPECT_TRUE(cfg::Rules::ChapterMilestones(*table->GetOrDefault(4), 90, 4, 0)[2].Reachable);
    // 5 is 0b101, so positions 0 and 2 are received. The mask alone decides this: the last
    // milestone reads as received though it is not reachable.
    EXPECT_TRUE(m[0].Received && !m[1].Received && m[2].Received);  // mask 5
}

// Level is twice the minute, so a test can tell from a plan's level which row it was read from.
std::unique_ptr<cfg::QuickBattleData> Minutes(std::vector<std::int32_t> minutes) {
    std::vector<cfg::QuickBattleDataCfg> rows(minutes.size());
    for (std::size_t i = 0; i < minutes.size(); ++i)
        rows[i].Minute = minutes[i], rows[i].Level = minutes[i] * 2;
    return TableOf<cfg::QuickBattleData>(rows);
}

TEST(QuickBattle, MinuteTable) {
    const auto from3 = Minutes({3, 4, 5, 6, 7, 8, 9, 10});
    const auto from4 = Minutes({4, 5});
    const auto gap = Minutes({3, 4, 6});
    // The minute is the whole minutes of progress less two: 300 seconds give 5 - 2 = 3, and 480
    // give 6. It must not lie below the table's first row, so 300 is refused by the table that
    // starts at 4. 179 seconds give 0 and are refused too.
    const struct {
        const cfg::QuickBattleData* table;
        std::int32_t progress;
        bool offered;
        std::int32_t minute;
        bool offeredAnyway = false;
    } cases[] = {
        {from3.get(), 300, true, 3},  {from4.get(), 300, false, 0}, {from3.get(), 179, false, 0},
        {from3.get(), 960, true, 10},  // m 14: the skip is capped at the last row's 10
        {gap.get(), 420, false, 0, true},  // m 5 has no row: offered, but nothing is skipped
        {gap.get(), 480, true, 6},
    };
    for (const auto& c : cases) {
        const auto plan = cfg::Rules::PlanQuickBattle(*c.table, c.progress);
        EXPECT_EQ(plan.Offered, c.offered) << c.progress;
        // The offer looks at the range of minutes and the plan needs the exact row, so the two
        // part where a row is missing. offeredAnyway marks that case.
        EXPECT_EQ(cfg::Rules::QuickBattleOffered(*c.table, c.progress), c.offered || c.offeredAnyway)
            << c.progress;
        EXPECT_EQ(plan.Minute, c.minute) << c.progress;
        EXPECT_EQ(plan.Level, plan.Offered ? c.minute * 2 : 0);
    }
    EXPECT_EQ(cfg::Rules::QuickBattleMinutes(179), 0);
    const auto plan = cfg::Rules::PlanQuickBattle(*from3, 960);
    EXPECT_EQ(plan.SkipMs(), 600000);
    // Minute 10 has level 20, which is 19 levels above the first, at 2 refreshes each.
    EXPECT_EQ(plan.ExtraRefreshes(2), 38);
}

TEST(ChapterSkills, StartSlotsOffersAndPreset) {
    std::vector<cfg::Combat::FFHeroSkillsCfg> skills(6);
    for (int i = 0; i < 6; ++i) {
        skills[static_cast<std::size_t>(i)].ID = 100 + i;
        skills[static_cast<std::size_t>(i)].SkillPosition = i < 4 ? 1 : 2;
    }
    skills[3].SkillType = 1;
    cfg::ChapterCommonSkillLimitCfg row;
    // The row keeps pointers into skills, so the vector must not grow or be reordered from here
    // on.
    for (auto& s : skills) row.BattleSkillDatas_Ref.push_back(&s);
    row.EnhanceShopSkilRatiolD = {101, 101, 999};
    cfg::Rules::SkillSlots first{}, second{};
    // The first slot for position 2 is taken in advance, so skill 104 has to go into the next one.
    second[0] = &skills[5];
    cfg::Rules::PlaceStartSkills(&row, first, second);
    EXPECT_EQ(first[2]->ID, 102);  // the fourth position-1 skill finds no slot
    EXPECT_EQ(second[1]->ID, 104);

    std::vector<const cfg::Combat::FFHeroSkillsCfg*> candidates;
    for (const auto& s : skills) candidates.push_back(&s);
    // The third argument turns on the weights from the enhance list, where 101 stands twice. With
    // it that skill weighs 10.0, without it 0.1. Id 999 matches no candidate and adds no offer.
    const auto later = cfg::Rules::SkillOfferPool(candidates, &row, true, false);
    ASSERT_EQ(later.size(), 6u);
    EXPECT_DOUBLE_EQ(later[1].Weight, 10.0);  // listed twice
    EXPECT_DOUBLE_EQ(cfg::Rules::SkillOfferPool(candidates, &row, false, false)[1].Weight, 0.1);
    EXPECT_EQ(cfg::Rules::SkillOfferPool(candidates, &row, true, true).size(), 3u);

    std::vector<std::int32_t> drawn{1, 2, 3};
    // The preset replaces the middle of three drawn skills. One that is already drawn changes
    // nothing, which avoids a duplicate, and a draw of a single skill gets the preset appended.
    cfg::Rules::ApplyPresetSkill(drawn, 9);
    EXPECT_EQ(drawn, (std::vector<std::int32_t>{1, 9, 3}));
    cfg::Rules::ApplyPresetSkill(drawn, 3);
    EXPECT_EQ(drawn, (std::vector<std::int32_t>{1, 9, 3}));
    std::vector<std::int32_t> one{1};
    cfg::Rules::ApplyPresetSkill(one, 9);
    EXPECT_EQ(one, (std::vector<std::int32_t>{1, 9}));
}

}  // namespace

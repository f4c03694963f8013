/*
 * Pins how a hero's skill ladders are read: which step a slot holds, which one follows, and which
 * step a rising star count opens. Both tests fill rows by hand and pass them through TableOf, so
 * the rules run on a table that was written and read back, not on the vectors themselves. Where
 * the hero, slot or ladder has nothing to give, the step lookups return null, while the star
 * preview answers with a pair of zeroes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "App/Config/Rules/HeroSkillRules.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using cfg::Role::AttrType;
using cfg::Rules::SlotState;
using RulesTest::TableOf;

// Hero 1, slot 2: levels 1 to 5, each +10 attack per level and treasure 70 + level.
std::unique_ptr<cfg::Hero::HeroExclusiveKillUp> Exclusive() {
    std::vector<cfg::Hero::HeroExclusiveKillUpCfg> rows(1);
    rows[0].ID = 1;
    rows[0].TalentSkillData.resize(1);
    auto& slot = rows[0].TalentSkillData[0];
    slot.SiteId = 2;
    slot.LevelUpSkill.resize(5);
    for (int l = 1; l <= 5; ++l) {
        auto& e = slot.LevelUpSkill[static_cast<std::size_t>(l - 1)];
        e.Level = l;
        e.AddAttrList.emplace_back(AttrType::Attack, 10 * l);
        e.TreasureId = {70 + l};
    }
    return TableOf<cfg::Hero::HeroExclusiveKillUp>(rows);
}

TEST(ExclusiveSkills, CurrentByKeyNextByPositionSumsAndTreasures) {
    const auto table = Exclusive();
    EXPECT_EQ(cfg::Rules::ExclusiveCurrent(*table, 1, {2, 3})->Level, 3);
    EXPECT_EQ(cfg::Rules::ExclusiveNext(*table, 1, {2, 3})->Level, 4);
    EXPECT_EQ(cfg::Rules::ExclusiveNext(*table, 1, {2, 5}), nullptr);  // a five-level ladder at 5
    EXPECT_EQ(cfg::Rules::ExclusiveCurrent(*table, 1, {9, 1}), nullptr);
    EXPECT_EQ(cfg::Rules::ExclusiveCurrent(*table, 2, {2, 1}), nullptr);
    // Slot 2 at level 4 gives 10 * 4 = 40 attack and treasure 70 + 4 = 74. Slot 9 has no ladder in
    // the table and must add nothing to either result.
    const SlotState slots[] = {{2, 4}, {9, 1}};
    const auto sums = cfg::Rules::ExclusiveAttrSums(*table, 1, slots);
    ASSERT_EQ(sums.size(), 1u);
    EXPECT_EQ(sums[0].second, 40);
    EXPECT_EQ(cfg::Rules::ExclusiveTreasures(*table, 1, slots), (std::vector<std::int32_t>{74}));
}

TEST(TalentSlots, StepSearchAndStarPreview) {
    std::vector<cfg::Hero::HeroTalentCfg> rows(1);
    rows[0].ID = 1;
    rows[0].TalentSkillData.resize(2);
    for (int s = 0; s < 2; ++s) {
        auto& slot = rows[0].TalentSkillData[static_cast<std::size_t>(s)];
        slot.SiteId = s + 1;
        slot.LevelUpSkill.resize(3);
        for (int i = 0; i < 3; ++i) {
            slot.LevelUpSkill[static_cast<std::size_t>(i)].Id = 100 * (s + 1) + i;
            // Slot 1 gets the thresholds 1, 3, 5 and slot 2 gets 2, 4, 6, so no star count is
            // shared and each preview below has one possible answer.
            slot.LevelUpSkill[static_cast<std::size_t>(i)].UnLevel = 2 * i + s + 1;
        }
    }
    const auto table = TableOf<cfg::Hero::HeroTalent>(rows);
    const auto fresh = cfg::Rules::TalentSlotStep(*table, 1, {1, 0, 100});
    EXPECT_EQ(fresh.Next->Id, 100);  // level 0 announces the step itself
    const auto mid = cfg::Rules::TalentSlotStep(*table, 1, {1, 2, 101});
    EXPECT_EQ(mid.Next->Id, 102);
    EXPECT_FALSE(mid.Complete);
    const auto done = cfg::Rules::TalentSlotStep(*table, 1, {1, 3, 102});
    EXPECT_TRUE(done.Complete);
    EXPECT_EQ(done.Next, nullptr);
    // Slot 1 at level 1 opens its next step at star 3, slot 2 at level 1 at star 4.
    const SlotState slots[] = {{1, 1, 100}, {2, 1, 200}};
    // The preview looks one star ahead: 3 + 1 = 4 is the threshold of step 201. Step 101, whose
    // threshold 3 is already met, is not reported again.
    EXPECT_EQ(cfg::Rules::StarPreviewTalent(*table, 1, slots, 3),
              (std::pair<std::int32_t, std::int32_t>{2, 201}));
    EXPECT_EQ(cfg::Rules::StarPreviewTalent(*table, 1, slots, 2),
              (std::pair<std::int32_t, std::int32_t>{1, 101}));
    EXPECT_EQ(cfg::Rules::StarPreviewTalent(*table, 1, slots, 9),
              (std::pair<std::int32_t, std::int32_t>{0, 0}));
    // No step opens past the 32-bit star, and looking for one does not overflow.
    EXPECT_EQ(cfg::Rules::StarPreviewTalent(*table, 1, slots, std::numeric_limits<std::int32_t>::max()),
              (std::pair<std::int32_t, std::int32_t>{0, 0}));
}

}  // namespace

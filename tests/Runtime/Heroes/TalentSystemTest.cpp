/*
 * Checks how lists of active talent ids turn into bonuses: level-up attack, pet crit, hang-up
 * gold, treasures and cheat enhance. SetUp loads a table of eight talents; a test then passes the
 * active ids to Activate, with the ids in battle where they matter, and reads the sums back
 * through the getters. Each Activate replaces what the one before it set, so one test can step
 * through several states. Hero levels come from the model, pet levels from a callback the test
 * sets.
 */
#include <array>

#include "tests/Runtime/Heroes/HeroesFixture.h"

namespace App::Runtime::Heroes::Test {
namespace {

// Talents: 1 level-up attack for hero 200001 (50 per 10 levels), 2 the same
// but a battle effect, 3 a pet crit bonus (20 per 5 pet levels of pet 7), 4
// gold with two attack entries and a treasure, 5 gold with treasure 0, 6 a
// cheat enhance of fetter 9, 7 the gold kind as a battle effect with a
// treasure, 8 a level-up talent with a step of 0.
class TalentSystemTest : public HeroesTest {
protected:
    void SetUp() override {
        HeroesTest::SetUp();
        std::vector<T::TalentSkillCfg> rows;
        // Makes the filler for a level-up bean. The step is captured by value, as the returned
        // lambda is used after this call has ended.
        auto upLevel = [](std::int32_t step) {
            return [step](T::UpLevelAddAttr& b) {
                b.Level = step;
                b.HeroId = 200001;
                b.Type = AttrType::AttackP;
                b.Value = 50;
            };
        };
        rows.push_back(Talent<T::UpLevelAddAttr>(1, upLevel(10)));
        rows.push_back(Talent<T::UpLevelAddAttr>(2, upLevel(10), 1));
        rows.push_back(Talent<T::PetUpLevelAddHeroCritAttr>(3, [](T::PetUpLevelAddHeroCritAttr& b) {
            b.LevelStep = 5;
            b.PetId = 7;
            b.Value = 20;
        }));
        // Built apart from the push because the attack entries and the treasure lie on the row
        // itself, outside the bean the filler sees.
        T::TalentSkillCfg gold =
            Talent<T::HangUpGoldEnhance>(4, [](T::HangUpGoldEnhance& b) { b.Value = 300; });
        gold.AddAttrs.emplace_back().Type = AttrType::Attack;
        gold.AddAttrs[0].Value = 100;
        // A second entry of the same type: 100 and 50 differ, so a sum tells whether only the
        // first was read.
        gold.AddAttrs.emplace_back().Type = AttrType::Attack;
        gold.AddAttrs[1].Value = 50;
        gold.TreasureId = 41;
        rows.push_back(std::move(gold));
        rows.push_back(Talent<T::HangUpGoldEnhance>(5, [](T::HangUpGoldEnhance& b) { b.Value = 7; }));
        rows.push_back(Talent<T::InLevelRefreshCheatsEnhance>(6, [](T::InLevelRefreshCheatsEnhance& b) {
            b.FetterId = 9;
            b.Value = 500;
        }));
        T::TalentSkillCfg battleGold = Talent<T::HangUpGoldEnhance>(
            7, [](T::HangUpGoldEnhance& b) { b.Value = 1000; }, 1);
        battleGold.TreasureId = 42;
        rows.push_back(std::move(battleGold));
        rows.push_back(Talent<T::UpLevelAddAttr>(8, upLevel(0)));
        LoadTables(std::move(rows));
    }
};

TEST_F(TalentSystemTest, LevelTalentsScaleWithTheHeroLevel) {
    // Whole steps count: level 19 is one step of 10 and gives 50, level 29 is two and gives 100,
    // level 9 is none.
    for (const auto& [level, want] :
         std::array<std::pair<int, float>, 4>{{{9, 0}, {10, 50}, {19, 50}, {29, 100}}}) {
        SCOPED_TRACE(level);
        model->CreateHero(Record(200001, level));
        // The wanted sums are talent 1's alone, so talent 8 must add nothing, and its step of 0
        // must not be divided by.
        Activate({1, 8});
        EXPECT_EQ(talents->GetUpLevelAddAttrByHeroId(200001, AttrType::AttackP), want);
        EXPECT_EQ(talents->GetUpLevelAddAttrByHeroId(200002, AttrType::AttackP), 0);
    }
}

TEST_F(TalentSystemTest, BattleEffectTalentsCountOnlyWhenListedInBattle) {
    model->CreateHero(Record(200001, 20));
    Activate({1, 2, 4, 7});
    // Level 20 is two steps of 50 from talent 1. Talent 2 would add the same but is not in battle
    // yet.
    EXPECT_EQ(talents->GetUpLevelAddAttrByHeroId(200001, AttrType::AttackP), 100);
    EXPECT_EQ(talents->GetHangUpGoldEnhance(), 300);
    EXPECT_EQ(talents->GetTreasureIds(), (std::vector<std::int32_t>{41}));
    EXPECT_EQ(talents->GetTalentTypeById(7), TalentKind::None);

    Activate({1, 2, 4, 7}, {2, 7});
    // Now both level talents count, 100 + 100, and the gold is 300 + 1000.
    EXPECT_EQ(talents->GetUpLevelAddAttrByHeroId(200001, AttrType::AttackP), 200);
    EXPECT_EQ(talents->GetHangUpGoldEnhance(), 1300);
    EXPECT_EQ(talents->GetTreasureIds(), (std::vector<std::int32_t>{41, 42}));
    EXPECT_EQ(talents->GetTalentTypeById(7), TalentKind::HangUpGoldEnhance);

    // An in-battle id missing from the active list adds nothing; a new
    // reply replaces both lists.
    Activate({4}, {2, 7});
    EXPECT_EQ(talents->GetUpLevelAddAttrByHeroId(200001, AttrType::AttackP), 0);
    EXPECT_EQ(talents->GetHangUpGoldEnhance(), 300);
    Activate({}, {});
    EXPECT_EQ(talents->GetHangUpGoldEnhance(), 0);
    EXPECT_TRUE(talents->GetTreasureIds().empty());
}

TEST_F(TalentSystemTest, SumsCountDuplicatesAndOnlyTheFirstAttributeEntry) {
    // Talent 4 is listed twice, and 99 has no row in the table.
    Activate({4, 4, 5, 6, 99});
    // The first entry's 100 is taken once for each listing of talent 4; the entries of 50 are left
    // out.
    EXPECT_EQ(talents->GetAttrValueByAttrType(AttrType::Attack), 200);
    EXPECT_EQ(talents->GetAttrValueByAttrType(AttrType::HP), 0);
    // 300 + 300 + 7. Talent 5 adds gold but no treasure, since its treasure id is 0.
    EXPECT_EQ(talents->GetHangUpGoldEnhance(), 607);
    EXPECT_EQ(talents->GetTreasureIds(), (std::vector<std::int32_t>{41, 41}));
    const std::int32_t fetters[] = {3, 9};
    EXPECT_EQ(talents->GetInLevelRefreshCheatsEnhance(fetters), 500);
    EXPECT_EQ(talents->GetInLevelRefreshCheatsEnhance({}), 0);
    // A bean counts only for its own kind.
    EXPECT_EQ(talents->GetAlreadyTalentIdByType(TalentKind::HangUpGoldEnhance),
              (std::vector<std::int32_t>{4, 4, 5}));
    EXPECT_EQ(talents->GetDropSSREquipEnhance(), 0);
    EXPECT_FALSE(talents->GetTalentEffectById(99).has_value());
}

TEST_F(TalentSystemTest, PetCritBonusNeedsAHeldPet) {
    Activate({3});
    EXPECT_EQ(talents->GetPetUpLevelAddHeroCritAttr(7), 0);
    // Level 12 holds two whole steps of 5, so the bonus is 2 x 20 = 40. An empty optional means
    // that the pet is not held.
    talents->PetLevel = [](std::int32_t petId) -> std::optional<std::int32_t> {
        if (petId == 7) return 12;
        return std::nullopt;
    };
    EXPECT_EQ(talents->GetPetUpLevelAddHeroCritAttr(7), 40);
    EXPECT_EQ(talents->GetPetUpLevelAddHeroCritAttr(8), 0);
}

TEST_F(TalentSystemTest, SumsAreSinglePrecision) {
    // 2^24 + 1 is not a float: the 64-bit sum rounds on the way out.
    std::vector<T::TalentSkillCfg> rows;
    // These rows replace the ones from SetUp, so ids 1 and 2 are gold talents here. 16777217 lies
    // midway between two floats and rounds to the even one, 16777216.
    rows.push_back(Talent<T::HangUpGoldEnhance>(1, [](T::HangUpGoldEnhance& b) { b.Value = 1 << 24; }));
    rows.push_back(Talent<T::HangUpGoldEnhance>(2, [](T::HangUpGoldEnhance& b) { b.Value = 1; }));
    LoadTables(std::move(rows));
    Activate({1, 2});
    EXPECT_EQ(talents->GetHangUpGoldEnhance(), 16777216.0f);
}

}  // namespace
}  // namespace App::Runtime::Heroes::Test

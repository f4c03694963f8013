/*
 * Fills the hero model with hand-built server records and checks what HeroSystem derives from them
 * for a fight: attribute sums, skill lists, treasures and star entries. SetUp loads the skill
 * tables first, and the records then refer to them by slot and level. The tests combine locked and
 * unlocked heroes and skills to show which results respect the lock.
 */
#include <gmock/gmock.h>

#include "tests/Runtime/Heroes/HeroesFixture.h"

namespace App::Runtime::Heroes::Test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Hero 200001 (combat id 1001) has exclusive skills in slots 1 and 2: slot 1
// level 1 adds 70 attack and treasures 501, 502; slot 2 level 3 adds 5 HP
// and treasure 503. The in-battle skill row of level 2 lists 30 and 10.
class HeroBattleDataTest : public HeroesTest {
protected:
    void SetUp() override {
        HeroesTest::SetUp();
        std::vector<cfg::Hero::HeroExclusiveKillUpCfg> kills(1);
        kills[0].ID = 200001;
        // A slot gets a single level step, so the records below use exactly these levels: 1 in
        // slot 1 and 3 in slot 2.
        auto slot = [&](std::int32_t site, std::int32_t level, AttrType type, std::int64_t value,
                        std::vector<std::int32_t> treasures) {
            cfg::Hero::SkillDataS& s = kills[0].TalentSkillData.emplace_back();
            s.SiteId = site;
            cfg::Hero::LevelUpSkillS& step = s.LevelUpSkill.emplace_back();
            step.Level = level;
            cfg::Role::AddAttr& a = step.AddAttrList.emplace_back();
            a.Type = type;
            a.Value = value;
            for (const std::int32_t t : treasures) step.TreasureId.push_back(t);
        };
        slot(1, 1, AttrType::Attack, 70, {501, 502});
        slot(2, 3, AttrType::HP, 5, {503});
        std::vector<cfg::Combat::FFHeroSkillsCfg> skills(2);
        skills[0].ID = 1;
        skills[0].SkillType = 1;
        skills[0].Level = 2;
        skills[0].User = 1001;
        skills[0].SubIds.push_back(30);
        skills[0].SubIds.push_back(10);
        // This row has the same user but another skill type. That is why asking for exclusive
        // skills of level 3 later gives an empty result although a level 3 row exists.
        skills[1].ID = 2;
        skills[1].SkillType = 2;
        skills[1].Level = 3;
        skills[1].User = 1001;
        skills[1].SubIds.push_back(40);
        LoadTables({}, {{cfg::Hero::HeroExclusiveKillUp::kBlockName, cfg::WriteTable(kills)},
                        {cfg::Combat::FFHeroSkills::kBlockName, cfg::WriteTable(skills)}});
    }

    static ::App::HeroInfoData Held(std::int32_t id, std::int64_t attack, bool unlocked) {
        ::App::HeroInfoData r = Record(id);
        r.set_unlock(unlocked);
        *r.add_heroattrdata() = Attr(AttrType::Attack, attack);
        return r;
    }

    static void Skill(::App::HeroInfoData& r, std::int32_t site, std::int32_t skillId, std::int32_t level,
                      bool unlocked) {
        auto* s = r.add_exclusivekilldatalist();
        s->set_siteid(site);
        s->set_skillid(skillId);
        s->set_level(level);
        s->set_isunlock(unlocked);
    }
};

TEST_F(HeroBattleDataTest, SumsCountUnlockedHeroesAndTheSkillPartOnce) {
    ::App::HeroInfoData battle = Held(200001, 1000, true);
    battle.set_isgointobattle(true);
    // Slot 2 is locked and slot 1 unlocked, so the two can be told apart in the sums.
    Skill(battle, 2, 9, 3, false);
    Skill(battle, 1, 8, 1, true);
    model->CreateHero(battle);
    model->CreateHero(Held(200002, 1500, true));
    model->CreateHero(Held(300003, 900, false));
    model->BattleHeroId = 200001;

    // 1000 + 1500 = 2500. The 900 of hero 300003 is left out because that hero is locked.
    EXPECT_EQ(heroes->GetAllHeroAttrByAttrType(AttrType::Attack), 2500);
    // Slot 1 adds its 70 once for the battle hero and not once per hero: 2500 + 70 = 2570.
    EXPECT_EQ(heroes->GetAllHeroFinalAttrByAttrType(AttrType::Attack), 2570);
    // A locked skill's step still adds its attributes.
    EXPECT_EQ(heroes->GetBattleHeroFinalAttrByAttType(AttrType::HP), 5);
    EXPECT_EQ(heroes->GetAllHeroFinalAttrByAttrType(AttrType::HP), 5);
    EXPECT_EQ(heroes->GetAllHeroFinalAttrByAttrType(AttrType::CGSY), 0);

    // The skill part follows the server's battle hero id, not the flag.
    model->BattleHeroId = 200002;
    EXPECT_EQ(heroes->GetAllHeroFinalAttrByAttrType(AttrType::Attack), 2500);
}

TEST_F(HeroBattleDataTest, BattleHeroSkillsAreSortedAndTreasuresComeFromUnlockedSkills) {
    ::App::HeroInfoData battle = Held(200001, 1000, true);
    battle.set_isgointobattle(true);
    battle.set_starlevel(1);
    // Slot 2 with skill 9 is added before slot 1 with skill 8, so the order expected below can
    // only come from sorting.
    Skill(battle, 2, 9, 3, false);
    Skill(battle, 1, 8, 1, true);
    model->CreateHero(battle);

    // The result is the id from the combat table, not the hero id 200001.
    EXPECT_EQ(heroes->GetBattleHeroId(), 1001);
    EXPECT_THAT(heroes->GetBattleHeroSkills(), ElementsAre(Pair(8, 1), Pair(9, 3)));
    // Treasure 503 is absent because its slot 2 is locked, while the skill list above contains the
    // locked skill 9 too.
    EXPECT_THAT(heroes->GetBattleHeroSkillTreasureIdList(), ElementsAre(501, 502));
    // The row lists 30 before 10; the result is ordered by id and pairs each with the level asked
    // for.
    EXPECT_THAT(heroes->GetBattleHeroExclusiveSkillsByLevel(2), ElementsAre(Pair(10, 2), Pair(30, 2)));
    EXPECT_TRUE(heroes->GetBattleHeroExclusiveSkillsByLevel(3).empty());
    // The current star's entry, while the star-up prices the next.
    EXPECT_EQ(heroes->GetBattleHeroStarAdditionID(), 101);
    EXPECT_EQ(heroes->GetBattleHeroStarHaloSkinID(), 201);
    EXPECT_EQ(heroes->GetUpStarConsume(*model->Find(200001))->Num, 30);
}

}  // namespace
}  // namespace App::Runtime::Heroes::Test

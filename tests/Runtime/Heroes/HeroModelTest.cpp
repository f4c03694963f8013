/*
 * Checks the hero model and single heroes: attribute values with talent bonuses, the order and
 * identity of held heroes, and the cost of the next level. In the attribute test the tables come
 * first, then the record goes in through CreateHero and the talents are activated, and only then
 * are values read from the hero the model returns. The cost cases need no model and build a Hero
 * directly from a record.
 */
#include "tests/Runtime/Heroes/HeroesFixture.h"

namespace App::Runtime::Heroes::Test {
namespace {

class HeroModelTest : public HeroesTest {};

TEST_F(HeroModelTest, AttributesTakeTalentBonusesInSinglePrecision) {
    // Hero 200001 at level 10: a level talent of 50 per 10 levels on AttackP
    // and a decoration talent on AttackP that only the next value takes.
    struct Case {
        const char* name;
        std::int32_t upLevelPerStep;
        std::int32_t decoration;
        std::int64_t cur, next;
        std::int64_t wantCur, wantNext, wantGain;
    };
    // Bonuses are in ten-thousandths: 500 turns 1000 into 1050, while 1 gives 1000.1, which is cut
    // to 1000. In the decoration case the next value is 1100 * 1.03 = 1133 and the gain 1133 -
    // 1000 = 133. A lower next value is not a negative gain: 900 after 1000 gives 0.
    const Case cases[] = {
        {"level bonus 500", 500, 0, 1000, 1000, 1050, 1050, 0},
        {"level bonus 1 truncates", 1, 0, 1000, 1000, 1000, 1000, 0},
        {"a zero value stays zero", 500, 300, 0, 0, 0, 0, 0},
        {"decoration only in next", 0, 300, 1000, 1100, 1000, 1133, 133},
        {"a lower next value gains nothing", 0, 0, 1000, 900, 1000, 900, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<T::TalentSkillCfg> rows;
        rows.push_back(Talent<T::UpLevelAddAttr>(1, [&](T::UpLevelAddAttr& b) {
            b.Level = 10;
            b.HeroId = 200001;
            b.Type = AttrType::AttackP;
            b.Value = c.upLevelPerStep;
        }));
        rows.push_back(Talent<T::AddAttrToHeroId>(2, [&](T::AddAttrToHeroId& b) {
            b.HeroId = 200001;
            b.Type = AttrType::AttackP;
            b.Value = c.decoration;
        }));
        LoadTables(std::move(rows));
        ::App::HeroInfoData r = Record(200001, 10);
        *r.add_heroattrdata() = Attr(AttrType::Attack, c.cur);
        *r.add_nextattrdata() = Attr(AttrType::Attack, c.next);
        model->CreateHero(r);
        Activate({1, 2});
        const Hero* hero = model->Find(200001);
        EXPECT_EQ(hero->GetCurAttrByAttrType(AttrType::Attack), c.wantCur);
        EXPECT_EQ(hero->GetNextAttrByAttrType(AttrType::Attack), c.wantNext);
        EXPECT_EQ(hero->GetCurToNextAddAttrTypeValue(AttrType::Attack), c.wantGain);
        // A kind without a table row reads 0.
        EXPECT_EQ(hero->GetCurAttrByAttrType(AttrType::CritHurtP), 0);
    }
}

TEST_F(HeroModelTest, HeroesKeepInsertionOrderAndAreUpdatedInPlace) {
    for (std::int32_t id : {300, 100, 200}) model->CreateHero(Record(id));
    const Hero* kept = model->Find(100);
    ::App::HeroInfoData again = Record(100, 7);
    // Both lists arrive with their sites out of order, so the checks below can tell that
    // CreateHero sorts them by siteid. The update has to reuse the held Hero, or a pointer such as
    // kept would go stale.
    auto* t3 = again.add_ownedtalentdatalist();
    t3->set_siteid(3);
    again.add_ownedtalentdatalist()->set_siteid(1);
    again.add_ownedtalentdatalist()->set_siteid(2);
    again.add_exclusivekilldatalist()->set_siteid(2);
    again.mutable_exclusivekilldatalist(0)->set_level(4);
    again.add_exclusivekilldatalist()->set_siteid(1);
    again.mutable_exclusivekilldatalist(1)->set_level(5);
    model->CreateHero(again);

    std::vector<std::int32_t> order;
    for (const auto& [id, hero] : model->HeroDict) order.push_back(id);
    EXPECT_EQ(order, (std::vector<std::int32_t>{300, 100, 200}));
    EXPECT_EQ(model->Find(100), kept);
    EXPECT_EQ(kept->Data.level(), 7);
    std::vector<std::int32_t> sites;
    for (const auto& t : kept->Data.ownedtalentdatalist()) sites.push_back(t.siteid());
    EXPECT_EQ(sites, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(kept->Data.exclusivekilldatalist(0).siteid(), 1);
    // Level 5 at site 1 plus level 4 at site 2.
    EXPECT_EQ(kept->GetAllSkillLevel(), 9);
    EXPECT_EQ(model->DefaultHeroId, 200001);
}

TEST_F(HeroModelTest, NextLevelCostEndsAtTheCapOrTheTable) {
    struct Case {
        std::int32_t level, maxLevel;
        std::int64_t wantFirstNum;  // 0: no cost
    };
    // From level 9 the row for level 10 asks 100. At 10 of 10 the cap ends it, and at 10 of 20 the
    // table has no row for level 11. Both give an empty list, so the list alone does not say which
    // limit was met.
    for (const Case c : {Case{9, 10, 100}, Case{10, 10, 0}, Case{10, 20, 0}, Case{1, 60, 20}}) {
        SCOPED_TRACE(c.level);
        Hero hero(nullptr, Record(200001, c.level, c.maxLevel));
        const auto cost = hero.GetUpNextLevelExpend();
        if (c.wantFirstNum == 0) {
            EXPECT_TRUE(cost.empty());
        } else {
            ASSERT_EQ(cost.size(), 2u);
            EXPECT_EQ(cost[0].Id, 100008);
            EXPECT_EQ(cost[0].Num, c.wantFirstNum);
        }
    }
    Hero unknown(nullptr, Record(999));
    EXPECT_EQ(unknown.HeroBaseCfg(), nullptr);
    // A null record is ignored and the old data stays.
    unknown.SetData(nullptr);
    EXPECT_EQ(unknown.HeroId(), 999);
}

}  // namespace
}  // namespace App::Runtime::Heroes::Test

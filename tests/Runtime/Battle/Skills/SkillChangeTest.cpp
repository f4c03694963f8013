/*
 * Checks how change rows and direct Change calls alter a skill during a battle. Some changes stay
 * on the one skill, such as its base ratio, cooldown and carried attributes. Others belong to the
 * record's id and are seen by every skill of that id in the same Logic, while the loaded record
 * itself keeps its values. What a mode number does depends on the field, so each test spells out
 * its arithmetic.
 */
#include "tests/Runtime/Battle/Skills/SkillFixture.h"

namespace App::Runtime::Battle::SkillTest {
namespace {

class SkillChangeTest : public SkillFixture {
protected:
    static cfg::Combat::FFChangeSkillCfg Row(const std::string& field, int mode, std::vector<int> params) {
        cfg::Combat::FFChangeSkillCfg row;
        row.ChangeField = field;
        row.ChangeType = mode;
        row.ParamList = std::move(params);
        return row;
    }
};

TEST_F(SkillChangeTest, TheDispatcherTakesFieldNamesInAnyCaseAndSpacingOnly) {
    data.BaseRatio = 10000;
    Make();
    struct Case {
        const char* field;
        int mode, p, expect;
    };
    // The cases run on one skill and build on each other: mode 1 adds, 10000 + 500 = 10500; mode 2
    // scales by ten-thousandths, 10500 * 5000 / 10000 = 5250; the underscore and the unknown mode
    // 7 change nothing; mode 0 sets 300.
    for (const Case& c :
         {Case{" BaseRatio ", 1, 500, 10500}, Case{"BASERATIO", 2, 5000, 5250},
          Case{"base_ratio", 0, 1, 5250}, Case{"baseratio", 7, 1, 5250}, Case{"baseratio", 0, 300, 300}}) {
        skill.ChangeSkillData(Row(c.field, c.mode, {c.p}));
        EXPECT_EQ(skill.BaseRatio, c.expect) << c.field << " " << c.mode;
    }
    // Only a text: the numeric changes have nothing to work with.
    cfg::Combat::FFChangeSkillCfg textOnly = Row("baseratio", 0, {});
    textOnly.ParamStr = "x";
    skill.ChangeSkillData(textOnly);
    EXPECT_EQ(skill.BaseRatio, 300);
    // Mode 2 does not scale here: an id is replaced by the parameter as it stands.
    skill.ChangeSkillData(Row("pitfallid", 2, {77}));
    EXPECT_EQ(skill.PitfallId, 77);
}

// A replacement with no ids to put in leaves the skill's effects as they are.
TEST_F(SkillChangeTest, AnEffectReplacementWithoutIdsKeepsTheSkillsEffects) {
    Make();
    cfg::Combat::FFSkillEffectCfg kept;
    skill.CastAddEffectList.push_back(&kept);
    const cfg::List<int> none;
    skill.ChangeAdditionalEffect(0, nullptr);
    skill.ChangeAdditionalEffect(0, &none);
    EXPECT_EQ(skill.CastAddEffectList.size(), 1u);
    // The list holds a pointer to a local record, so it is emptied before that record goes out of
    // scope and TearDown recycles the skill.
    skill.CastAddEffectList.clear();
}

TEST_F(SkillChangeTest, CooldownChangesStartFromTheCooldownAfterTheCastRate) {
    data.CD = 2000;
    // A cast rate of 2000 ten-thousandths takes a fifth off the record's 2000, which leaves 1600.
    attrs[0].SetValue(AT::HeroSkillCastRate, 2000);
    Make();
    EXPECT_EQ(skill.CD(), 1600);
    // Half of the reduced 1600 and not of the record's 2000, which would give 1000. The next
    // change, 800 - 5000, is held at 0.
    skill.ChangeSkillData(Row("cd", 2, {5000}));
    EXPECT_EQ(skill.cooldown.BaseCD(), 800);
    skill.ChangeSkillData(Row("cd", 1, {-5000}));
    EXPECT_EQ(skill.cooldown.BaseCD(), 0);
}

TEST_F(SkillChangeTest, CarriedAttributesChangeOnlyWhereTheSkillHasThem) {
    Make();
    // Even the setting mode does not add an attribute the skill lacks.
    skill.ChangeSkillData(Row("containattrs", 0, {50}));
    EXPECT_FALSE(skill.containAttrs.Contains(AT::Attack));
    skill.Recycle();
    cfg::Role::AddAttr attack;
    attack.Type = AT::Attack;
    attack.Value = 100;
    data.ContainAttrs.push_back(std::move(attack));
    Make();
    // 100 + 50 = 150, and then 150 * 20000 / 10000 = 300.
    skill.ChangeSkillData(Row("containattrs", 1, {50}));
    EXPECT_EQ(skill.GetContainAttr(AT::Attack), 150);
    skill.ChangeSkillData(Row("containattrs", 2, {20000}));
    EXPECT_EQ(skill.GetContainAttr(AT::Attack), 300);
}

// The record is shared by every skill made from it: a change of a record value
// reaches every instance of the id in the battle, those made later too, and
// the next battle starts from the loaded record.
TEST_F(SkillChangeTest, RecordValueChangesReachEveryInstanceOfTheIdInTheBattle) {
    data.CastNum = {1};
    data.MultiNum = 0;
    data.OverlayLayer = 1;
    data.ActionName = "attack";
    Make();
    // One skill made before the changes and one made after them, to show that both see the same
    // values.
    SpySkill before;
    before.InitSkill(nullptr, &data, &caster, &logic);
    const cfg::List<int> addSecond{0, 2};
    // The list is added entry by entry: 1 + 0 stays 1, and the 2 becomes a new second entry.
    skill.ChangeCastNum(1, &addSecond);
    const cfg::List<int> three{3};
    skill.ChangeMultiNum(1, &three);  // a count below 1 is taken as 1 first
    // Mode 0 adds for this field, 1 + 3 = 4, whereas it sets the base ratio.
    skill.ChangeOverlayLayer(0, &three);
    const cfg::List<int> two{2};
    skill.ChangeSkillAttackNum(1, &two);
    skill.ChangeSkillAttackNum(2, &two);  // logged, nothing changes
    skill.ChangeActionName(0, "spin");
    SpySkill after;
    after.InitSkill(nullptr, &data, &caster, &logic);
    for (Skill* s :
         {static_cast<Skill*>(&skill), static_cast<Skill*>(&before), static_cast<Skill*>(&after)}) {
        EXPECT_EQ(std::vector<int>(s->CastNums().begin(), s->CastNums().end()), (std::vector<int>{1, 2}));
        EXPECT_EQ(s->MultiNum(), 4);
        EXPECT_EQ(s->OverlayLayer(), 4);
        EXPECT_EQ(s->AttackNum(), 2);
        EXPECT_EQ(std::string(s->ActionName()), "spin");
    }
    EXPECT_EQ(after.cooldown.ChargeCount, 4) << "a skill made after the change holds the new charges";
    EXPECT_EQ(data.CastNum, (std::vector<int>{1}));
    EXPECT_EQ(data.MultiNum, 0);
    EXPECT_EQ(data.OverlayLayer, 1);

    Logic nextBattle;
    SpySkill fresh;
    fresh.InitSkill(nullptr, &data, &caster, &nextBattle);
    EXPECT_EQ(std::vector<int>(fresh.CastNums().begin(), fresh.CastNums().end()), (std::vector<int>{1}));
    EXPECT_EQ(fresh.OverlayLayer(), 1);
    // TearDown recycles the fixture's own skill only, so these locals are recycled here, while
    // their record, caster and battles still exist.
    for (SpySkill* s : {&before, &after, &fresh}) s->Recycle();
}

}  // namespace
}  // namespace App::Runtime::Battle::SkillTest

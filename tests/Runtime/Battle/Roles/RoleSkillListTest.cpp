#include <gtest/gtest.h>

#include <algorithm>

#include "Vell/Core/Log.h"
#include "tests/Runtime/Battle/Roles/RoleBehaviourFixture.h"

namespace App::Runtime::Battle {
namespace {

using ST = cfg::SkillType;

int Count(const std::vector<Skill*>& list, int id) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [id](const Skill* s) { return s->ID == id; }));
}

class RoleSkillListTest : public Test::RoleBehaviourTest {
protected:
    void SetUp() override {
        RoleBehaviourTest::SetUp();
        cfg::Combat::FFHeroCfg& h = Hero(1001);
        h.BasicSkill = {11};
        h.WeaponType = 1;
        Hero(1002).BasicSkill = {21};
        SkillRow(11).NormalAttack = true;
        SkillRow(12).MinRange = 40;
        SkillRow(13, ST::Passive).TriggerType = cfg::TriggerType::MoveIn;
        SkillRow(14, ST::None);
        SkillRow(15, ST::None);
        cfg::Combat::FFSkillCfg& manual = SkillRow(16);
        manual.TriggerType = cfg::TriggerType::Manual;
        manual.TriggerParam = -3;
        SkillRow(17).BelongWeapon = 2;  // another weapon's
        SkillRow(18).OutOfScreen = true;
        SkillRow(101);
        SkillRow(102);
        SkillRow(103, ST::FirendAureole);
        SkillRow(21).NormalAttack = true;
        Group(1, 1001, 11).Priority = 1;
        Group(2, 1001, 12).Priority = 5;
        Group(3, 1001, 13);
        Group(4, 1001, 14).ParentID = 12;
        Group(5, 1001, 15).ParentID = 12;
        Group(6, 1001, 16);
        Group(7, 1001, 18);
        Group(8, 1001, 12).WeaponType = 2;  // skipped: the hero holds weapon 1
        Group(9, 1002, 21);
        Tables();
    }
};

TEST_F(RoleSkillListTest, GroupsFillTheListsByKindAndTheBasicSkillSetsTheRange) {
    Role* r = Make(1001);
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->BasicSkill, nullptr);
    EXPECT_EQ(r->BasicSkill->ID, 11);
    EXPECT_EQ(r->MaxAttackRange, FP(100));
    // Active skills sorted by group priority, higher first; passives and
    // alternatives apart; the dictionary holds every kind once.
    ASSERT_EQ(r->ActiveSkills.size(), 4u);
    EXPECT_EQ(r->ActiveSkills[0]->ID, 12);
    EXPECT_EQ(Count(r->PassiveSkills, 13), 1);
    EXPECT_EQ(r->AlternativeActiveSkills.size(), 2u);
    EXPECT_EQ(r->SkillDict.size(), 7u);
    EXPECT_EQ(r->MoveInSkill, r->GetSkillById(13, false));
    EXPECT_EQ(r->ManualSkill, r->GetSkillById(16, false));
    EXPECT_EQ(r->EnterSkill, r->GetSkillById(18, false));
    EXPECT_EQ(r->GetManualSkill(-3), r->ManualSkill);

    // The first alternative of a parent wins the map; removing it drops the
    // mapping though the second is still listed.
    EXPECT_EQ(r->GetSkillById(12, true)->ID, 12);
    EXPECT_EQ(r->GetSkillById(99, true), nullptr);
    r->RemoveSkill(12);
    EXPECT_EQ(r->GetSkillById(12, true)->ID, 14);
    r->RemoveSkill(14);
    EXPECT_EQ(r->GetSkillById(12, true), nullptr);
    EXPECT_EQ(Count(r->AlternativeActiveSkills, 15), 1);
    r->RemoveSkill(16);
    EXPECT_EQ(r->ManualSkill, nullptr);
    r->RemoveSkill(12345);  // unknown ids change nothing
}

TEST_F(RoleSkillListTest, AddingAgainReplacesActivesButListsPassivesTwice) {
    Role* r = Make(1001);
    ASSERT_NE(r, nullptr);
    Skill* before = r->GetSkillById(11, false);
    Skill* again = r->AddSkill(Skill::GetSkillData(11, &logic), nullptr);
    EXPECT_NE(again, before);
    EXPECT_EQ(r->GetSkillById(11, false), again);
    EXPECT_EQ(Count(r->ActiveSkills, 11), 1);
    r->AddSkill(Skill::GetSkillData(13, &logic), nullptr);
    EXPECT_EQ(Count(r->PassiveSkills, 13), 2);
    EXPECT_EQ(Count(r->SkillDict, 13), 1);
    // Extra skills: an id already held gives that skill, another weapon's
    // skill and a missing record give none.
    EXPECT_EQ(r->AddExtraSkill(11), again);
    EXPECT_EQ(r->AddExtraSkill(17), nullptr);
    EXPECT_EQ(r->AddExtraSkill(777), nullptr);
    EXPECT_NE(r->AddExtraSkill(101), nullptr);
    // An aureole is returned alive and filed nowhere.
    Skill* aureole = r->AddSkill(Skill::GetSkillData(103, &logic), nullptr);
    ASSERT_NE(aureole, nullptr);
    EXPECT_EQ(aureole->ID, 103);
    EXPECT_EQ(aureole->Caster, r);
    EXPECT_EQ(r->GetSkillById(103, false), nullptr);
    EXPECT_EQ(
        Count(r->ActiveSkills, 103) + Count(r->PassiveSkills, 103) + Count(r->AlternativeActiveSkills, 103),
        0);
}

TEST_F(RoleSkillListTest, LoadoutSkillListsSkipBadPiecesAndOtherWeapons) {
    BattleRoleData info;
    info.leftSkillID = 17;  // bound to weapon 2
    info.rightSkillID = 101;
    info.rightOtherSkillID = "101||0|x7|102|";
    Role* r = Make(1001, cfg::SideType::Friend, {}, info);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->leftSkill, nullptr);
    ASSERT_NE(r->rightSkill, nullptr);
    EXPECT_EQ(r->rightSkill->ID, 101);
    EXPECT_EQ(Count(r->ActiveSkills, 101), 1);
    EXPECT_EQ(Count(r->ActiveSkills, 102), 1);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "Invalid Skill Id: x7"));

    // An embedded group naming no skill record is reported as a group's lookup.
    cfg::Combat::FFSkillGroupCfg missing;
    missing.SkillID = 999;
    const std::size_t before = r->ActiveSkills.size();
    r->AddImbedSkill(&missing);
    EXPECT_EQ(r->ActiveSkills.size(), before);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "No Skill Data found with ID: 999"));
}

TEST_F(RoleSkillListTest, ReplacementWaitsForTheCastAndKeepsTheOldSkillForReuse) {
    Role* r = Make(1001);
    ASSERT_NE(r, nullptr);
    Skill* old = r->GetSkillById(12, false);
    old->Casting = true;
    r->ReplaceSkill(12, 101, true);
    EXPECT_EQ(r->GetSkillById(12, false), old);
    EXPECT_EQ(r->GetSkillById(101, false), nullptr);
    r->ReplaceSkill(12, 101, false);
    EXPECT_EQ(r->GetSkillById(12, false), nullptr);
    EXPECT_FALSE(old->Casting);
    EXPECT_EQ(Count(r->ActiveSkills, 101), 1);
    // Back again: the backed-up instance returns rather than a new one.
    r->ReplaceSkill(101, 12, false);
    EXPECT_EQ(r->GetSkillById(12, false), old);
    // A replaced basic attack stays the basic attack: it lives on in the backup.
    Skill* basic = r->BasicSkill;
    ASSERT_NE(basic, nullptr);
    r->ReplaceSkill(basic->ID, 102, false);
    EXPECT_EQ(r->BasicSkill, basic);
    EXPECT_EQ(Count(r->ActiveSkills, 11), 0);
}

TEST_F(RoleSkillListTest, AWeaponChangeKeepsSkillsWithoutGroupAndRebuildsTheGroups) {
    Role* r = Make(1001);
    ASSERT_NE(r, nullptr);
    Skill* extra = r->AddExtraSkill(101);
    r->changeNewWeapon(3);
    EXPECT_EQ(r->GetSkillById(101, false), extra);
    // Group skills whose weapon does not match were removed and the matching
    // groups added anew.
    ASSERT_NE(r->GetSkillById(11, false), nullptr);
    EXPECT_NE(r->BasicSkill, nullptr);
    r->changeNewWeapon(0);  // ignored
}

}  // namespace
}  // namespace App::Runtime::Battle

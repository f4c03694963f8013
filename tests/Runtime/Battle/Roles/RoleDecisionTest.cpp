/*
 * Covers how a role chooses a skill and what it does with the choice. Ready skills are narrowed by
 * trigger, cooldown and group priority, a weighted draw picks one, and the range to the target
 * then leads to an attack, a walk or a wait. The hero gets its grouped automatic skills on
 * creation, while the rows 35 to 39 have no group and join through Add. Hero and foe stand idle
 * 500 apart in the logic's role list. Tests steer the choice by setting cooldowns, removing skills
 * or writing the state directly.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Utils/Const.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "tests/Runtime/Battle/Roles/RoleBehaviourFixture.h"

namespace App::Runtime::Battle {
namespace {

using TT = cfg::TriggerType;

// A role with auto skills in groups of given priority and weight, and a foe.
class RoleDecisionTest : public Test::RoleBehaviourTest {
protected:
    void SetUp() override {
        RoleBehaviourTest::SetUp();
        Hero(1001).BasicSkill = {11};
        Hero(2001);
        SkillRow(11).NormalAttack = true;
        const struct {
            int id, priority, weight;
        } autos[] = {{31, 3, 30}, {32, 3, 10}, {33, 5, 1}, {34, 0, 0}};
        for (const auto& a : autos) {
            SkillRow(a.id).TriggerType = TT::Auto;
            Group(a.id, 1001, a.id).Priority = a.priority;
            // The weight goes to the row that Group has just appended, so no other group may be
            // added in between.
            groupRows.back().Weight = a.weight;
        }
        cfg::Combat::FFSkillCfg& hp = SkillRow(35);
        hp.TriggerType = TT::HPUnder;
        // A percentage of MaxHP: with 1000 the limit is 300, so 300 is ready and 301 is not.
        hp.TriggerParam = 30;
        cfg::Combat::FFSkillCfg& far = SkillRow(36);
        far.TriggerType = TT::Auto;
        far.NotActiveNear = true;
        far.MaxRange = 50;
        cfg::Combat::FFSkillCfg& walk = SkillRow(37);
        walk.TriggerType = TT::Auto;
        walk.MaxRange = 50;
        SkillRow(38).ActionName = "Attack";
        SkillRow(39).ActionName = "Attack";
        Group(1, 1001, 11);
        actionRows.emplace_back();
        actionRows.back().HeroId = 1001;
        actionRows.back().ActionName = "Attack";
        actionRows.back().ActionDuration.TotalTime = 500;
        Tables();
        hero = Make(1001);
        foe = Make(2001, cfg::SideType::Enemy);
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(foe, nullptr);
        // The state is set by hand because a role fresh from Make is not idle yet, and the idle
        // behaviour is what decides on attacks.
        hero->CurrState = foe->CurrState = RoleState::Idle;
        foe->CurrPosition = {500, 0, 0};
        logic.AllRoleList = {hero, foe};
    }
    void TearDown() override {
        logic.AllRoleList.clear();
        RoleBehaviourTest::TearDown();
    }
    Skill* Add(int id) { return hero->AddExtraSkill(id); }
    // Gives the ids in the order of the list, so the comparisons check the order as well as the
    // content.
    std::vector<int> Ready() {
        std::vector<int> ids;
        for (const Skill* s : hero->GetReadySkillList()) ids.push_back(s->ID);
        return ids;
    }

    Role* hero = nullptr;
    Role* foe = nullptr;
};

TEST_F(RoleDecisionTest, TheHighestGroupPriorityWinsAndWeightsPickInDescendingIdOrder) {
    // Skill 33 has priority 5 and shuts out the groups of priority 3 and 0, although its weight of
    // 1 is far below theirs.
    EXPECT_EQ(Ready(), (std::vector<int>{33}));
    // A running cooldown takes the skill out of the list, which lets the next priority come up.
    hero->GetSkillById(33, false)->cooldown.CDTime = FP::One;
    EXPECT_EQ(Ready(), (std::vector<int>{31, 32}));
    // Ids 32 (weight 10) then 31 (weight 30): a draw up to 10 takes 32.
    int seen32 = 0, seen31 = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        logic.Random().SetTSRandomSeed(seed);
        const int draw = logic.Random().TSRandInRange(0, 40);
        // Seeding again with the same value makes GetAttackSkill repeat the draw just seen. The
        // range of 0 to 40 has to equal the sum of the weights, 10 plus 30, for the two to agree.
        logic.Random().SetTSRandomSeed(seed);
        const Skill* pick = hero->GetAttackSkill(hero->GetReadySkillList());
        ASSERT_NE(pick, nullptr);
        EXPECT_EQ(pick->ID, draw <= 10 ? 32 : 31) << "draw " << draw;
        (pick->ID == 32 ? seen32 : seen31)++;
    }
    // Makes sure that some seed drew more than 10, so that the second skill was really picked.
    EXPECT_GT(seen31, 0);
    // A skill without a group never joins a list led by a grouped skill; a
    // list led by one without a group takes only such skills.
    for (int id : {31, 32}) hero->GetSkillById(id, false)->cooldown.CDTime = FP::One;
    EXPECT_EQ(Ready(), (std::vector<int>{34}));
    Add(36);
    // Skill 34 has the lowest priority but does have a group, so the ungrouped skill 36 stays out
    // until 34 is cooling down too.
    EXPECT_EQ(Ready(), (std::vector<int>{34}));
    hero->GetSkillById(34, false)->cooldown.CDTime = FP::One;
    EXPECT_EQ(Ready(), (std::vector<int>{36}));
}

TEST_F(RoleDecisionTest, AnHpUnderSkillIsReadyOnlyAtOrBelowItsShare) {
    for (int id : {31, 32, 33, 34}) hero->RemoveSkill(id);
    Add(35);
    hero->MaxHP = 1000;
    hero->HP = 301;
    EXPECT_TRUE(Ready().empty());
    hero->HP = 300;
    EXPECT_EQ(Ready(), (std::vector<int>{35}));
}

TEST_F(RoleDecisionTest, RangeTestsSubtractTheTargetRadius) {
    Skill* s = hero->GetSkillById(31, false);
    s->MinRange = 50;
    s->MaxRange = 80;
    foe->Radius = 30;
    const struct {
        int dist;
        // With 30 taken off for the radius the distances become 70, 30 and 81, against a range of
        // 50 to 80.
        ResultCode want;
    } cases[] = {{100, ResultCode::Success}, {60, ResultCode::TooNear}, {111, ResultCode::TooFar}};
    for (const auto& c : cases) {
        EXPECT_EQ(hero->WithInAttackRange({c.dist, 0, 0}, foe, s), c.want) << c.dist;
    }
    s->MaxRange = 0.0f;  // no range: always in range
    EXPECT_EQ(hero->WithInAttackRange({9000, 0, 0}, foe, s), ResultCode::Success);
}

TEST_F(RoleDecisionTest, ASkillThatMayNotBeWalkedForWaitsASecond) {
    for (int id : {31, 32, 33, 34}) hero->RemoveSkill(id);
    Skill* far = Add(36);
    ASSERT_NE(far, nullptr);
    hero->MonsterIdleBehavior(Const::FixedDeltaTime);
    // Skill 36 reaches 50 and the foe is 500 away. The wait keeps the role from choosing the same
    // skill again on the next tick.
    EXPECT_EQ(far->cooldown.CDTime, FP::One);
    EXPECT_EQ(hero->CurrState, RoleState::Idle);
    // One that may be walked for: the role walks and prepares it.
    hero->RemoveSkill(36);
    Skill* walk = Add(37);
    hero->MonsterIdleBehavior(Const::FixedDeltaTime);
    EXPECT_EQ(hero->CurrState, RoleState::Move);
    EXPECT_EQ(hero->PreparingSkill, walk);
    EXPECT_EQ(hero->moveSkill, walk);
}

TEST_F(RoleDecisionTest, AnAttackAtATargetOutOfReachIsRefusedNotPrepared) {
    Skill* s = Add(38);
    ASSERT_NE(s, nullptr);
    s->MaxRange = 50;
    hero->PerformAttackSkill(s, foe);  // 500 away
    EXPECT_EQ(hero->CurrState, RoleState::Idle);
    EXPECT_EQ(hero->PreparingSkill, nullptr);
    foe->CurrPosition = {40, 0, 0};
    hero->PerformAttackSkill(s, foe);
    // At 40 the foe is inside the reach of 50, so the same call now starts the attack.
    EXPECT_EQ(hero->CurrState, RoleState::Attack);
    EXPECT_EQ(hero->CurrentSkill, s);
}

TEST_F(RoleDecisionTest, ATriggeredCastDuringATourOnlyBecomesCurrent) {
    Skill* s = Add(38);
    ASSERT_NE(s, nullptr);
    // The case needs a skill with a length, as an instant one would not change the state in any
    // event.
    ASSERT_FALSE(s->IsInstant());
    hero->CurrState = RoleState::Tour;
    hero->CastSkill(s, true);
    EXPECT_EQ(hero->CurrentSkill, s);
    EXPECT_TRUE(s->IsTriggered);
    EXPECT_EQ(hero->CurrState, RoleState::Tour);
    hero->CurrState = RoleState::Idle;
    hero->CastSkill(s, false);
    // The same skill from Idle does start the attack, so it was the tour that held it back.
    EXPECT_EQ(hero->CurrState, RoleState::Attack);
}

// A cast that breaks into a casting skill runs only that skill's end steps:
// a manual cast broken into stays the one being cast, for its retry.
TEST_F(RoleDecisionTest, ACastIntoACastingManualSkillKeepsItMarkedAsCasting) {
    Skill* manual = Add(38);
    Skill* other = Add(39);
    ASSERT_NE(manual, nullptr);
    ASSERT_NE(other, nullptr);
    hero->CastSkill(manual);
    ASSERT_EQ(hero->CurrState, RoleState::Attack);
    ASSERT_TRUE(manual->Casting);
    // The manual marks are written directly once the cast is running, so that the next cast finds
    // a manual skill in progress.
    hero->isManualCasting = true;
    hero->CastingManualSkill = manual;

    hero->CastSkill(other);
    EXPECT_EQ(hero->CurrentSkill, other);
    EXPECT_TRUE(hero->IsManualCasting());
    EXPECT_EQ(hero->CastingManualSkill, manual);
    EXPECT_TRUE(manual->Casting);
    // The marks outlive the cast above, so they are cleared here before the hero goes to teardown.
    hero->isManualCasting = false;
    hero->CastingManualSkill = nullptr;
}

}  // namespace
}  // namespace App::Runtime::Battle

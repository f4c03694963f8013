/*
 * Follows touch input on its way to a skill: raw operations become control states, a state plus
 * hold time and enemy data picks a control row, and a manual code casts a skill or queues it. The
 * fixture fills the config rows, calls Tables() and then makes the hero, so a row has to be
 * complete before that call. The hero carries the state between steps, which is why Feed writes
 * each answer back to it. Enemies take part through the logic's role list, which the fixture fills
 * and empties itself.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Utils/Const.h"
#include "tests/Runtime/Battle/Roles/RoleBehaviourFixture.h"

namespace App::Runtime::Battle {
namespace {

using TT = cfg::TriggerType;

LocalOperData Op(OpType type, bool manual = true) {
    LocalOperData op;
    op.operType = type;
    op.isManual = manual;
    return op;
}

class RoleControlTest : public Test::RoleBehaviourTest {
protected:
    void SetUp() override {
        RoleBehaviourTest::SetUp();
        cfg::Combat::FFHeroCfg& h = Hero(1001);
        h.ControlKey = 7;
        h.IsShooter = true;
        h.RoleHeight = 100;
        Hero(2001).RoleHeight = 100;
        cfg::Combat::FFSkillCfg& left = SkillRow(41);
        left.OverlayLayer = 2;
        left.CD = 5000;
        cfg::Combat::FFSkillCfg& manual = SkillRow(42);
        manual.TriggerType = TT::Manual;
        // The trigger parameter is the code a manual cast is looked up by: -6 finds skill 42 and
        // 12 finds skill 43. Both have a cooldown, so a test can tell from CDTime whether the cast
        // took place.
        manual.TriggerParam = -6;
        manual.CD = 1000;
        cfg::Combat::FFSkillCfg& combo = SkillRow(43);
        combo.TriggerType = TT::Manual;
        combo.TriggerParam = 12;
        combo.CD = 1000;
        // Rows out of id order: the table is sorted by id.
        controlRows.resize(3);
        // The three rows share key 7 and action 12 and differ in when they match: row 10 on a
        // press with an enemy within 0 to 400, row 20 on a long hold, row 30 on release through
        // PutUp.
        controlRows[0].ID = 30;
        controlRows[0].ControlKey = 7;
        controlRows[0].ControlType = 0;
        controlRows[0].PutUp = true;
        controlRows[0].ActionType = 12;
        controlRows[1].ID = 20;
        controlRows[1].ControlKey = 7;
        controlRows[1].ControlType = 2;
        controlRows[1].ActionType = 12;
        controlRows[2].ID = 10;
        controlRows[2].ControlKey = 7;
        controlRows[2].ControlType = 1;
        controlRows[2].DirectionKeyMonster = 2;
        controlRows[2].MonsterRange = {0, 400};
        controlRows[2].ActionType = 12;
        Tables();
        RoleConfig cfg;
        cfg.IsPlayer = true;
        BattleRoleData info;
        // Skill 41 becomes the hero's leftSkill, the one that code -1 casts.
        info.leftSkillID = 41;
        hero = Make(1001, cfg::SideType::Friend, cfg, info);
        ASSERT_NE(hero, nullptr);
        hero->AddExtraSkill(42);
        hero->AddExtraSkill(43);
        hero->CurrState = RoleState::Idle;
        hero->SetFaceDirection({1, 0, 0}, false);
    }
    void TearDown() override {
        // The list holds plain pointers to roles from Make, so it is emptied before the base
        // teardown runs.
        logic.AllRoleList.clear();
        RoleBehaviourTest::TearDown();
    }
    // Make does not put the role in AllRoleList for the test, so it is pushed here. The push order
    // matters to a test that later takes the last foe away with pop_back.
    Role* Foe(TSVector at) {
        Role* r = Make(2001, cfg::SideType::Enemy);
        r->CurrState = RoleState::Idle;
        r->SetPosition(at, false);
        logic.AllRoleList.push_back(r);
        return r;
    }
    ControlState Feed(OpType type) {
        // The new state depends on the one before it: the same touch-begin gives a press after a
        // release and a hold after a press. Without this assignment a second touch could not
        // become a hold.
        hero->CurrControlState = hero->GetPlayerControlState(Op(type));
        return hero->CurrControlState;
    }
    Role* hero = nullptr;
};

TEST_F(RoleControlTest, PressHoldReleaseAndAPressAfterReleaseRestartsTheHold) {
    logic.LogicFrameCount = 10;
    EXPECT_EQ(Feed(OpType::OP_TOUCH_BEGIN), ControlState::CS_PRESS);
    logic.LogicFrameCount = 11;
    EXPECT_EQ(Feed(OpType::OP_TOUCH_BEGIN), ControlState::CS_HOLDING);
    // A touch-begin after a press (not yet a hold) restarts the hold time.
    EXPECT_EQ(hero->TouchStartFrameNo, 11);
    EXPECT_EQ(hero->LastPressFrame, 11);
    EXPECT_EQ(Feed(OpType::OP_TOUCH_BEGIN), ControlState::CS_HOLDING);
    EXPECT_EQ(hero->TouchStartFrameNo, 11);
    EXPECT_EQ(Feed(OpType::OP_TOUCH_END), ControlState::CS_RELEASE);
    logic.LogicFrameCount = 12;
    // The release has ended the hold, so the same operation counts as a fresh press and the start
    // frame moves from 11 to 12.
    EXPECT_EQ(Feed(OpType::OP_TOUCH_BEGIN), ControlState::CS_PRESS);
    EXPECT_EQ(hero->TouchStartFrameNo, 12);
    EXPECT_EQ(Feed(OpType::OP_PICKUP), ControlState::CS_NONE);
}

TEST_F(RoleControlTest, RowsMatchByControlTypeHoldTimeEnemiesAndRelease) {
    ASSERT_EQ(hero->SkillControlTable.size(), 3u);
    EXPECT_EQ(hero->SkillControlTable.front()->ID, 10);
    // One condition record serves all the calls below, so values set for an earlier check, such as
    // the distance of 401, are still in it for the later ones.
    ControlCondData c;
    c.pressOrient = {1, 0, 0};
    // A press with no enemy ahead matches no press row.
    EXPECT_EQ(hero->MatchSkillControl(ControlState::CS_PRESS, c), nullptr);
    c.pressEnemyState = OrientEnemyState::HAVE_FACE_ENEMY;
    c.pressEnemyDist = 300;
    const auto* row = hero->MatchSkillControl(ControlState::CS_PRESS, c);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ID, 10);
    c.pressEnemyDist = 401;  // beyond the row's range
    EXPECT_EQ(hero->MatchSkillControl(ControlState::CS_PRESS, c), nullptr);
    // A shooter's hold becomes its own control type only past 249 ms.
    c.holdingTimeMs = 7 * 34;
    EXPECT_EQ(hero->MatchSkillControl(ControlState::CS_HOLDING, c), nullptr);
    EXPECT_EQ(c.ctrlType, 0);
    c.holdingTimeMs = 8 * 34;
    row = hero->MatchSkillControl(ControlState::CS_HOLDING, c);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ID, 20);
    // The put-up row fires on release only.
    EXPECT_EQ(hero->MatchSkillControl(ControlState::CS_RELEASE, c)->ID, 30);
}

TEST_F(RoleControlTest, EnemiesAheadOverlappingInHeightCountFirst) {
    Foe({300, 0, 0});
    Foe({100, 0, 500});  // above the hero's height range
    int dist = -1;
    EXPECT_EQ(hero->OrientHaveEnemy({1, 0, 0}, dist), OrientEnemyState::HAVE_FACE_ENEMY);
    // The foe at height 500 is nearer along the ground, 100 against 300, yet 300 is reported:
    // sharing the hero's height counts before distance.
    EXPECT_EQ(dist, 300);
    EXPECT_EQ(hero->OrientHaveEnemy({-1, 0, 0}, dist), OrientEnemyState::NO_ENEMY);
    // The distance is overwritten with 0 when nobody is found, so the 300 from the call before
    // does not linger.
    EXPECT_EQ(dist, 0);
    logic.AllRoleList.pop_back();
    logic.AllRoleList.front()->SetPosition({300, 0, 500}, false);
    EXPECT_EQ(hero->OrientHaveEnemy({1, 0, 0}, dist), OrientEnemyState::HAVE_HIGH_ENEMY);
}

TEST_F(RoleControlTest, ManualCodesFollowTheirConditions) {
    Skill* left = hero->leftSkill;
    ASSERT_NE(left, nullptr);
    // A charged left skill casts while its cooldown runs, taking a charge;
    // without a charge it waits for the cooldown.
    left->cooldown.CDTime = FP(3);
    left->cooldown.ChargeCount = 2;
    hero->CastFFManualSkill(-1, 0);
    EXPECT_EQ(left->cooldown.ChargeCount, 1);
    left->cooldown.ChargeCount = 0;
    // Set again so that the second cast is judged against a known running cooldown, whatever the
    // first one did to it.
    left->cooldown.CDTime = FP(3);
    hero->CastFFManualSkill(-1, 0);
    EXPECT_EQ(left->cooldown.ChargeCount, 0);
    EXPECT_EQ(left->cooldown.CDTime, FP(3));

    // Forbidden control: queued for the automatic attack only when it is on.
    hero->ForbideSkillControl = true;
    hero->CastFFManualSkill(12, 0);
    // With the automatic attack off the code is dropped, not kept for later.
    EXPECT_TRUE(hero->ManualCastSkillQueue.empty());
    hero->AutoAttack = true;
    hero->CastFFManualSkill(-5, 77);
    hero->CastFFManualSkill(-5, 78);
    // The code -5 is queued once although it was sent twice, while both hero ids, 77 and 78, are
    // kept.
    EXPECT_EQ(hero->ManualCastSkillQueue, (std::vector<int>{-5}));
    EXPECT_EQ(hero->HeroSidQueue, (std::vector<int>{77, 78}));
    hero->ForbideSkillControl = false;

    // The dead accept only -6.
    Skill* combo = hero->GetManualSkill(12);
    Skill* revive = hero->GetManualSkill(-6);
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(revive, nullptr);
    hero->dead = true;
    hero->CastFFManualSkill(12, 0);
    // A cooldown still at zero shows that the refused cast did not start the skill.
    EXPECT_EQ(combo->cooldown.CDTime, FP::Zero);
    hero->CastFFManualSkill(-6, 0);
    EXPECT_GT(revive->cooldown.CDTime, FP::Zero);
    hero->dead = false;
    hero->CastFFManualSkill(12, 0);
    EXPECT_GT(combo->cooldown.CDTime, FP::Zero);
    // An unknown code gives null, so a caller has to check the result before using it.
    EXPECT_EQ(hero->GetManualSkill(99), nullptr);
}

}  // namespace
}  // namespace App::Runtime::Battle

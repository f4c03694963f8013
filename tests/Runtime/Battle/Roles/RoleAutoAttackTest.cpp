/*
 * Drives single roles inside a started battle, calling their behaviour methods directly and
 * reading the outcome from the scene or the role. The first fixture stands the hero between two
 * enemies and looks at the operation the scene holds for the next frame, for automatic presses,
 * the wait after a touch and reversed controls. The second swaps in its own hero table before the
 * battle starts and covers death counts, knock-back on death and a delayed entry.
 */
#include <gtest/gtest.h>

#include "tests/Runtime/Battle/Logic/BattleFixture.h"

namespace App::Runtime::Battle {
namespace {

class RoleAutoAttackTest : public Test::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Start();
        hero = logic->MainGamePlayer();
        ASSERT_NE(hero, nullptr);
        hero->SetPosition({}, false);
        left = Spawn();
        right = Spawn();
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        // Both enemies stand idle, 300 from the hero at the origin, so at first neither side is
        // nearer.
        left->CurrState = right->CurrState = RoleState::Idle;
        left->SetPosition({-300, 0, 0}, false);
        right->SetPosition({300, 0, 0}, false);
    }
    // This refers to the scene's live operation, which the next one overwrites, so each step is
    // checked before the following call.
    const LocalOperData& Sent() const { return scene->SelfOperData; }
    Role* hero = nullptr;
    Role* left = nullptr;
    Role* right = nullptr;
};

TEST_F(RoleAutoAttackTest, PressesTowardTheNearerEnemyThenReleases) {
    hero->PerformAutoAttack();
    EXPECT_EQ(Sent().operType, OpType::OP_TOUCH_BEGIN);
    EXPECT_EQ(Sent().operOrient, (TSVector{1, 0, 0}));  // equal distances press right
    EXPECT_FALSE(Sent().isManual);
    EXPECT_EQ(Sent().frameIndex, logic->LogicFrameCount + 1);
    // While a press is held the next call releases it, in the same direction, instead of pressing
    // again.
    hero->PerformAutoAttack();
    EXPECT_EQ(Sent().operType, OpType::OP_TOUCH_END);
    EXPECT_EQ(Sent().operOrient, (TSVector{1, 0, 0}));
    // The left enemy is now at 200 against 300 on the right, so the new press goes left.
    left->SetPosition({-200, 0, 0}, false);
    hero->PerformAutoAttack();
    EXPECT_EQ(Sent().operOrient, (TSVector{-1, 0, 0}));
    // A real touch takes the held press back.
    LocalOperData touch;
    touch.operType = OpType::OP_TOUCH_BEGIN;
    touch.isManual = true;
    // The call before this one left an automatic press held. The manual touch has to end it and
    // forget it, or it would count as still down.
    hero->GetPlayerControlState(touch);
    EXPECT_EQ(hero->lastAutoOpType, OpType::OP_NONE);
    EXPECT_EQ(Sent().operType, OpType::OP_TOUCH_END);
}

TEST_F(RoleAutoAttackTest, TheHeroWaitsTwentyEightFramesAfterATouch) {
    hero->AutoAttack = true;
    // Emptied first, so that OP_NONE below means that nothing was sent.
    scene->SelfOperData.Reset();
    hero->LastPressFrame = logic->LogicFrameCount - 28;
    hero->PlayerIdleBehavior(Const::FixedDeltaTime);
    EXPECT_EQ(Sent().operType, OpType::OP_NONE);
    // 28 frames after the touch the hero still waits, and at 29 it presses, so the limit itself
    // belongs to the wait.
    hero->LastPressFrame = logic->LogicFrameCount - 29;
    hero->PlayerIdleBehavior(Const::FixedDeltaTime);
    EXPECT_EQ(Sent().operType, OpType::OP_TOUCH_BEGIN);
}

TEST_F(RoleAutoAttackTest, AReversedHeroSwapsOnlyItsOwnTouches) {
    hero->SetOperateReverse(true);
    const struct {
        TSVector dir;
        bool manual;
        TSVector sent;
    } cases[] = {
        {{1, 0, 0}, true, {-1, 0, 0}},
        {{-1, 0, 0}, true, {1, 0, 0}},
        {{0, 1, 0}, true, {-1, 0, 0}},
        {{1, 0, 0}, false, {1, 0, 0}},
    };
    // Left and right trade places for manual touches, and straight up turns into left, which
    // negating the direction would not do. The automatic press in the last case goes through
    // unchanged.
    for (const auto& c : cases) {
        hero->SetOperation(c.dir, OpType::OP_TOUCH_BEGIN, c.manual);
        EXPECT_EQ(Sent().operOrient, c.sent);
    }
}

}  // namespace
}  // namespace App::Runtime::Battle

namespace App::Runtime::Battle {
namespace {

// Deaths and entries inside a running battle, over templates with a death
// knock-back (2002) and a delayed entry (2003).
class RoleDeathTest : public Test::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        std::vector<cfg::Combat::FFHeroCfg> rows(4);
        const int ids[] = {1001, 2001, 2002, 2003};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i].ID = ids[i];
            rows[i].CollideRadius = 30;
        }
        // Rows follow the order of ids, so index 2 is template 2002 and index 3 is 2003. Equal
        // ends leave the draw nothing to vary, which lets the test expect exactly 200 and 150.
        rows[2].DeathBackTime = {200, 200};
        rows[2].DeathBackDist = {150, 150};
        rows[3].EntryTiming = 1;
        const cfg::Bytes bytes = cfg::WriteTable(rows);
        cfg::TableBuffer b(bytes);
        heroes = std::make_unique<cfg::Combat::FFHero>(b);
        // The table is replaced after the base set-up and before Start, so the battle's first
        // roles already come from these rows. The logic gets a raw pointer, and heroes keeps the
        // table alive.
        logic->heroTable = heroes.get();
        Start();
    }
};

TEST_F(RoleDeathTest, SummonsLeaveTheCountsAloneAndAKnockBackIsDrawnOnDeath) {
    Role* hero = logic->MainGamePlayer();
    ASSERT_NE(hero, nullptr);
    Role* plain = Spawn(2001);
    RoleConfig cfg;
    cfg.IsMonster = true;
    cfg.IsSummon = true;
    Role* summon = logic->CreateCombatMonster(2001, cfg, {500, 0, 0}, {}, false, -1, nullptr);
    logic->AddRole(summon);
    Role* pushed = Spawn(2002, {600, 0, 0});
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(summon, nullptr);
    ASSERT_NE(pushed, nullptr);
    // The counts are taken once all three enemies are in, so later changes come from the deaths
    // alone.
    const int alive = logic->AliveCount[cfg::SideType::Enemy];
    const int deadBefore = logic->DeadCount[cfg::SideType::Enemy];
    // The summon dies first, and the dead count must not move. The ordinary monster after it adds
    // exactly one.
    summon->Finish(hero, false);
    EXPECT_EQ(logic->DeadCount[cfg::SideType::Enemy], deadBefore);
    plain->Finish(hero, true);
    EXPECT_EQ(logic->DeadCount[cfg::SideType::Enemy], deadBefore + 1);
    EXPECT_LT(logic->AliveCount[cfg::SideType::Enemy], alive);
    EXPECT_EQ(plain->CurrState, RoleState::Dead);
    EXPECT_EQ(plain->HP, 0);

    // Both are placed on the x axis again, the attacker at 0 and the victim at 600, so the push of
    // 150 points along positive x.
    hero->SetPosition({}, false);
    pushed->SetPosition({600, 0, 0}, false);
    pushed->Finish(hero, true);
    EXPECT_EQ(pushed->deathRepelTime, FP(200));
    EXPECT_EQ(pushed->deathRepelVec, (TSVector{150, 0, 0}));  // away from the attacker
    // Finish only stores the time and the vector of the knock-back. The next logic update starts
    // it.
    pushed->OnLogicUpdate(Const::FixedDeltaTime);
    EXPECT_TRUE(pushed->deathRepeled);
    EXPECT_GT(pushed->RepelTime, FP::Zero);
}

TEST_F(RoleDeathTest, ADelayedEntryWalksToItsEntryPoint) {
    Role* late = Spawn(2003, {800, 0, 0});
    ASSERT_NE(late, nullptr);
    // The entry point is set by hand before the update, which reads it as the place to walk to.
    late->EnterPos = {300, 0, 0};
    late->ChangeState(RoleState::Default, 0, false);
    late->ChangeState(RoleState::None, 0, false);
    late->OnLogicUpdate(Const::FixedDeltaTime);
    // One update is enough to set the role walking toward 300, away from the 800 where it was
    // spawned.
    EXPECT_EQ(late->CurrState, RoleState::Move);
    EXPECT_EQ(late->moveDestPos, (TSVector{300, 0, 0}));
}

}  // namespace
}  // namespace App::Runtime::Battle

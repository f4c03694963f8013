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
        left->CurrState = right->CurrState = RoleState::Idle;
        left->SetPosition({-300, 0, 0}, false);
        right->SetPosition({300, 0, 0}, false);
    }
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
    hero->PerformAutoAttack();
    EXPECT_EQ(Sent().operType, OpType::OP_TOUCH_END);
    EXPECT_EQ(Sent().operOrient, (TSVector{1, 0, 0}));
    left->SetPosition({-200, 0, 0}, false);
    hero->PerformAutoAttack();
    EXPECT_EQ(Sent().operOrient, (TSVector{-1, 0, 0}));
    // A real touch takes the held press back.
    LocalOperData touch;
    touch.operType = OpType::OP_TOUCH_BEGIN;
    touch.isManual = true;
    hero->GetPlayerControlState(touch);
    EXPECT_EQ(hero->lastAutoOpType, OpType::OP_NONE);
    EXPECT_EQ(Sent().operType, OpType::OP_TOUCH_END);
}

TEST_F(RoleAutoAttackTest, TheHeroWaitsTwentyEightFramesAfterATouch) {
    hero->AutoAttack = true;
    scene->SelfOperData.Reset();
    hero->LastPressFrame = logic->LogicFrameCount - 28;
    hero->PlayerIdleBehavior(Const::FixedDeltaTime);
    EXPECT_EQ(Sent().operType, OpType::OP_NONE);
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
    for (const auto& c : cases) {
        hero->SetOperation(c.dir, OpType::OP_TOUCH_BEGIN, c.manual);
        EXPECT_EQ(Sent().operOrient, c.sent);
    }
}

}  // namespace
}  // namespace App::Runtime::Battle

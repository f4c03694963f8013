#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Utils/Const.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using Vell::FP;

// A role outside any battle: the state steps run, the battle upkeep does not.
class RoleTickTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        role.RoleData = &data;
        role.MaxHP = role.HP = 100;
        role.CurrState = RoleState::Idle;
    }
    int TicksUntil(RoleState state, int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            role.OnLogicUpdate(Const::FixedDeltaTime);
            if (role.CurrState == state) return i;
        }
        return -1;
    }
    cfg::Combat::FFHeroCfg data;
    Role role;
};

TEST_F(RoleTickTest, EntryWaitsTheBirthTimeAndPlaysTheBirthOnlyWhenAsked) {
    const struct {
        int birthMs, bornAction;
        RoleState after;
        int ticks;
    } cases[] = {
        {100, 0, RoleState::Idle, 3},  // 0.102 s is the first tick at or past 0.1 s
        {0, 0, RoleState::Idle, 1},
        {100, 1, RoleState::Birth, 3},  // and Birth without stop time leaves on the next tick
    };
    for (const auto& c : cases) {
        data.BirthTime = c.birthMs;
        data.BornAction = c.bornAction;
        role.CurrState = RoleState::Default;
        role.OnLogicUpdate(Const::FixedDeltaTime);  // Default only enters None
        ASSERT_EQ(role.CurrState, RoleState::None);
        EXPECT_EQ(TicksUntil(c.after), c.ticks) << c.birthMs << " " << c.bornAction;
        if (c.after == RoleState::Birth) {
            EXPECT_EQ(TicksUntil(RoleState::Idle), 1);
        }
    }
}

TEST_F(RoleTickTest, HitFreezeLetsOneTickPassThenHoldsAndNeverOutlivesTheReaction) {
    role.ChangeState(RoleState::Damaged, 0, false);
    role.ActionTotalTime = FP(1);
    role.FreezeFrame(2);
    role.OnLogicUpdate(Const::FixedDeltaTime);
    EXPECT_FALSE(role.IsFreezed);
    role.OnLogicUpdate(Const::FixedDeltaTime);
    EXPECT_TRUE(role.IsFreezed);
    role.UpdateHP(-10, nullptr, nullptr, false);
    EXPECT_EQ(role.HP, 100);  // a frozen role takes no damage
    role.OnLogicUpdate(Const::FixedDeltaTime);
    EXPECT_TRUE(role.IsFreezed);
    role.OnLogicUpdate(Const::FixedDeltaTime);
    EXPECT_FALSE(role.IsFreezed);

    // Walking away during the freeze ends it for good, so hits land again.
    role.FreezeFrame(5);
    role.OnLogicUpdate(Const::FixedDeltaTime);
    role.OnLogicUpdate(Const::FixedDeltaTime);
    ASSERT_TRUE(role.IsFreezed);
    role.ChangeState(RoleState::Move, 0, false);
    EXPECT_FALSE(role.IsFreezed);
    role.UpdateHP(-10, nullptr, nullptr, false);
    EXPECT_EQ(role.HP, 90);
}

TEST_F(RoleTickTest, APausedRoleKeepsItsTimersAndPosition) {
    role.SetPosition({50, 0, 0}, false);
    role.ChangeState(RoleState::None, 1000, false);
    role.IsPause = true;
    for (int i = 0; i < 5; ++i) role.OnLogicUpdate(Const::FixedDeltaTime);
    EXPECT_EQ(role.CountTime, FP::Zero);
    EXPECT_EQ(role.ActionPlayedTime, FP::Zero);
    EXPECT_EQ(role.CurrPosition, (TSVector{50, 0, 0}));
}

TEST_F(RoleTickTest, DeathLeadsToRemovalExceptForTheGamePlayer) {
    role.UpdateHP(-150, nullptr, nullptr, false);
    EXPECT_EQ(role.HP, 0);
    EXPECT_TRUE(role.IsDead());
    EXPECT_EQ(role.CurrState, RoleState::Dead);
    role.UpdateHP(50, nullptr, nullptr, false);  // the dead are not healed
    EXPECT_EQ(role.HP, 0);
    EXPECT_EQ(TicksUntil(RoleState::Disappear), 30);  // played > 0 + 1 s
    EXPECT_TRUE(role.CanRemove);

    Role player;
    player.IsGamePlayer = true;
    player.MaxHP = player.HP = 10;
    player.UpdateHP(-10, nullptr, nullptr, false);
    for (int i = 0; i < 100; ++i) player.OnLogicUpdate(Const::FixedDeltaTime);
    EXPECT_EQ(player.CurrState, RoleState::Dead);
    EXPECT_FALSE(player.CanRemove);
}

}  // namespace
}  // namespace App::Runtime::Battle

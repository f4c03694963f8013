/*
 * Drives a bare role through its state machine one tick at a time and checks when it enters,
 * freezes, pauses, dies and takes hits. Time moves by calling OnLogicUpdate by hand with the fixed
 * step of 0.034 s, so durations are checked as exact tick counts. The role points at records and
 * attribute stores held by the fixture or by a test's own locals. The hit test adds a caster, two
 * skills and a Logic set to InBattle, and steps the delayed skill instead of the roles.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/Const.h"
#include "Vell/Core/Log.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using Vell::FP;

// A role outside any battle: the state steps run, the battle upkeep does not.
class RoleTickTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        role.BaseData = &data;
        role.MaxHP = role.HP = 100;
        role.CurrState = RoleState::Idle;
    }
    // Ticks before it looks, so a state the role is already in still costs one tick. Gives up with
    // -1 after `limit` ticks (200 are 6.8 s), which matches no expected count, so a state that is
    // not reached fails the comparison instead of looping forever.
    int TicksUntil(RoleState state, int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            role.OnLogicUpdate(Const::FixedDeltaTime);
            if (role.CurrState == state) return i;
        }
        return -1;
    }
    void TearDown() override {
        // A test may have pointed the role at store, which belongs to the fixture, so the role
        // lets go of it before the base tears down.
        role.Attributes = nullptr;
        EngineTest::TearDown();
    }
    cfg::Combat::FFHeroCfg data;
    AttributeDataRoleBase store;
    Role role;
};

TEST_F(RoleTickTest, EntryWaitsTheBirthTimeAndPlaysTheBirthOnlyWhenAsked) {
    // The ticks are counted from None, after the one that leaves Default. A birth time of 0 still
    // needs one tick.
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
        // One role serves all the cases, so it goes back to Default for the entry to run from its
        // start.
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
    // HP is kept against a store's maximum.
    store.HP(100);
    role.Attributes = &store;
    role.ChangeState(RoleState::Damaged, 0, false);
    // A reaction of 1 s outlasts the six ticks of this test (0.204 s), so the reaction does not
    // run out by itself.
    role.ActionTotalTime = FP(1);
    // Two frames: tick 1 runs free, ticks 2 and 3 are frozen, tick 4 releases.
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
    // Most of the five frames are still to come here, so the release is due to the state change
    // and not to the count.
    role.ChangeState(RoleState::Move, 0, false);
    EXPECT_FALSE(role.IsFreezed);
    role.UpdateHP(-10, nullptr, nullptr, false);
    EXPECT_EQ(role.HP, 90);
}

TEST_F(RoleTickTest, APausedRoleKeepsItsTimersAndPosition) {
    role.SetPosition({50, 0, 0}, false);
    role.ChangeState(RoleState::None, 1000, false);
    role.IsPause = true;
    // Five ticks would bring a running timer to 0.17 s.
    for (int i = 0; i < 5; ++i) role.OnLogicUpdate(Const::FixedDeltaTime);
    EXPECT_EQ(role.CountTime, FP::Zero);
    EXPECT_EQ(role.ActionPlayedTime, FP::Zero);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(role.CurrPosition, (TSVector{50, 0, 0}));
}

TEST_F(RoleTickTest, DeathLeadsToRemovalExceptForTheGamePlayer) {
    // 100 - 150 stops at 0, and the role is Dead as soon as the call returns, without a tick.
    role.UpdateHP(-150, nullptr, nullptr, false);
    EXPECT_EQ(role.HP, 0);
    EXPECT_TRUE(role.IsDead());
    EXPECT_EQ(role.CurrState, RoleState::Dead);
    role.UpdateHP(50, nullptr, nullptr, false);  // the dead are not healed
    EXPECT_EQ(role.HP, 0);
    // 29 ticks are 0.986 s and not yet past the second; 30 are 1.02 s.
    EXPECT_EQ(TicksUntil(RoleState::Disappear), 30);  // played > 0 + 1 s
    EXPECT_TRUE(role.CanRemove);

    Role player;
    player.IsGamePlayer = true;
    player.MaxHP = player.HP = 10;
    player.UpdateHP(-10, nullptr, nullptr, false);
    // 100 ticks are 3.4 s, far past the 1.02 s after which the other role left.
    for (int i = 0; i < 100; ++i) player.OnLogicUpdate(Const::FixedDeltaTime);
    EXPECT_EQ(player.CurrState, RoleState::Dead);
    EXPECT_FALSE(player.CanRemove);
}

TEST_F(RoleTickTest, HitsStrikeAttackNumTimesAndParkedHitsLandWhenTheirDelayRunsOut) {
    AttributeDataRoleBase casterAttrs, targetAttrs;
    casterAttrs.SetValue(cfg::Role::AttrType::Attack, 200);
    targetAttrs.SetValue(cfg::Role::AttrType::HP, 100000);
    Role caster;
    caster.Side = cfg::SideType::Friend;
    caster.Attributes = &casterAttrs;
    role.Side = cfg::SideType::Enemy;
    role.Attributes = &targetAttrs;
    role.MaxHP = role.HP = 100000;
    cfg::Combat::FFSkillCfg rec;
    rec.ID = 5;
    rec.AttackType = cfg::HurtType::PAtt;
    rec.BaseRatio = 10000;
    // Hurt is dealt only while a battle is being fought.
    Battle::Logic logic;
    logic.m_currBattleState = BattleState::InBattle;
    caster.Logic = role.Logic = &logic;
    Skill* once = Skill::Create(nullptr, &rec, &caster, &logic);
    caster.HitTarget(once, &role);
    // The skill has no delay, so its hit has landed by now. The loss is the unit for the delayed
    // skill below; were it 0, the comparison with 2 * strike would hold without any damage.
    const std::int64_t strike = 100000 - role.HP;
    ASSERT_GT(strike, 0);
    EXPECT_EQ(caster.LastAttackTarget, &role);

    cfg::Combat::FFSkillCfg delayed;
    delayed.ID = 6;
    delayed.AttackType = cfg::HurtType::PAtt;
    delayed.BaseRatio = 10000;
    delayed.AttackNum = 2;
    delayed.InjuryDelays = 100;
    Skill* twice = Skill::Create(nullptr, &delayed, &caster, &logic);
    role.HP = 100000;
    caster.HitTarget(twice, &role);
    EXPECT_EQ(role.HP, 100000);
    // The tick counts as 33 whole milliseconds: three ticks leave 1 ms.
    for (int i = 0; i < 3; ++i) twice->UpdateDelayHitEffect(Const::FixedDeltaTime);
    EXPECT_EQ(role.HP, 100000);
    // The fourth tick uses up the last 1 ms, and both hits of AttackNum land in it.
    twice->UpdateDelayHitEffect(Const::FixedDeltaTime);
    EXPECT_EQ(role.HP, 100000 - 2 * strike);

    // With 1 HP left a single strike kills, so the second call meets a dead target and logs the
    // error.
    role.HP = 1;
    caster.HitTarget(once, &role);
    EXPECT_TRUE(role.IsDead());
    caster.HitTarget(once, &role);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "Target Role is Dead"));
    // role outlives the locals it points at here, so the pointers are cleared first. The skills go
    // back to the pool while their records, caster and logic still exist.
    role.Attributes = nullptr;
    caster.Attributes = nullptr;
    caster.Logic = role.Logic = nullptr;
    RecycleToPool(once);
    RecycleToPool(twice);
}

}  // namespace
}  // namespace App::Runtime::Battle

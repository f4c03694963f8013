/*
 * Drives a role's states tick by tick and checks positions, timers and HP against numbers worked
 * out by hand. Most tests use a bare Role wired to the fixture's own template and attributes,
 * entering a state with ChangeState and then calling OnLogicUpdate with the fixed step of 0.034 s.
 * At a move speed of 300 that makes 10.2 units a tick, the figure behind most expected positions.
 * The last two tests build roles from table rows instead, to cover the per-tick upkeep, creation
 * and reuse from the pool.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Buff/Buff.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"
#include "App/Runtime/Battle/Logic/Utils/Const.h"
#include "tests/Runtime/Battle/Roles/RoleBehaviourFixture.h"

namespace App::Runtime::Battle {
namespace {

using Vell::FP;

// The tolerance of 0.01 absorbs fixed-point rounding and the float conversion, yet is far below
// one walking step of 10.2.
void Near(FP got, double want, const char* what) {
    EXPECT_NEAR(static_cast<double>(got.AsFloat()), want, 0.01) << what;
}

// A role outside any battle, ticked by hand.
class RoleStateTest : public Vell::Test::EngineTest {
protected:
    // No creation runs for this role, so everything an update reads, from the template to the HP
    // and the Idle state, is set by hand.
    void SetUp() override {
        EngineTest::SetUp();
        RoleTables::Override({nullptr, nullptr, nullptr, 3000});
        role.BaseData = &data;
        attrs.SetValue(cfg::Role::AttrType::MoveSpeed, 300);
        attrs.SetValue(cfg::Role::AttrType::HP, 100);
        role.Attributes = &attrs;
        role.MaxHP = role.HP = 100;
        role.CurrState = RoleState::Idle;
    }
    void TearDown() override {
        // The attributes are a member of the fixture, so the role gives up its pointer before
        // either is destroyed.
        role.Attributes = nullptr;
        RoleTables::ClearOverride();
        EngineTest::TearDown();
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) role.OnLogicUpdate(Const::FixedDeltaTime);
    }
    cfg::Combat::FFHeroCfg data;
    AttributeDataRoleBase attrs;
    Role role;
};

TEST_F(RoleStateTest, AStunEndsInItsFifteenthUpdateAndBringsTheRoleDown) {
    // Starting 200 above the ground lets the test see the fall that goes on during the stun.
    role.SetPosition({0, 0, 200}, false);
    role.ActionTotalTime = BattleNumber::MsToSeconds(500);
    role.ChangeState(RoleState::Dizz, 0, true);
    int updates = 0;
    // The cap of 100 updates turns a stun that never ends into a failed check rather than an
    // endless loop.
    while (role.CurrState == RoleState::Dizz && updates < 100) {
        Tick();
        ++updates;
    }
    EXPECT_EQ(updates, 15);  // 0.51 s is the first played time above 0.5 s
    EXPECT_LT(role.CurrPosition.z, FP(200));
    Tick(10);
    EXPECT_EQ(role.CurrPosition.z, FP::Zero);
}

TEST_F(RoleStateTest, LeavingTheHitReactionAnyWayEndsTheFreeze) {
    for (RoleState next :
         {RoleState::Dizz, RoleState::Tour, RoleState::Attack, RoleState::Idle, RoleState::Sitting}) {
        // The HP is refilled on each pass, so the 90 expected below can only come from this pass's
        // blow.
        role.HP = 100;
        role.ChangeState(RoleState::Damaged, 0, false);
        // Five seconds far outlast the two ticks, so the hit reaction cannot run out by itself and
        // lift the freeze early.
        role.ActionTotalTime = FP(5);
        role.FreezeFrame(3);
        Tick(2);
        ASSERT_TRUE(role.IsFreezed);
        role.ChangeState(next, 0, false);
        EXPECT_FALSE(role.IsFreezed) << static_cast<int>(next);
        // The blow of 10 must show in the HP at once, which proves that the freeze no longer
        // affects damage.
        role.UpdateHP(-10, nullptr, nullptr, false);
        EXPECT_EQ(role.HP, 90) << static_cast<int>(next);
        role.ChangeState(RoleState::Idle, 0, false);
    }
    // A boss is never frozen.
    role.hasRoleConfig = true;
    role.RoleConfig.IsBoss = true;
    role.ChangeState(RoleState::Damaged, 0, false);
    role.ActionTotalTime = FP(5);
    role.FreezeFrame(3);
    // One tick more than was enough to freeze the ordinary role above.
    Tick(3);
    EXPECT_FALSE(role.IsFreezed);
}

TEST_F(RoleStateTest, AWalkStandsTwoTicksAndEndsOneStepShort) {
    role.SetMoveDest({100, 0, 0});
    role.ChangeState(RoleState::Move, 1, false);
    Tick(2);
    EXPECT_EQ(role.CurrPosition.x, FP::Zero);
    Tick(8);
    Near(role.CurrPosition.x, 81.6, "eight full steps of 10.2");
    EXPECT_EQ(role.CurrState, RoleState::Move);
    // After 81.6 there are 18.4 left, and the walk ends one full step short of its target: 100 -
    // 10.2 = 89.8, hence a last step of 8.2.
    Tick();
    Near(role.CurrPosition.x, 89.8, "a last step of 8.2");
    EXPECT_EQ(role.CurrState, RoleState::Idle);

    // A walk to a target closer than the two radii keeps the role in place
    // but still enters Move.
    Role target;
    // The gap of 20 is less than the radii's sum of 10 + 20 = 30, so the destination becomes the
    // role's own position.
    target.CurrPosition = role.CurrPosition + TSVector{20, 0, 0};
    target.Radius = 10;
    role.Radius = 20;
    const TSVector at = role.CurrPosition;
    role.MoveToDest(target.CurrPosition, &target, nullptr);
    EXPECT_EQ(role.CurrState, RoleState::Move);
    EXPECT_EQ(role.moveDestPos, at);
}

TEST_F(RoleStateTest, ADelayedEntryWaitsThenWalksToItsPosition) {
    data.EntryTiming = 40;
    role.SetPosition({0, 0, 0}, false);
    role.DelayEnterBattle({120, 300, 0});
    // The role was Idle after the set-up; the delayed entry takes it out of that state and only
    // records where to go.
    EXPECT_EQ(role.CurrState, RoleState::None);
    EXPECT_EQ(role.EnterPos, (TSVector{120, 300, 0}));
    Tick();
    EXPECT_EQ(role.CurrState, RoleState::None);  // 40 ms is longer than one tick
    // Two ticks are 68 ms, past the 40 ms of the entry timing.
    Tick();
    EXPECT_EQ(role.CurrState, RoleState::Move);
    EXPECT_EQ(role.moveDestPos, (TSVector{120, 300, 0}));
}

TEST_F(RoleStateTest, AForcedMoveBreaksOnlyASkillBeingCast) {
    Skill s;
    s.Caster = &role;
    role.CurrentSkill = &s;
    for (bool casting : {false, true}) {
        // Cleared on each pass, so the flag can only reflect this call; the destination is taken
        // whether or not a skill is broken.
        role.SkillBroken = false;
        s.Casting = casting;
        role.SetForceMoveDest({200, 10, 0});
        EXPECT_EQ(role.SkillBroken, casting) << casting;
        EXPECT_TRUE(role.isForceMove);
        EXPECT_EQ(role.forceDest, (TSVector{200, 10, 0}));
        EXPECT_EQ(role.moveDestPos, (TSVector{200, 10, 0}));
    }
    // The skill is a local, so the role, which outlives it, must not keep pointing at it.
    role.CurrentSkill = nullptr;
}

TEST_F(RoleStateTest, OnlyTheShowStateFinishesIntoShowDone) {
    role.CurrDetailState = RoleDetailState::Attack;
    role.FinishShowState();
    EXPECT_EQ(role.CurrDetailState, RoleDetailState::Attack);
    role.CurrDetailState = RoleDetailState::Show;
    role.ActionTotalTime = FP(3);
    role.FinishShowState();
    EXPECT_EQ(role.CurrDetailState, RoleDetailState::ShowDone);
    EXPECT_EQ(role.ActionTotalTime, FP::Zero);  // no "ShowDone" action record
}

TEST_F(RoleStateTest, KnockBackTimeIsWholeTicksAndItsDistanceFollowsTheRatio) {
    data.RepelRatio = 50;
    role.Repel(FP::Zero, FP(1) / FP(10), {102, 0, 0});
    // 0.1 s is 2.94 ticks, rounded up to 3, or 0.102 s; the template's ratio of 50 then halves the
    // distance of 102.
    EXPECT_EQ(role.RepelTime, Const::FixedDeltaTime * FP(3));
    Tick(3);
    Near(role.CurrPosition.x, 51.0, "half of 102");
    // While knocked back, a walking role does not walk.
    role.SetPosition({}, false);
    role.Repel(FP::Zero, FP(1) / FP(10), {102, 0, 0});
    role.SetMoveDest({1000, 0, 0});
    role.ChangeState(RoleState::Move, 1, false);
    // Cleared so that the standing ticks at the start of a walk cannot be what keeps the role from
    // walking.
    role.MoveIdleFrame = 0;
    Tick(3);
    Near(role.CurrPosition.x, 51.0, "only the knock-back");

    const struct {
        int immuneType, creatType;
    } immune[] = {
        {3, 1}, {0, static_cast<int>(cfg::RoleType::Tower)}, {0, static_cast<int>(cfg::RoleType::Basic)}};
    // The first case is immune through its template, the other two through their role type alone,
    // with an immune type of 0.
    for (const auto& c : immune) {
        data.ImmuneType = c.immuneType;
        role.roleCreatType = c.creatType;
        // Put to zero first, so a knock-back that was accepted after all would show as a changed
        // time.
        role.RepelTime = FP::Zero;
        role.Repel(FP::Zero, FP(1), {100, 0, 0});
        EXPECT_EQ(role.RepelTime, FP::Zero) << c.immuneType << " " << c.creatType;
    }
}

TEST_F(RoleStateTest, AKnockUpFromTheGroundLandsAfterItsTime) {
    role.RepelUp(FP(1) / FP(2));
    Near(role.SpeedZ, 1250.0, "start speed g * T / 2");
    // Seven ticks are 0.238 s, just before the top of the flight at 0.25 s, where 1250 * 0.25 / 2
    // gives a height of about 156.
    Tick(7);
    EXPECT_GT(role.CurrPosition.z, FP(100));
    Tick(8);  // 0.51 s
    EXPECT_EQ(role.CurrPosition.z, FP::Zero);
    EXPECT_EQ(role.RepelUpTotalTime, FP::Zero);
}

TEST_F(RoleStateTest, ADashMovesOnlyForThePartOfTheTickAfterItsDelay) {
    role.IsDashing = true;
    role.DashTime = FP(1);
    role.DelayDashTime = FP(5) / FP(100);
    role.MoveVelocity = {1000, 0, 0};
    role.ChangeState(RoleState::Attack, 0, false);
    role.ActionTotalTime = FP(5);
    Tick();
    EXPECT_EQ(role.CurrPosition.x, FP::Zero);
    Tick();
    // The first tick leaves 0.016 s of the delay, so the second moves for 0.034 - 0.016 = 0.018 s
    // at 1000 a second; the third adds a whole 34.
    Near(role.CurrPosition.x, 18.0, "0.018 s of the second tick");
    Tick();
    Near(role.CurrPosition.x, 52.0, "then whole ticks");
}

TEST_F(RoleStateTest, ASummonOrbitGrowsToItsTargetRadiusAndStopsThere) {
    Role master;
    master.CurrPosition = {500, 0, 0};
    role.hasRoleConfig = true;
    role.RoleConfig.IsSummon = true;
    role.circleRole = &master;
    role.chageRadius = 100;
    role.chageRadiusRange = 30;
    // The radius grows by 30 a tick from zero, and the fourth step is cut from 120 to the target
    // of 100.
    for (int want : {30, 60, 90, 100, 100}) {
        Tick();
        EXPECT_EQ(role.circleRadius, want);
    }
    const FP dist = (role.CurrPosition - master.CurrPosition).magnitude();
    Near(dist, 100.0, "on the circle");

    // A radius buff's end eases the orbit back to the radius it kept.
    Role::InstallBuffRoleOps();
    Buff::RoleOps()->RestoreCircleRadius(&role, 75, 0);
    // The way back takes 10 a tick rather than the 30 of the growth, and its last step is cut to 5
    // to end on 75.
    for (int want : {90, 80, 75, 75}) {
        Tick();
        EXPECT_EQ(role.circleRadius, want);
    }
}

TEST_F(RoleStateTest, WritesOfTheHPAttributeMoveTheMaximumAtOnce) {
    // An effect that raises the HP attribute raises the maximum that heals,
    // clamps and thresholds read, without waiting for a recomputation.
    role.UpdateAttribute(cfg::Role::AttrType::HP, 50, nullptr, false);
    EXPECT_EQ(role.MaxHP, 150);
    EXPECT_EQ(role.GetAttributeValue(cfg::Role::AttrType::MaxHp), 150);
    // Raising the maximum does not heal: the current HP stays at 100 of 150.
    EXPECT_EQ(role.HP, 100);
    role.SetAttributeValue(cfg::Role::AttrType::HP, 60);
    EXPECT_EQ(role.MaxHP, 60);
    // Setting the attribute below the current HP brings the HP down with it, from 100 to 60.
    EXPECT_EQ(role.HP, 60);
    role.UpdateAttribute(cfg::Role::AttrType::HP, -20, nullptr, false);
    // After 60 - 20 = 40 the test calls the clamp itself before it reads the HP.
    role.ClampCurrHP();
    EXPECT_EQ(role.HP, 40);
}

TEST_F(RoleStateTest, EachTourModeRunsItsOwnCourse) {
    role.Side = cfg::SideType::Friend;
    // The storm runs at the speed the role has, as its creation leaves it.
    role.MoveSpeed = role.GetMoveSpeed();
    struct Case {
        TourMode mode;
        TSVector from, facing;
        int ticks;
        TSVector want;  // where the role stands after the ticks
    } cases[] = {
        // Straight to the origin, then it stays there.
        {TourMode::X_CROSS, {100, 0, 0}, {0, 1, 0}, 30, {0, 0, 0}},
        // Along its facing's y at walking speed, with no destination.
        {TourMode::STORM_CROSS, {0, 0, 0}, {0, -1, 0}, 10, {0, -102, 0}},
        // Nothing moves.
        {TourMode::AIR_REFLECT, {40, 40, 0}, {0, 1, 0}, 10, {40, 40, 0}},
    };
    // The cross covers its 100 units in ten ticks, so 30 ticks also prove that it stays put; the
    // storm makes ten steps of 10.2, which is 102.
    for (const Case& c : cases) {
        role.SetPosition(c.from, false);
        // Set along with the position, so that no case starts with the next position of the one
        // before.
        role.NextPosition = c.from;
        role.SetFaceDirection(c.facing, false);
        role.ChangeState(RoleState::Tour, static_cast<int>(c.mode), false);
        Tick(c.ticks);
        EXPECT_EQ(role.CurrState, RoleState::Tour) << static_cast<int>(c.mode);
        Near(role.CurrPosition.x, c.want.x.AsFloat(), "x");
        Near(role.CurrPosition.y, c.want.y.AsFloat(), "y");
        // Back to Idle, so that each mode enters the tour state afresh.
        role.ChangeState(RoleState::Idle, 0, false);
    }
}

TEST_F(RoleStateTest, RunningBehindHeadsForTheBackLineThenCrossesTheField) {
    role.Side = cfg::SideType::Friend;
    role.SetPosition({60, -300, 0}, false);
    role.NextPosition = role.CurrPosition;
    role.ChangeState(RoleState::Tour, static_cast<int>(TourMode::RUN_BEHIND), false);
    EXPECT_EQ(role.SpeedRatio, FP(2));
    // Double steps of 20.4 straight back to the friendly line at y -400 (no
    // upkeep runs here to reset the ratio before it arrives).
    Tick(4);
    Near(role.CurrPosition.y, -381.6, "four double steps");
    // A fifth full step would reach -402, so it is cut at the line; on arrival the speed ratio
    // drops back to one and the role turns round.
    Tick();
    Near(role.CurrPosition.y, -400, "on the back line");
    EXPECT_EQ(role.SpeedRatio, FP::One);
    EXPECT_EQ(role.FaceDirection(), (TSVector{0, 1, 0}));
    // Then across the field, away from its own half, to x -250 at the height
    // it had a step before arriving; then back the other way.
    Tick(31);
    Near(role.CurrPosition.x, -250, "across");
    Near(role.CurrPosition.y, -381.6, "the line it came from");
    Tick();
    EXPECT_GT(role.CurrPosition.x, FP(-250));
}

TEST_F(RoleStateTest, ASittingRoleGainsTheBuffsExperienceOncePerInterval) {
    cfg::Combat::FFBuffCfg row;
    row.AddExp = 7;
    Buff sit;
    sit.BuffData = &row;
    std::vector<int> gained;
    // The gains go out on the role's battle's bus.
    Logic logic;
    role.Logic = &logic;
    auto handle = logic.Events().Register<BattleExpChangeEvent>(
        [&](const BattleExpChangeEvent& e) { gained.push_back(e.addExp); });
    role.sitBuff = &sit;
    role.ChangeState(RoleState::Sitting, 0, false);
    Tick(29);
    EXPECT_TRUE(gained.empty());  // 29 ticks are 0.986 s
    // The thirtieth tick brings the time to 1.02 s, past the interval of one second, and 0.02 s is
    // left over.
    Tick();
    EXPECT_EQ(gained, (std::vector<int>{7}));
    // The remainder carries over: the next gains come at ticks 59 and 89.
    Tick(28);
    EXPECT_EQ(gained.size(), 1u);
    Tick();
    EXPECT_EQ(gained.size(), 2u);
    Tick(30);
    EXPECT_EQ(gained, (std::vector<int>{7, 7, 7}));
    // The buff, its row and the battle are locals, so the links to them are cut before they go out
    // of scope.
    role.sitBuff = nullptr;
    sit.BuffData = nullptr;
    role.Logic = nullptr;
}

class RoleUpkeepTest : public Test::RoleBehaviourTest {};

TEST_F(RoleUpkeepTest, TheNormalAttackSwingFitsItsCooldownAndTheRatioStaysBounded) {
    Hero(1001).BasicSkill = {11};
    cfg::Combat::FFSkillCfg& s = SkillRow(11);
    s.NormalAttack = true;
    s.ActionName = "Attack";
    Group(1, 1001, 11);
    // The swing's length is found through this row, whose hero id and action name must match those
    // of the hero and its skill.
    actionRows.emplace_back();
    actionRows.back().HeroId = 1001;
    actionRows.back().ActionName = "Attack";
    Tables();
    // The expected ratios are 1 + 5000 / 10000 = 1.5, 800 / 500 = 1.6, 2500 / 100 = 25 before the
    // cut, and 800 / 2000 = 0.4 raised to 1.
    const struct {
        int cd, swingMs;
        std::int64_t attackSpeed;
        double ratio;
    } cases[] = {
        {0, 800, 5000, 1.5},   // no cooldown: the attack speed alone
        {500, 800, 0, 1.6},    // the swing is sped up into the cooldown
        {100, 2500, 0, 10.0},  // 25 is cut to 10
        {2000, 800, 0, 1.0},   // a long cooldown leaves the swing alone
    };
    for (const auto& c : cases) {
        skillRows[0].CD = c.cd;
        actionRows[0].ActionDuration.TotalTime = c.swingMs;
        Tables();
        Role* r = Make(1001);
        ASSERT_NE(r, nullptr);
        r->Attributes->SetValue(cfg::Role::AttrType::AttkSpeed, c.attackSpeed);
        r->CurrentSkill = r->BasicSkill;
        r->CommonBattleUpdate(Const::FixedDeltaTime);
        Near(r->SpeedRatio, c.ratio, "SpeedRatio");
        // With no skill in use the ratio returns to one, so a fast swing does not speed up what
        // follows.
        r->CurrentSkill = nullptr;
        r->CommonBattleUpdate(Const::FixedDeltaTime);
        EXPECT_EQ(r->SpeedRatio, FP::One);
        // The next case's tables replace these records.
        made.pop_back();
        r->Logic = nullptr;
        RecycleToPool(r);
    }
}

TEST_F(RoleUpkeepTest, CreationTakesTheTemplateAndRecyclingRestoresTheStartingValues) {
    cfg::Combat::FFHeroCfg& h = Hero(1001);
    h.Model = "hero_red";
    h.MonsterType = 5;
    h.CanFly = false;
    h.FlyHeight = 300;
    h.RoleHeight = 90;
    h.CollideRadius = 40;
    h.BirthTime = 100;
    cfg::Combat::FFHeroCfg& towerRow = Hero(1002);
    towerRow.MonsterType = 2;
    towerRow.Model = "tower_of_the_long_watch";
    Tables();
    RoleConfig cfg;
    cfg.createPos = {10, 20, 300};
    cfg.Scale = 1.5f;
    Role* r = Make(1001, cfg::SideType::Enemy, cfg);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->CurrPosition, (TSVector{10, 20, 0}));  // a template that cannot fly stays on the ground
    EXPECT_EQ(r->JumpState, Battle::JumpState::None);
    EXPECT_EQ(r->skinSuffix, "_red");
    EXPECT_EQ(r->GetLastModelName(), "hero_red");
    EXPECT_EQ(r->roleCreatType, static_cast<int>(cfg::RoleType::Normal));
    // The collide radius takes the scale, 40 * 1.5 = 60, but half the role height of 90 stays 45
    // unscaled.
    EXPECT_EQ(r->Radius, 60);
    EXPECT_EQ(r->HalfHeight, 45);
    EXPECT_EQ(r->CurrState, RoleState::None);
    EXPECT_EQ(r->ActionTotalTime, BattleNumber::MsToSeconds(100));
    EXPECT_FALSE(r->IsShowFloatingBarHpText());
    const int seq = r->sequence;
    Role* tower = Make(1002);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->sequence, seq + 1);
    EXPECT_EQ(tower->roleCreatType, static_cast<int>(cfg::RoleType::Tower));
    EXPECT_TRUE(tower->IsShowFloatingBarHpText());
    BattleRoleData nobody;
    // Role data that names no template yields no role instead of a half-built one.
    EXPECT_EQ(Role::Create(&logic, nobody, cfg::SideType::Enemy, {}, {}), nullptr);

    r->HP = 50;
    r->MaxHP = 120;
    r->CurrPosition = {FP::Half, FP(-2), FP::Zero};
    const std::string text = r->ToString();
    EXPECT_NE(text.find("Curr Position: " + r->CurrPosition.ToString() + "\n"), std::string::npos);
    EXPECT_NE(text.find("HP: 50, MaxHP: 120\n"), std::string::npos);
    r->TeamIdx = 3;
    r->deathTime = 0.0f;
    r->EnableSkillUpdate = false;
    r->DashOutIn = true;
    // r was made first, so it is the front entry that leaves the list; the tower stays with the
    // fixture.
    made.erase(made.begin());
    r->Logic = nullptr;
    RecycleToPool(r);
    Role* again = SpawnFromPool<Role>(logic.Pools());
    EXPECT_EQ(again->TeamIdx, -1);
    EXPECT_EQ(again->deathTime, 0.4f);
    EXPECT_TRUE(again->EnableSkillUpdate);  // or the next role's cooldowns would stand still
    EXPECT_FALSE(again->DashOutIn);
    EXPECT_EQ(again->RepelTime, -FP::One);
    // The starting value is the lowest raw number, not zero, so a reset to zero would be caught
    // here.
    EXPECT_EQ(again->SpeedZ.RawValue(), INT64_MIN);
    EXPECT_TRUE(again->ManualControlEnabled);
    EXPECT_TRUE(again->SkillDict.empty());
    EXPECT_TRUE(again->ModelNameStack.empty());
    // Given back so that the next Make picks up this very object, which the check on the pointer
    // confirms.
    RecycleToPool(again);
    // The next role made from it shows its own model alone.
    Role* next = Make(1002);
    ASSERT_EQ(next, r);
    EXPECT_EQ(next->ModelNameStack, (std::vector<std::string>{"tower_of_the_long_watch"}));
    // The suffix runs from the first underscore to the end of the model name, not from the last
    // one.
    EXPECT_EQ(next->skinSuffix, "_of_the_long_watch");
}

}  // namespace
}  // namespace App::Runtime::Battle

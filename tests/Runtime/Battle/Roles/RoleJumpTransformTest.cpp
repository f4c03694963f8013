/*
 * Drives jumps, fly actions and hero transformations and checks the state after a given number of
 * ticks. The jump tests use a bare role with its own hero data, so they change the data and the
 * role directly and move time on through Tick. The transformation test needs real skill and group
 * rows and therefore uses the larger role fixture. Heights follow from start speed, gravity and
 * whole ticks of 34 ms, so the expected numbers can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "App/Runtime/Battle/Logic/Utils/Const.h"
#include "tests/Runtime/Battle/Roles/RoleBehaviourFixture.h"

namespace App::Runtime::Battle {
namespace {

using Vell::FP;

class RoleJumpTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The override applies beyond this fixture, so TearDown clears it again.
        RoleTables::Override({nullptr, nullptr, nullptr, 3000});
        role.BaseData = &data;
        role.CurrState = RoleState::Attack;
        role.ActionTotalTime = FP(100);
    }
    void TearDown() override {
        RoleTables::ClearOverride();
        EngineTest::TearDown();
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) role.OnLogicUpdate(Const::FixedDeltaTime);
    }
    cfg::Combat::FFHeroCfg data;
    Role role;
};

TEST_F(RoleJumpTest, StepTimesAreWholeTicks) {
    // 100 ms are 2.94 ticks and round up to 3. At double speed 50 ms are 1.47 ticks and still
    // round up, to 2.
    EXPECT_EQ(role.GetStepTime(100), Const::FixedDeltaTime * FP(3));
    EXPECT_EQ(role.GetStepTime(0), FP::Zero);
    role.SpeedRatio = FP(2);
    EXPECT_EQ(role.GetStepTime(100), Const::FixedDeltaTime * FP(2));
}

TEST_F(RoleJumpTest, AStillJumpHoversFirstAndAirJumpsStopAtTheLimit) {
    role.PerformJump(FP::Zero, 500, 0, 0);
    EXPECT_EQ(role.JumpState, Battle::JumpState::InAir);
    // A hover of 500 ms takes 15 ticks, so 14 leave it running and the next one ends it.
    Tick(14);
    EXPECT_EQ(role.JumpState, Battle::JumpState::InAir);
    Tick();
    EXPECT_EQ(role.JumpState, Battle::JumpState::Jumping);
    Tick();
    EXPECT_EQ(role.JumpState, Battle::JumpState::None);  // nothing to fall from

    data.FlyCount = 2;
    role.PerformJump(FP(1000), 0, 0, 0);
    for (int want : {1, 2}) {
        role.PerformJump(FP::Zero, 100, 0, 0);
        EXPECT_EQ(role.JumpState, Battle::JumpState::InAir);
        // Each hover in the air uses up one of the two that FlyCount allows. The third request
        // below changes neither the state nor the count.
        EXPECT_EQ(role.InAirCount, want);
    }
    role.PerformJump(FP::Zero, 100, 0, 0);
    EXPECT_EQ(role.JumpState, Battle::JumpState::Jumping);
    EXPECT_EQ(role.InAirCount, 2);
}

TEST_F(RoleJumpTest, AWalkerLandsOnTheGroundAndAFlierStaysAtItsTop) {
    role.PerformJump(FP(1000), 0, 0, 5000);
    FP top = FP::Zero;
    // Up and down take 0.4 s, about 12 ticks. The limit of 30 ends the loop should the role never
    // land.
    for (int i = 0; i < 30 && role.JumpState != Battle::JumpState::None; ++i) {
        Tick();
        top = FP::Max(top, role.CurrPosition.z);
    }
    EXPECT_EQ(role.JumpState, Battle::JumpState::None);
    EXPECT_EQ(role.CurrPosition.z, FP::Zero);
    // The peak is 100, but the height is read once a tick and may miss it, hence the looser bound.
    EXPECT_GT(top, FP(90));

    data.CanFly = true;
    role.PerformJump(FP(1000), 0, 0, 5000);
    // Ten ticks are 340 ms, well past the 200 ms the role needs to reach its top.
    Tick(10);
    EXPECT_EQ(role.JumpState, Battle::JumpState::None);
    const FP kept = role.CurrPosition.z;
    EXPECT_NEAR(kept.AsFloat(), 100.0, 1.0);  // v^2 / 2g
    Tick(5);
    EXPECT_EQ(role.CurrPosition.z, kept);
}

TEST_F(RoleJumpTest, AReverseJumpReachesItsTargetHeightInItsStepTime) {
    data.CanFly = true;
    role.SetPosition({0, 0, 100}, false);
    role.PerformReverseJump(100, FP(100));
    EXPECT_EQ(role.JumpState, Battle::JumpState::InAir);  // already there: hover
    EXPECT_TRUE(role.IsUnlimitAirJump);
    // The hover started above has no time limit, so the state is reset by hand before the next
    // jump.
    role.JumpState = Battle::JumpState::None;
    role.PerformReverseJump(340, FP::Zero);
    EXPECT_EQ(role.JumpState, Battle::JumpState::Landing);
    // Falling 100 in 0.34 s needs a gravity of 2h / t^2, which is 200 / 0.1156 or about 1730. The
    // 340 ms are exactly ten ticks, so the next ten bring the role to the ground.
    EXPECT_NEAR(role.JumpGravity.AsFloat(), 200.0 / 0.1156, 1.0);
    Tick(10);
    EXPECT_EQ(role.JumpState, Battle::JumpState::None);
    EXPECT_EQ(role.CurrPosition.z, FP::Zero);

    // A fly action rises, hovers and sinks back to the resting flight height.
    data.FlyHeight = 0;
    // Two ticks up, one of hover and two down make five. The eight ticks run below cover them all,
    // and flyTotalTime is back at zero afterwards.
    role.PerformFlyAction(Const::FixedDeltaTime * FP(2), 68, Const::FixedDeltaTime,
                          Const::FixedDeltaTime * FP(2));
    Tick(2);
    EXPECT_NEAR(role.CurrPosition.z.AsFloat(), 68.0, 0.1);
    Tick(6);
    EXPECT_EQ(role.flyTotalTime, FP::Zero);
    EXPECT_EQ(role.CurrPosition.z, FP::Zero);
}

TEST_F(RoleJumpTest, AZeroTimeReverseJumpEndsAtItsTargetAndLeavesTheOldArc) {
    struct Case {
        int target;
        Battle::JumpState state;
    };
    for (const Case c : {Case{0, Battle::JumpState::None}, Case{40, Battle::JumpState::Jumping}}) {
        SCOPED_TRACE(c.target);
        // Both cases share one role, so position and state are put back before each jump.
        role.SetPosition({0, 0, 0}, false);
        role.JumpState = Battle::JumpState::None;
        role.PerformJump(FP(600), 0, 0, 0);
        Tick(3);
        ASSERT_GT(role.CurrPosition.z, FP(40));  // still rising
        role.PerformReverseJump(0, FP(c.target));
        // A target on the ground ends the jump at once; a target of 40 leaves the role in the air
        // and still jumping.
        EXPECT_EQ(role.JumpState, c.state);
        Tick();
        // Any upward speed left over from the old jump would lift the role above the target in
        // this tick.
        EXPECT_LE(role.CurrPosition.z, FP(c.target));
    }
}

// Counts instead of searching, so a skill that was added twice shows up as well as one that is
// missing.
int Count(const std::vector<Skill*>& list, int id) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [id](const Skill* s) { return s->ID == id; }));
}

class RoleTransformTest : public Test::RoleBehaviourTest {};

TEST_F(RoleTransformTest, ATransformationKeepsForeignSkillsAndTheModelStackGrows) {
    cfg::Combat::FFHeroCfg& h = Hero(1001);
    h.Model = "knight";
    h.BasicSkill = {11};
    cfg::Combat::FFHeroCfg& other = Hero(1005);
    other.Model = "dragon";
    other.BasicSkill = {51};
    // BelongHero ties a skill to a body: 11 goes when the role turns into 1005, and 51 goes when
    // it turns back. Skill 101 has no owner and stays through both changes.
    SkillRow(11).BelongHero = 1001;
    SkillRow(51).BelongHero = 1005;
    SkillRow(101);  // a loadout skill of nobody in particular
    // ChangeRemove makes a skill go with the change although it belongs to no hero.
    SkillRow(102).ChangeRemove = true;
    SkillRow(103);
    cfg::Combat::FFSkillCfg& manual = SkillRow(104);
    manual.TriggerType = cfg::TriggerType::Manual;
    manual.TriggerParam = -3;
    Group(1, 1001, 11);
    Group(2, 1005, 51);
    Tables();
    Role* r = Make(1001);
    ASSERT_NE(r, nullptr);
    r->AddExtraSkill(101);
    r->AddExtraSkill(102);
    Skill* button = r->AddExtraSkill(104);
    // Code -3 puts the skill in the role's ManualSkill, the pointer that has to survive the
    // change.
    ASSERT_EQ(r->ManualSkill, button);

    r->TransHero(1005);
    // A surviving skill keeps what it was to the role.
    EXPECT_EQ(r->ManualSkill, button);
    EXPECT_TRUE(r->IsTransform);
    EXPECT_EQ(r->HeroInfo.heroTid, 1005);
    // The new body shows itself before it acts, drawn or not.
    EXPECT_EQ(r->CurrState, RoleState::TransforEnter);
    EXPECT_EQ(Count(r->ActiveSkills, 101), 1);
    EXPECT_EQ(Count(r->ActiveSkills, 102), 0);
    EXPECT_EQ(Count(r->ActiveSkills, 11), 0);
    ASSERT_NE(r->BasicSkill, nullptr);
    EXPECT_EQ(r->BasicSkill->ID, 51);

    r->TransfromLeaveSkill = 103;
    // The argument is the form being left, not the one to return to; the role finds its way back
    // to 1001 itself.
    r->ReturnBaceHore(1005);
    EXPECT_FALSE(r->IsTransform);
    EXPECT_EQ(r->HeroInfo.heroTid, 1001);
    EXPECT_EQ(Count(r->ActiveSkills, 51), 0);
    EXPECT_EQ(Count(r->ActiveSkills, 101), 1);
    EXPECT_EQ(Count(r->ActiveSkills, 11), 1);
    EXPECT_EQ(Count(r->ActiveSkills, 103), 1);  // added and cast once
    // The leave skill is used up by the return and its id cleared, so a later return does not cast
    // it again.
    EXPECT_EQ(r->TransfromLeaveSkill, 0);
    // Returning pushes the old name once more instead of popping the dragon, so the stack has
    // three entries.
    EXPECT_EQ(r->ModelNameStack, (std::vector<std::string>{"knight", "dragon", "knight"}));

    // Popping a name that is not on top changes nothing.
    r->TransformModel("dragon", false);
    EXPECT_EQ(r->ModelNameStack.size(), 3u);
    r->TransformModel("knight", false);
    // Taking the top "knight" off uncovers the entry below it.
    EXPECT_EQ(r->GetLastModelName(), "dragon");
}

}  // namespace
}  // namespace App::Runtime::Battle

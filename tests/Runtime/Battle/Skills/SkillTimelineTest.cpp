#include "Vell/Core/Log.h"
#include "tests/Runtime/Battle/Logic/ViewFakes.h"
#include "tests/Runtime/Battle/Skills/SkillFixture.h"

namespace App::Runtime::Battle::SkillTest {
namespace {

class SkillTimelineTest : public SkillFixture {
protected:
    // Starts the cast as the caster's current skill.
    void Start() {
        Make();
        ASSERT_FALSE(skill.IsInstant());
        skill.StartCast(0);
        caster.CurrentSkill = &skill;
    }
};

TEST_F(SkillTimelineTest, EventsFireOnceTheirTimeHasPassedAndTheActionEndsAtItsLength) {
    // At 0 the first tick fires it; exactly on the second tick's boundary it
    // waits one more; one beyond the length never fires.
    SetAction(
        Events(Event(68, cfg::attackpoint{}), Event(0, cfg::attackpoint{}), Event(400, cfg::attackpoint{})),
        300);
    data.AreaShape = cfg::EShape::Circle;
    data.AreaArg1 = 400;
    Start();
    std::vector<int> hitsAfter;
    for (int i = 0; i < 12 && skill.Casting; ++i) {
        Tick();
        hitsAfter.push_back(skill.HitTimes);
    }
    ASSERT_GE(hitsAfter.size(), 3u);
    EXPECT_EQ(hitsAfter[0], 1);
    EXPECT_EQ(hitsAfter[1], 1);
    EXPECT_EQ(hitsAfter[2], 2);
    // 300 ms end on the ninth tick (0.306 s); the event at 400 ms never fires.
    EXPECT_EQ(hitsAfter.size(), 9u);
    EXPECT_EQ(hitsAfter.back(), 2);
    EXPECT_FALSE(skill.Casting);
    EXPECT_EQ(caster.CurrentSkill, nullptr);
}

// Only a skill that names no action is instant. One whose named action has
// no record of the caster's has no timeline: each cast logs it and ends
// without a hit.
TEST_F(SkillTimelineTest, ANamedActionWithoutItsRecordEndsEveryCastWithoutAHit) {
    SetAction(Events(Event(0, cfg::attackpoint{})), 300);
    data.ActionName = "Missing";
    data.AreaShape = cfg::EShape::Circle;
    data.AreaArg1 = 400;
    for (int cast = 0; cast < 2; ++cast) {
        Vell::Log::ClearEntries();
        Start();
        Tick();
        EXPECT_FALSE(skill.Casting) << cast;
        EXPECT_EQ(skill.HitTimes, 0) << cast;
        EXPECT_TRUE(
            Vell::Log::Contains(Vell::LogLevel::Error,
                                "No Skill Action or Action Events Configured: " + std::to_string(skill.ID)))
            << cast;
    }
    data.ActionName = "";
    Make();
    EXPECT_TRUE(skill.IsInstant());
}

TEST_F(SkillTimelineTest, EveryEventKindReachesItsHandler) {
    cfg::dash dash;
    dash.Distance = 100;
    dash.MsTime = 200;
    cfg::teleport tp;
    tp.TargetType = cfg::TargetType::Self;
    tp.Distance = 50;
    cfg::jump jump;
    jump.InitSpeed = 500;
    cfg::fly fly;
    fly.ToTopTime = 100;
    fly.TopHeight = 50;
    std::vector<cfg::ActionEvent> events;
    events.push_back(Event(0, cfg::attackpoint{}));
    events.push_back(Event(0, std::move(dash)));
    events.push_back(Event(0, std::move(tp)));
    events.push_back(Event(0, cfg::skill{}));
    events.push_back(Event(0, cfg::position{}));
    events.push_back(Event(0, cfg::playvoice{}));
    events.push_back(Event(0, cfg::playsound{}));
    events.push_back(Event(0, cfg::hide{}));
    events.push_back(Event(0, cfg::shakecamera{}));
    events.push_back(Event(0, cfg::overblack{}));
    events.push_back(Event(0, cfg::rotateface{}));
    events.push_back(Event(0, cfg::standchannel{}));
    events.push_back(Event(0, cfg::allowsspell{}));
    events.push_back(Event(0, std::move(jump)));
    events.push_back(Event(0, cfg::reversejump{}));
    events.push_back(Event(0, std::move(fly)));
    events.push_back(Event(0, cfg::changeflyheight{}));
    events.push_back(Event(0, cfg::command{}));
    events.push_back(Event(0, cfg::clone{}));
    SetAction(std::move(events), 1000);
    Start();
    Tick();
    for (int kind = 0; kind < 19; ++kind) {
        EXPECT_EQ(logic.Coverage.Count(RuleKind::SkillAction, kind), 1u) << kind;
    }
    EXPECT_FALSE(caster.ForbideSkillControl);  // allowsspell
    EXPECT_TRUE(skill.HaveDashed);
}

// A shake event goes to the battle scene with the record's own numbers.
TEST_F(SkillTimelineTest, AShakeEventShakesThroughTheBattleScene) {
    struct ShakingScene : Battle::Test::QuietScene {
        std::vector<int> shake;
        void ShakeCamera(int t, int x, int y) override { shake = {t, x, y}; }
    } scene;
    cfg::shakecamera shake;
    shake.ShakeTime = 500;
    shake.ShakeRangeX = 30;
    shake.ShakeRangeY = 20;
    std::vector<cfg::ActionEvent> events;
    events.push_back(Event(0, std::move(shake)));
    SetAction(std::move(events), 1000);
    logic.BattleInstance = &scene;
    Start();
    Tick();
    logic.BattleInstance = nullptr;
    EXPECT_EQ(scene.shake, (std::vector<int>{500, 30, 20}));
}

TEST_F(SkillTimelineTest, ADashCountsWholeTicksAndTheRecordsDistanceStaysAsLoaded) {
    cfg::dash dash;
    dash.MsTime = 200;
    dash.Speed = 500;
    dash.Distance = 1000;
    dash.DashMode = 3;
    SetAction(Events(Event(0, std::move(dash))), 1000);
    Start();
    skill.DoDash(static_cast<const cfg::dash&>(*actions->DataList()[0]->Events[0].ActionType));
    EXPECT_EQ(caster.DashTime, kTick * FP(5));
    const TSVector first = caster.MoveVelocity;
    EXPECT_EQ(static_cast<const cfg::dash&>(*actions->DataList()[0]->Events[0].ActionType).Distance, 1000);
    caster.CurrPosition = caster.NextPosition = TSVector::zero;
    skill.DoDash(static_cast<const cfg::dash&>(*actions->DataList()[0]->Events[0].ActionType));
    EXPECT_EQ(caster.MoveVelocity, first);

    // Mode 2 dashes along y: up facing right, down facing left.
    dash.DashMode = 2;
    caster.FaceDirection({1, 0, 0});
    dash.KeepFace = true;
    skill.DoDash(dash);
    EXPECT_EQ(caster.MoveVelocity, (TSVector{0, 500, 0}));
    caster.FaceDirection({-1, 0, 0});
    caster.DashOutInCounter = 3;
    skill.DoDash(dash);
    EXPECT_EQ(caster.MoveVelocity, (TSVector{0, -500, 0}));
    EXPECT_TRUE(caster.DashOutIn);
    EXPECT_EQ(caster.DashOutInCounter, 0);
    // Any dash along the facing ends the side-step.
    dash.DashMode = 0;
    skill.DoDash(dash);
    EXPECT_FALSE(caster.DashOutIn);
}

TEST_F(SkillTimelineTest, ATeleportReturnsToWhereThePreviousOneLeftAndOnlyThen) {
    Make();
    cfg::teleport back;
    back.TargetType = cfg::TargetType::None;
    caster.NextPosition = caster.CurrPosition = {10, 20, 0};
    skill.DoTeleport(back);
    EXPECT_EQ(caster.NextPosition, (TSVector{10, 20, 0}));
    cfg::teleport ahead;
    ahead.TargetType = cfg::TargetType::Self;
    ahead.Distance = 100;
    skill.DoTeleport(ahead);
    EXPECT_EQ(caster.NextPosition, (TSVector{110, 20, 0}));
    caster.CurrPosition = caster.NextPosition;
    skill.DoTeleport(back);
    EXPECT_EQ(caster.NextPosition, (TSVector{10, 20, 0}));
    EXPECT_TRUE(skill._lastTeleportPos.empty());
    // Many teleports out keep only the latest start, the one a return uses.
    for (int i = 0; i < 50; ++i) {
        caster.CurrPosition = {FP(i), 20, 0};
        skill.DoTeleport(ahead);
    }
    EXPECT_EQ(skill._lastTeleportPos.size(), 1u);
    skill.DoTeleport(back);
    EXPECT_EQ(caster.NextPosition, (TSVector{49, 20, 0}));
    // Next to a target: behind it by at least both bodies.
    cfg::teleport onto;
    onto.TargetType = cfg::TargetType::Target;
    onto.Distance = 10;
    skill.TargetElem = &foe;
    skill.DoTeleport(onto);
    EXPECT_EQ(caster.NextPosition, (TSVector{240, 0, 0}));
}

TEST_F(SkillTimelineTest, DelayedMissilesAreCastOnTheirTickAndTheCooldownRunsInTheSkillsTick) {
    SetMissile();
    data.CastType = {cfg::CastType::Shoot};
    data.MultiNum = 3;
    data.CD = 1000;
    Make();
    skill.OnAttackPoint(nullptr);
    EXPECT_EQ(logic.CastEffects.size(), 1u);
    std::vector<std::size_t> counts;
    for (int i = 0; i < 7; ++i) {
        Tick();
        counts.push_back(logic.CastEffects.size());
    }
    // Delays of 3 and 6 ticks are cast on the 4th and 7th tick after the attack point.
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 1, 1, 2, 2, 2, 3}));
    for (const Missile* m : logic.CastEffects) {
        EXPECT_EQ(m->startCenterPos, logic.CastEffects[0]->startCenterPos);
        EXPECT_EQ(m->FaceDirection(), logic.CastEffects[0]->FaceDirection());
    }
    // A second update in the same logic frame is refused.
    skill.cooldown.CDTime = FP(1);
    skill.OnLogicUpdate(kTick, kTick, kTick);
    EXPECT_EQ(skill.cooldown.CDTime, FP(1));
    Tick();
    EXPECT_EQ(skill.cooldown.CDTime, FP(1) - kTick);
}

TEST_F(SkillTimelineTest, ACasterWithSkillUpdateOffKeepsItsCooldown) {
    data.CD = 1000;
    Make();
    int shown = 0;
    skill.cooldown.RegCDTimeChangeTrigger([&](float, float) { ++shown; });
    skill.cooldown.CDTime = FP(1);
    caster.EnableSkillUpdate = false;
    Tick();
    // The role's own cooldown step holds still too.
    skill.cooldown.UpdateCDTime(kTick);
    EXPECT_EQ(skill.cooldown.CDTime, FP(1));
    EXPECT_EQ(skill.cooldown.deltaCdTime, kTick);
    EXPECT_EQ(shown, 0);
    // A reduction is not an update and still applies.
    skill.cooldown.ReduceCDTime(kTick);
    EXPECT_EQ(skill.cooldown.CDTime, FP(1) - kTick);
    caster.EnableSkillUpdate = true;
    Tick();
    EXPECT_EQ(skill.cooldown.CDTime, FP(1) - kTick * FP(2));
}

}  // namespace
}  // namespace App::Runtime::Battle::SkillTest

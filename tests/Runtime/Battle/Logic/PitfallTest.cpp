/*
 * Checks the life of a trap from its configuration record to its return to the pool: placement,
 * facing, start delay, range scan, actions, children and the ways it can end. Each test writes
 * trap records into a table, creates a trap for a skill and either adds it to the battle and
 * ticks, or calls its methods directly. The skill side is replaced by a recorder, so hits, buff
 * removals and target searches can be compared as lists, and a fake factory stands in for effect
 * objects. In a ticked trap the first update past the delay only starts it; detection, triggers
 * and children begin one update later, which is why most expected ticks are one higher than the
 * plain time division gives. Traps that were never added have to be recycled by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "Vell/Core/Log.h"
#include "Vell/Math/Mathf.h"
#include "tests/Runtime/Battle/Logic/BattleFixture.h"
#include "tests/Runtime/Battle/Logic/ViewFakes.h"

namespace App::Runtime::Battle {
namespace {

using Test::BattleTest;
using Test::FakeAgent;
using Test::FakeEffectView;
using Test::FakeFactory;

// The skill side of trap actions, recorded.
struct RecordingOps : ITrapSkillOps {
    // One recorded action. The defaulted comparison lets whole hit lists be checked with a single
    // EXPECT_EQ, order included.
    struct Hit {
        int skill;
        const Role* target;  // none for an area action
        bool area;
        bool operator==(const Hit&) const = default;
    };
    std::vector<Hit> hits;
    std::vector<std::pair<int, const Role*>> removed;
    int casting = 0, finds = 0;
    // Not owned here: a test points it at a local Skill that has to outlive the trap using it.
    Skill* owned = nullptr;  // the caster's own skill, when set

    // Hands out the prepared skill only when its id matches. Any other id takes the default path,
    // which gives the caster a skill of its own, so a test can mix a prepared start skill with
    // ordinary ones.
    Skill* GetCasterSkill(Role* caster, int id) override {
        return owned != nullptr && owned->ID == id ? owned : ITrapSkillOps::GetCasterSkill(caster, id);
    }

    // An action skill can belong to the caster rather than to the trap, so each action has to find
    // the acting trap set as the skill's parent. The check runs at the moment of the call, not
    // afterwards.
    void HitTarget(Skill* s, Role* t, Pitfall* trap) override {
        EXPECT_EQ(s->ParentCaster, trap);
        hits.push_back({s->ID, t, false});
    }
    // A source point means an area action, which has to start from the trap's own position and is
    // recorded without a target. A null source means the action is aimed at the skill's
    // TargetElem. The cast gives null if that element is not a role.
    void AttackPoint(Skill* s, const TSVector* source, Pitfall* trap) override {
        EXPECT_EQ(s->ParentCaster, trap);
        if (source != nullptr) {
            EXPECT_EQ(*source, trap->CurrPosition);
        }
        hits.push_back(
            {s->ID, source != nullptr ? nullptr : dynamic_cast<Role*>(s->TargetElem), source != nullptr});
    }
    void RemoveSkillBuff(Role* r, Skill* s) override { removed.emplace_back(s->ID, r); }
    void ClearCastingTrap(Skill*, Pitfall*) override { ++casting; }
    // Reports no target every time, so a trap that needs one keeps asking and the counter shows
    // how many updates did so.
    bool FindTarget(Skill*) override {
        ++finds;
        return false;
    }
};

class PitfallTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Start();
        hero = logic->MainGamePlayer();
        // This skill is a plain member and not taken from the pool, so it does not appear in the
        // pool counts that tests compare at the end. Its configuration is a member too and stays
        // valid as long as the skill.
        skill.Cfg = &skillCfg;
        skill.Caster = hero;
        skill.AntiSide = -1;
        skillCfg.AffectedSide = -1;
        // Action skills 11 to 14, aimed at the opponents.
        std::vector<cfg::Combat::FFSkillCfg> skills(4);
        // The ids 11 to 14 are the only action skills in the table. A record naming another one,
        // such as 99, runs into the failed lookup.
        for (int i = 0; i < 4; ++i) {
            skills[i].ID = 11 + i;
            skills[i].AffectedSide = -1;
            skills[i].ScatterType = std::make_unique<cfg::ScatterTypeNone>();
        }
        const cfg::Bytes bytes = cfg::WriteTable(skills);
        cfg::TableBuffer b(bytes);
        skillTable = std::make_unique<cfg::Combat::FFSkill>(b);
        logic->skillTable = skillTable.get();
        // The hook is static and therefore shared by all traps, while ops lives only as long as
        // this fixture. Tests that want the default skill side clear it again themselves.
        Pitfall::SetSkillOps(&ops);
        logic->Views().createManager = &factory;
    }
    // The static hook and the view manager point at members of this fixture, so both are released
    // before the fixture goes away. Clearing the hook twice does no harm, as some tests have
    // already set it to null.
    void TearDown() override {
        Pitfall::SetSkillOps(nullptr);
        logic->Views().Reset();
        BattleTest::TearDown();
    }
    // Numbers the records by position, so the first row is trap 1 and the second trap 2, whatever
    // ID the caller left in them. A second call frees the previous table, so the battle has to be
    // pointed at the new one straight away. Tests that call it in a loop first get rid of the
    // round's traps.
    void Records(std::vector<cfg::Combat::FFPitfallCfg> rows) {
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i].ID = static_cast<int>(i) + 1;
        const cfg::Bytes bytes = cfg::WriteTable(rows);
        cfg::TableBuffer b(bytes);
        table = std::make_unique<cfg::Combat::FFPitfall>(b);
        logic->pitfallTable = table.get();
    }
    // The plain base record: a circle of radius 50 with no actions, delay or duration. Without a
    // duration the trap does not run out by itself, so tests built on it have to stop it.
    static cfg::Combat::FFPitfallCfg Row(std::unique_ptr<cfg::followType> follow) {
        cfg::Combat::FFPitfallCfg r;
        r.FollowType = std::move(follow);
        r.ShapeType = cfg::EShape::Circle;
        r.WithinAreaParam = {50, 0, 0};
        return r;
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) logic->OnLogicUpdate(Const::FixedDeltaTime);
    }

    // Ticks until the trap list is empty (at most `limit`).
    int RunOut(int limit = 200) {
        // The limit keeps a trap that does not end from hanging the run. The returned count equals
        // the limit in that case.
        int n = 0;
        while (!logic->CastTraps.empty() && n < limit) {
            Tick();
            ++n;
        }
        return n;
    }

    Role* hero = nullptr;
    RecordingOps ops;
    FakeFactory factory;
    std::unique_ptr<cfg::Combat::FFSkill> skillTable;
    std::unique_ptr<cfg::Combat::FFPitfall> table;
    cfg::Combat::FFSkillCfg skillCfg;
    Skill skill;
};

TEST_F(PitfallTest, RandomPlacementBesideTheCaster) {
    auto r = Row(std::make_unique<cfg::followType0>());
    r.PosType = 3;
    // The three numbers act as reach to the right, reach to the left and a gap around the caster,
    // not as a point.
    r.PosOffset = {300, 200, 50};
    std::vector<cfg::Combat::FFPitfallCfg> rows;
    rows.push_back(std::move(r));
    Records(std::move(rows));
    Role* target = Spawn();
    bool left = false, right = false;
    for (int i = 0; i < 300; ++i) {
        const TSVector p = Pitfall::CalculatePitfallPos(logic, 1, hero, target);
        const int x = p.x.AsInt();
        // The left side accepts both ends of its range, -200 and -50. The right side accepts
        // neither, so 50 and 300 would fail.
        ASSERT_TRUE((x >= -200 && x <= -50) || (x >= 51 && x <= 299)) << x;
        left |= x < 0;
        right |= x > 0;
    }
    EXPECT_TRUE(left && right);
    // Without a target the offset itself, brought to the ground.
    EXPECT_EQ(Pitfall::CalculatePitfallPos(logic, 1, hero, nullptr), (TSVector{300, 200, 0}));
    // An unknown trap id gives the zero position and an error in the log rather than a failure.
    EXPECT_EQ(Pitfall::CalculatePitfallPos(logic, 9, hero, nullptr), TSVector::zero);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "No Pitfall Data Found by PitfallID: 9"));
}

TEST_F(PitfallTest, FacingModesAndMirroring) {
    // Record 1 has a face mode that is not known, record 2 wants to face a target that the test
    // does not supply, and record 3 turns by a yaw of 90 degrees.
    auto unknown = Row(std::make_unique<cfg::followType0>());
    unknown.FaceMode = 2;
    auto target = Row(std::make_unique<cfg::followType0>());
    target.FaceMode = 1;
    auto turned = Row(std::make_unique<cfg::followType0>());
    turned.FaceMode = 0;
    turned.FaceAngle = {0, 90, 0};
    std::vector<cfg::Combat::FFPitfallCfg> rows;
    rows.push_back(std::move(unknown));
    rows.push_back(std::move(target));
    rows.push_back(std::move(turned));
    Records(std::move(rows));
    Pitfall* a = Pitfall::Create(logic, 1, &skill, {}, nullptr, nullptr);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "Unknown Pitfall Face Mode: 2"));
    // After the error the trap still has a usable facing, along +x.
    EXPECT_EQ(a->FaceDirection(), (TSVector{1, 0, 0}));
    Pitfall* b = Pitfall::Create(logic, 2, &skill, {}, nullptr, nullptr);
    EXPECT_TRUE(
        Vell::Log::Contains(Vell::LogLevel::Error, "Pitfall Face Mode is Target Face, but have no target"));
    // Yaw 90 about y turns +x to -z; a left-facing caster mirrors it to -z too.
    hero->FaceDirection({1, 0, 0});
    Pitfall* c = Pitfall::Create(logic, 3, &skill, {}, nullptr, nullptr);
    hero->FaceDirection({-1, 0, 0});
    Pitfall* d = Pitfall::Create(logic, 3, &skill, {}, nullptr, nullptr);
    EXPECT_NEAR(c->FaceDirection().z.AsDouble(), -1, 1e-4);
    EXPECT_NEAR(d->FaceDirection().z.AsDouble(), -1, 1e-4);
    EXPECT_NEAR(d->FaceDirection().x.AsDouble(), 0, 1e-4);
    // None of these traps was added to the battle, so no tick would collect them. Recycling also
    // gives back the count each one took on the caster, which the last check needs to be zero.
    for (Pitfall* p : {a, b, c, d}) RecycleToPool(p);
    EXPECT_EQ(logic->Pools().TestPool<Pitfall>()->GetNoRecycleCount(), 0);
    EXPECT_EQ(hero->childNum, 0);
}

// A random angle of 30 + 90 degrees, in single precision: the base tilts up
// from the x axis by 120 degrees and, with RandomRotate set, is the facing.
TEST_F(PitfallTest, ARandomAngleFacingTiltsUpByTheAngleInSinglePrecision) {
    auto r = Row(std::make_unique<cfg::followType0>());
    r.FaceMode = 4;
    r.FaceAngle = {0, 30, 0};
    // With both ends of the draw at 90 the random part is fixed, so the result can be compared
    // exactly.
    r.RandomRotate = 90;  // the draw's range is [90, 90]
    std::vector<cfg::Combat::FFPitfallCfg> rows;
    rows.push_back(std::move(r));
    Records(std::move(rows));
    Pitfall* p = Pitfall::Create(logic, 1, &skill, {}, nullptr, nullptr);
    using Vell::FP;
    // The expected value goes through the same float roundings as the trap's. The comparison is
    // exact, so working in double throughout could differ in the last bits of the fixed-point
    // numbers.
    const float rad = 120.0f * Vell::Mathf::Deg2Rad;
    // 120 degrees gives about (-0.5, 0, 0.866): the angle opens in the x-z plane and leaves y at
    // zero.
    const TSVector base{FP::FromFloat(static_cast<float>(std::cos(static_cast<double>(rad)))), FP::Zero,
                        FP::FromFloat(static_cast<float>(std::sin(static_cast<double>(rad))))};
    EXPECT_EQ(p->FaceDirection(), MathUtil::TSNormalized(base));
    RecycleToPool(p);
}

TEST_F(PitfallTest, HuntsTheNearestInRangeAndEndsWithItsLife) {
    auto r = Row(std::make_unique<cfg::followType5>());
    // The range of 500 takes in the role at 300 and leaves out the one at 900.
    static_cast<cfg::followType5*>(r.FollowType.get())->FollowRange = 500;
    r.Speed = 100;
    r.DuringTime = 1000;
    r.StartDelay = 100;
    std::vector<cfg::Combat::FFPitfallCfg> rows;
    rows.push_back(std::move(r));
    Records(std::move(rows));
    Role* far = Spawn(2001, {900, 0, 0});
    Role* near = Spawn(2002, {300, 0, 0});
    (void)far;
    Pitfall* p = Pitfall::Create(logic, 1, &skill, {0, 0, 0}, nullptr, nullptr);
    logic->AddTrap(p);
    EXPECT_EQ(p->GetDebugInfo(), "This is Pitfall:  Pitfall1");
    // A delay of 100 ms takes three ticks of 0.034 s, 0.102 s in all. The trap starts on the
    // fourth.
    Tick(3);  // the start delay
    EXPECT_FALSE(p->started);
    Tick();
    EXPECT_TRUE(p->started);
    EXPECT_EQ(p->CurrPosition.x, FP::Zero);  // the start update does not act yet
    Tick();
    EXPECT_EQ(p->followTargetRole, near);
    // One update at speed 100 covers 100 x 0.034 = 3.4.
    EXPECT_NEAR(p->CurrPosition.x.AsDouble(), 3.4, 1e-3);
    // The area moves with the trap. From x = 3.4 the point at 40 is 36.6 away and the one at 60 is
    // 56.6 away, against a radius of 50.
    EXPECT_TRUE(p->WithinArea({40, 0, 0}));
    EXPECT_FALSE(p->WithinArea({60, 0, 0}));
    int ticks = 5;
    while (!logic->CastTraps.empty() && ticks < 100) {
        Tick();
        ++ticks;
    }
    // The delay and the start take four ticks and use up no life. After that 1 / 0.034 = 29.4, so
    // the 30th update ends the trap.
    EXPECT_EQ(ticks, 4 + 30);  // 1 s of life in the updates after the start
    // The follow rule counts once per update after the start, and the update that ends the trap is
    // included.
    EXPECT_EQ(logic->Coverage.Count(RuleKind::TrapFollowType, 5), 30u);
}

TEST_F(PitfallTest, EffectSpeedsUpInItsLastMomentsAndLifeEndsTheTrap) {
    auto r = Row(std::make_unique<cfg::followType0>());
    r.DuringTime = 1000;
    // In thousandths: 2000 plays the effect at double speed, the 2.0 expected below.
    r.EffectSpeedUp = 2000;
    r.EffectName = "fx";
    r.EffectOffset = {1, 2, 3};
    r.EndAction = 14;
    r.EndActionRange = 2;
    std::vector<cfg::Combat::FFPitfallCfg> rows;
    rows.push_back(std::move(r));
    Records(std::move(rows));
    Pitfall* p = Pitfall::Create(logic, 1, &skill, {0, 0, 0}, nullptr, nullptr);
    logic->AddTrap(p);
    std::vector<int> speedUpAt;
    int tick = 0;
    while (!logic->CastTraps.empty() && tick < 100) {
        ++tick;
        Tick();
        // Notes only the first tick at which a second speed has arrived. The agent list has to be
        // tested first, because the effect object does not exist before the trap starts.
        if (!factory.agents.empty() && factory.agents[0]->speeds.size() == 2 && speedUpAt.empty())
            speedUpAt.push_back(tick);
    }
    ASSERT_EQ(factory.agents.size(), 1u);
    FakeAgent& fx = *factory.agents[0];
    EXPECT_EQ(fx.name, "fx");
    EXPECT_EQ(fx.view.offset, (Vell::Vector3{1, 2, 3}));
    // Life after n updates past the start is 1 - 0.034 n: the first update
    // resets the speed, at or under 0.8 s from the 6th, at or under 0 on the 30th.
    EXPECT_EQ(fx.speeds, (std::vector<float>{1.0f, 2.0f}));
    // The start takes tick 1, and six updates later the remaining life is 1 - 0.204 = 0.796 s,
    // which makes it tick 7.
    EXPECT_EQ(speedUpAt, (std::vector<int>{7}));
    EXPECT_EQ(tick, 31);
    EXPECT_EQ(ops.hits, (std::vector<RecordingOps::Hit>{{14, nullptr, true}}));  // one end action
    // The effect object goes back to the factory exactly once when the trap ends.
    EXPECT_EQ(factory.unspawned, (std::vector<ObjectAgent*>{&fx}));

    // An effect object without an effect view is reported.
    factory.withView = false;
    Pitfall* q = Pitfall::Create(logic, 1, &skill, {0, 0, 0}, nullptr, nullptr);
    // Called directly because this trap is never added to the battle, so no tick starts it.
    q->OnStart();
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "pitfaldataID:1  EffectName:fx"));
    RecycleToPool(q);

    // A trap stopped through its view: the view hands its holder back itself, the recycle does not again.
    factory.withView = true;
    factory.unspawned.clear();
    Pitfall* s = Pitfall::Create(logic, 1, &skill, {0, 0, 0}, nullptr, nullptr);
    s->OnStart();
    FakeAgent& shown = *factory.agents.back();
    s->SetController(&shown.view);
    s->Stop();
    EXPECT_EQ(shown.view.stops, 1);
    RecycleToPool(s);
    EXPECT_TRUE(factory.unspawned.empty());
}

TEST_F(PitfallTest, InterruptionCasterDeathAndBattleEnd) {
    struct Case {
        bool interruptEnd, casterDeadEnd;
        bool interruptStops, casterDeathStops;
    };
    // The first case ends on neither event, the other two on one each, so a flag that reacts to
    // the wrong event shows up.
    for (const Case c :
         {Case{false, false, false, false}, Case{true, false, true, false}, Case{false, true, false, true}}) {
        SCOPED_TRACE(c.interruptEnd * 2 + c.casterDeadEnd);
        auto r = Row(std::make_unique<cfg::followType0>());
        r.InterruptEnd = c.interruptEnd;
        r.CasterDeadEnd = c.casterDeadEnd;
        std::vector<cfg::Combat::FFPitfallCfg> rows;
        rows.push_back(std::move(r));
        Records(std::move(rows));
        Pitfall* p = Pitfall::Create(logic, 1, &skill, {0, 0, 0}, nullptr, nullptr);
        // The argument tells a caster's death (true) from an ordinary interruption (false). The
        // second call follows on the same trap, so it also returns true if the first one has
        // already stopped it.
        EXPECT_EQ(p->Interrupt(false), c.interruptStops);
        EXPECT_EQ(p->Interrupt(true), c.interruptStops || c.casterDeathStops);
        EXPECT_EQ(p->Running, !(c.interruptStops || c.casterDeathStops));
        EXPECT_TRUE(p->Interrupt(false) || p->Running);  // a stopped trap reports stopped
        RecycleToPool(p);

        Pitfall* q = Pitfall::Create(logic, 1, &skill, {0, 0, 0}, nullptr, nullptr);
        // Here nobody calls Interrupt: the trap has to notice the dead caster in its own update.
        // The flag is put back at once because the next round uses the same hero.
        hero->dead = true;
        q->OnLogicUpdate(Const::FixedDeltaTime);
        hero->dead = false;
        EXPECT_EQ(q->Running, !c.casterDeathStops);
        RecycleToPool(q);
    }

    auto r = Row(std::make_unique<cfg::followType0>());
    // The end action is configured on purpose, so an empty hit list proves that the end of the
    // battle suppresses it.
    r.EndAction = 14;
    r.EndActionRange = 2;
    std::vector<cfg::Combat::FFPitfallCfg> rows;
    rows.push_back(std::move(r));
    Records(std::move(rows));
    Pitfall* p = Pitfall::Create(logic, 1, &skill, {0, 0, 0}, nullptr, nullptr);
    logic->BattleEnd = true;
    p->OnLogicUpdate(Const::FixedDeltaTime);
    logic->BattleEnd = false;
    EXPECT_FALSE(p->Running);
    EXPECT_TRUE(ops.hits.empty());  // no end action when the battle is over
    RecycleToPool(p);
}

TEST_F(PitfallTest, ChildrenFollowTheirTimetableOrAreAllDropped) {
    // The count is compared with the three configured children: 0 keeps them all, 3 drops them
    // all.
    for (const int removeNum : {0, 3}) {
        SCOPED_TRACE(removeNum);
        auto parent = Row(std::make_unique<cfg::followType0>());
        parent.APitfal = {2, 2, 2};
        // Start times in milliseconds, one for each entry of the child list above.
        parent.APitfalTime = {0, 500, 1000};
        parent.RemoveAPitfalNum = removeNum;
        std::vector<cfg::Combat::FFPitfallCfg> rows;
        rows.push_back(std::move(parent));
        rows.push_back(Row(std::make_unique<cfg::followType0>()));
        Records(std::move(rows));
        Pitfall* p = Pitfall::Create(logic, 1, &skill, {0, 0, 0}, nullptr, nullptr);
        logic->AddTrap(p);
        std::vector<int> createdAt;
        // The parent is already in the list, so only traps after the first count as children.
        std::size_t seen = 1;
        for (int tick = 1; tick <= 40; ++tick) {
            Tick();
            // Writes one entry per new trap, so two children made in the same tick would show up
            // as a repeated number.
            for (; seen < logic->CastTraps.size(); ++seen) createdAt.push_back(tick);
        }
        if (removeNum == 0) {
            // Time runs from the start in tick 1. The child at 0 ms comes with the next update,
            // the one at 500 ms after 15 updates (0.51 s) and the one at 1000 ms after 30 (1.02
            // s).
            EXPECT_EQ(createdAt, (std::vector<int>{2, 16, 31}));
            EXPECT_EQ(logic->CastTraps.back()->trapId, 2);
        } else {
            EXPECT_TRUE(createdAt.empty());
        }
        // No duration is set, so parent and children have to be stopped. The tick that follows
        // takes them out of the list.
        for (Pitfall* t : logic->CastTraps) t->Stop(true);
        Tick();
        EXPECT_TRUE(logic->CastTraps.empty());
    }
}

TEST_F(PitfallTest, TriggersEveryIntervalAfterTheStart) {
    // The second interval is the edge case: zero triggers on each update after the start, 30 times
    // within 31 ticks.
    for (const int interval : {500, 0}) {
        SCOPED_TRACE(interval);
        auto r = Row(std::make_unique<cfg::followType0>());
        r.TriggerAction = 13;
        r.TriggerActionRange = 2;
        r.TriggerInterval = interval;
        std::vector<cfg::Combat::FFPitfallCfg> rows;
        rows.push_back(std::move(r));
        Records(std::move(rows));
        std::vector<int> fired;
        Pitfall* p = Pitfall::Create(logic, 1, &skill, {0, 0, 0}, nullptr, nullptr);
        logic->AddTrap(p);
        for (int tick = 1; tick <= 31; ++tick) {
            const std::size_t before = ops.hits.size();
            Tick();
            if (ops.hits.size() > before) fired.push_back(tick);
        }
        // The recorder is shared by both rounds, so it is emptied before the next one.
        ops.hits.clear();
        if (interval == 500) {
            EXPECT_EQ(fired, (std::vector<int>{16, 31}));  // 15 x 0.034 >= 0.5
        } else {
            ASSERT_EQ(fired.size(), 30u);
            EXPECT_EQ(fired.front(), 2);
        }
        p->Stop(true);
        Tick();
    }
}

TEST_F(PitfallTest, ActionsReachTheRolesInRangeAndLeavingKeepsOnlyTheNamedEffects) {
    auto r = Row(std::make_unique<cfg::followType0>());
    r.StartAction = 11;
    r.StartActionRange = 0;
    r.EnterAction = 12;
    r.TriggerAction = 13;
    r.TriggerActionRange = 0;
    r.TriggerInterval = 500;
    // Leaving names the same skill as entering. This makes the leave step spare the buffs of skill
    // 12, while those of 11 and 13 are removed.
    r.LeaveAction = 12;
    r.EndAction = 14;
    r.EndActionRange = 0;
    r.DuringTime = 1000;
    std::vector<cfg::Combat::FFPitfallCfg> rows;
    rows.push_back(std::move(r));
    Records(std::move(rows));
    // The trap stands at x = 400 with a radius of 50, so one role is inside it and the other is
    // 500 away until they swap places.
    Role* in = Spawn(2001, {400, 0, 0});
    Role* out = Spawn(2002, {900, 0, 0});
    Skill own;  // the caster's own start skill
    own.ID = 11;
    own.Caster = hero;
    // Only skill 11 comes from this local object. The ids 12 to 14 go the default way, which
    // explains the pool count of three at the end.
    ops.owned = &own;
    Pitfall* p = Pitfall::Create(logic, 1, &skill, {400, 0, 0}, nullptr, nullptr);
    logic->AddTrap(p);
    using H = RecordingOps::Hit;
    Tick();  // the start: the start action only
    EXPECT_EQ(ops.hits, (std::vector<H>{{11, in, false}}));
    EXPECT_EQ(hero->childNum, 2);  // the trap's own count and the lookup of its skill
    EXPECT_EQ(own.childNum, 1);
    EXPECT_EQ(p->startAffectRoleList, (std::vector<Role*>{in}));
    Tick();  // the first detection: the enter action at the role
    EXPECT_EQ(ops.hits.back(), (H{12, in, false}));
    EXPECT_EQ(p->inRangeRoleList, (std::vector<Role*>{in}));
    ops.hits.clear();
    Tick(14);  // the 15th started update triggers
    EXPECT_EQ(ops.hits, (std::vector<H>{{13, in, false}}));
    // Swapping the two roles makes one scan handle a leaver and a newcomer together.
    in->SetPosition({900, 0, 0}, false);
    out->SetPosition({400, 0, 0}, false);
    ops.hits.clear();
    Tick();
    // The leaver keeps the enter skill's buffs (the leave action names it).
    EXPECT_EQ(ops.removed, (std::vector<std::pair<int, const Role*>>{{11, in}, {13, in}}));
    EXPECT_EQ(ops.hits, (std::vector<H>{{12, out, false}}));
    EXPECT_EQ(p->inRangeRoleList, (std::vector<Role*>{out}));
    ops.hits.clear();
    RunOut();
    EXPECT_EQ(ops.hits.back(), (H{14, out, false}));
    // The trap lets go of its skill's casting trap both when it ends and when it is recycled, so
    // that call has to bear being repeated.
    EXPECT_EQ(ops.casting, 2);  // the end, then the recycle
    // Every count the actions took went back with the trap.
    EXPECT_EQ(hero->childNum, 0);
    EXPECT_EQ(own.childNum, 0);
    // The actions the hero lacked became its own skills, out of the pool with it.
    for (int id : {12, 13, 14}) EXPECT_NE(hero->GetSkillById(id, false), nullptr) << id;
    EXPECT_EQ(logic->Pools().TestPool<Skill>()->GetNoRecycleCount(), 3);
}

// A caster's skill found for an action counts on that skill's own caster,
// which need not be the trap's.
TEST_F(PitfallTest, AnActionSkillFoundOnTheCasterCountsOnThatSkillsCaster) {
    auto r = Row(std::make_unique<cfg::followType0>());
    r.StartAction = 11;
    r.StartActionRange = 2;
    r.DuringTime = 100;
    std::vector<cfg::Combat::FFPitfallCfg> rows;
    rows.push_back(std::move(r));
    Records(std::move(rows));
    // Stands far outside the area, so its count can only change through the skill it lends.
    Role* lender = Spawn(2001, {900, 0, 0});
    Skill lent;
    lent.ID = 11;
    lent.Caster = lender;
    ops.owned = &lent;
    // The check is relative, so counts the lender may already have do not disturb it.
    const int before = lender->childNum;
    Pitfall* p = Pitfall::Create(logic, 1, &skill, {0, 0, 0}, nullptr, nullptr);
    logic->AddTrap(p);
    Tick();
    // The lookup of skill 11 is counted on the lender, while the hero keeps just the count for the
    // trap itself.
    EXPECT_EQ(lender->childNum, before + 1);
    EXPECT_EQ(hero->childNum, 1);  // the trap's own
    RunOut();
    EXPECT_EQ(hero->childNum, 0);
}

// Without an enter action the scan may skip the roles far from the area: it
// must still find every role the area holds, in the scan's order, also at
// the rim and after moves.
TEST_F(PitfallTest, TheRangeScanFindsExactlyTheRolesTheAreaHolds) {
    // The closest value below 50 that the fixed-point type can hold. It puts a role as near to the
    // rim as possible without touching it.
    const FP justUnder = FP::FromRaw(FP(50).RawValue() - 1);
    const TSVector rim[] = {{50, 0, 0},  {justUnder, 0, 0}, {0, -justUnder, 0}, {35, 35, 0},  {36, 36, 0},
                            {-51, 0, 0}, {0, 51, 0},        {-30, -30, 0},      {400, 20, 0}, {-300, 600, 0}};
    std::vector<Role*> roles;
    // Forty roles: the first ten take the hand-picked points, the other thirty are spread over the
    // surroundings, from -150 to 149 in x and from -100 to 99 in y.
    for (int i = 0; i < 40; ++i) {
        Role* r = Spawn(2001, {400, 0, 0});
        r->IsStatic = true;
        roles.push_back(r);
    }
    for (const cfg::EShape shape : {cfg::EShape::Circle, cfg::EShape::SemiCircle, cfg::EShape::Quadrant}) {
        SCOPED_TRACE(static_cast<int>(shape));
        auto r = Row(std::make_unique<cfg::followType0>());
        r.ShapeType = shape;
        std::vector<cfg::Combat::FFPitfallCfg> rows;
        rows.push_back(std::move(r));
        Records(std::move(rows));
        Pitfall* p = Pitfall::Create(logic, 1, &skill, {0, 0, 0}, nullptr, nullptr);
        ASSERT_NE(p, nullptr);
        logic->AddTrap(p);
        // The offsets are added to the position the trap really took, so the rim points stay on
        // the rim wherever it was placed.
        const TSVector at = p->CurrPosition;
        // The second round shifts the rim points by three places, so role 0 goes from (50, 0) to
        // (35, 35). Roles change sides between the rounds, and a scan that relied on old positions
        // would give a wrong list.
        for (int round = 0; round < 2; ++round) {
            for (std::size_t i = 0; i < roles.size(); ++i) {
                const TSVector off = i < std::size(rim)
                                         ? rim[(i + static_cast<std::size_t>(round) * 3) % std::size(rim)]
                                         : TSVector{static_cast<int>(i * 37 % 300) - 150,
                                                    static_cast<int>(i * 53 % 200) - 100, 0};
                roles[i]->SetPosition(at + off, false);
            }
            // For a new trap the first of the two ticks is the start and the second the scan. In
            // the second round both ticks scan.
            Tick(2);
            std::vector<Role*> expected;
            const std::vector<Role*>& alive = logic->AliveRoles(cfg::SideType::Enemy);
            // Walks the living enemies from last to first, the order in which the trap's scan
            // lists them. A forward walk would find the same roles but fail the exact comparison.
            for (std::size_t i = alive.size(); i-- > 0;)
                if (p->WithinArea(alive[i]->CurrPosition)) expected.push_back(alive[i]);
            // Guards against an empty comparison: the shape has to hold at least three roles for
            // the round to mean anything.
            ASSERT_GE(expected.size(), 3u);
            EXPECT_EQ(p->inRangeRoleList, expected) << "round " << round;
        }
        p->Stop(true);
        Tick();
    }
}

TEST_F(PitfallTest, AnEntryLimitOfOneEndsTheTrapOnTheFirstEntry) {
    auto r = Row(std::make_unique<cfg::followType0>());
    r.EnterAction = 12;
    r.MaxEnterNum = 1;
    r.TriggerAction = 13;
    r.TriggerActionRange = 2;
    r.EndAction = 14;
    r.EndActionRange = 2;
    // A child of its own kind, due at once. Had the ended trap still made it, the battle's trap
    // list would not be empty below.
    r.APitfal = {1};
    r.APitfalTime = {0};
    std::vector<cfg::Combat::FFPitfallCfg> rows;
    rows.push_back(std::move(r));
    Records(std::move(rows));
    // Both roles are inside when the trap starts. The scan runs backwards, so b, made later,
    // enters before a.
    Role* a = Spawn(2001, {0, 0, 0});
    Role* b = Spawn(2002, {10, 0, 0});
    Pitfall* p = Pitfall::Create(logic, 1, &skill, {0, 0, 0}, nullptr, nullptr);
    logic->AddTrap(p);
    Tick(2);
    using H = RecordingOps::Hit;
    // Both entries of the scan fire; each past the limit ends the trap again.
    // The tick's trigger and children are skipped.
    EXPECT_EQ(ops.hits,
              (std::vector<H>{{12, b, false}, {14, nullptr, true}, {12, a, false}, {14, nullptr, true}}));
    EXPECT_TRUE(logic->CastTraps.empty());
}

TEST_F(PitfallTest, TriggerRangesByFacingAndByRandomDraw) {
    // Range 3 strikes roles facing against the trap, 4 strikes one role by random draw, and 1 and
    // 9 are refused with an error.
    for (const int range : {3, 4, 1, 9}) {
        SCOPED_TRACE(range);
        auto r = Row(std::make_unique<cfg::followType0>());
        r.TriggerAction = 13;
        r.TriggerActionRange = range;
        r.TriggerInterval = 0;
        std::vector<cfg::Combat::FFPitfallCfg> rows;
        rows.push_back(std::move(r));
        Records(std::move(rows));
        Role* same = Spawn(2001, {0, 0, 0});
        Role* against = Spawn(2002, {10, 0, 0});
        hero->FaceDirection({1, 0, 0});
        same->FaceDirection({1, 0, 0});
        against->FaceDirection({-1, 0, 0});
        Pitfall* p = Pitfall::Create(logic, 1, &skill, {0, 0, 0}, nullptr, nullptr);
        logic->AddTrap(p);
        // The first tick only starts the trap. Hits and draws are counted from the next one on,
        // which makes ten triggers in ten ticks.
        Tick();
        ops.hits.clear();
        const std::uint64_t draws = logic->Random().TSDrawCount();
        Tick(10);
        if (range == 3) {
            ASSERT_EQ(ops.hits.size(), 10u);
            for (const auto& h : ops.hits) EXPECT_EQ(h.target, against);
        } else if (range == 4) {
            EXPECT_EQ(ops.hits.size(), 10u);                        // one role each interval
            // Two roles in range over ten triggers make 2 x 10 = 20 draws, although only one role
            // is struck each time.
            EXPECT_EQ(logic->Random().TSDrawCount() - draws, 20u);  // a draw per role in range
            EXPECT_FALSE(p->triggerAffectRoleList.empty());
        } else {
            EXPECT_TRUE(ops.hits.empty());
            EXPECT_TRUE(Vell::Log::Contains(
                Vell::LogLevel::Error, range == 1 ? "Pitfall don't know how to handle trigger action only "
                                                    "apply one role: 1"
                                                  : "Unknown Trigger Action Range: 9 For pitfall: 1"));
        }
        p->Stop();
        Tick();
        // The roles stay in the battle after their round. Moved far away, they do not add to the
        // two that the next round counts on.
        for (Role* m : {same, against}) m->SetPosition({5000, 0, 0}, false);
        ops.hits.clear();
    }
}

TEST_F(PitfallTest, TheTriggerListsEachRoleStruckOnceInTheOrderFirstStruck) {
    auto r = Row(std::make_unique<cfg::followType0>());
    r.TriggerAction = 13;
    r.TriggerInterval = 0;
    std::vector<cfg::Combat::FFPitfallCfg> rows;
    rows.push_back(std::move(r));
    Records(std::move(rows));
    // More roles than the index's first room, coming into range in changing
    // orders and groups.
    std::vector<Role*> roles;
    for (int i = 0; i < 30; ++i) {
        Role* m = Spawn(2001, {5000, 0, 0});
        m->IsStatic = true;
        roles.push_back(m);
    }
    Pitfall* p = Pitfall::Create(logic, 1, &skill, {0, 0, 0}, nullptr, nullptr);
    ASSERT_NE(p, nullptr);
    logic->AddTrap(p);
    // Puts the roles from `from` up to `to` inside the area and all others far outside. The shift
    // changes their order along x, from -30 to 29 and so within the radius of 50. Two ticks are
    // needed because the very first one only starts the trap.
    const auto place = [&](std::size_t from, std::size_t to, int shift) {
        for (std::size_t i = 0; i < roles.size(); ++i) {
            const bool in = i >= from && i < to;
            const int x = static_cast<int>((i * 7 + static_cast<std::size_t>(shift)) % 60) - 30;
            roles[i]->SetPosition(in ? TSVector{x, 0, 0} : TSVector{5000, 0, 0}, false);
        }
        Tick(2);
    };
    // The groups overlap: some roles stay, some leave and some return. A returning role must not
    // be listed a second time, and the third group brings in the last of the thirty.
    place(0, 12, 0);
    place(6, 20, 11);
    place(0, 30, 23);
    place(3, 30, 5);
    std::vector<const Role*> firstStruck;
    for (const RecordingOps::Hit& h : ops.hits) {
        // A plain linear search builds the expected list from the recorded hits, independent of
        // the way the trap keeps track of roles already struck.
        if (std::find(firstStruck.begin(), firstStruck.end(), h.target) == firstStruck.end())
            firstStruck.push_back(h.target);
    }
    // Each role was struck at least once, so the comparison below covers the full set.
    EXPECT_EQ(firstStruck.size(), roles.size());
    const std::vector<Role*>& listed = p->triggerAffectRoleList;
    EXPECT_EQ(std::vector<const Role*>(listed.begin(), listed.end()), firstStruck);
    p->Stop(true);
    Tick();
}

TEST_F(PitfallTest, TrapsWithoutCasterMakeAndReleaseTheirOwnActionSkills) {
    auto r = Row(std::make_unique<cfg::followType0>());
    r.StartAction = 11;
    r.StartActionRange = 2;
    r.TriggerAction = 13;
    r.EndAction = 99;  // no such skill
    r.DuringTime = 100;
    std::vector<cfg::Combat::FFPitfallCfg> rows;
    rows.push_back(std::move(r));
    Records(std::move(rows));
    Pitfall::SetSkillOps(nullptr);  // the default skill side
    // Created without a caster, so the trap has nobody to borrow action skills from or to give
    // them to.
    Skill* orphan = Skill::Create(12, logic);
    ASSERT_NE(orphan, nullptr);
    orphan->AntiSide = -1;
    Pitfall* p = Pitfall::Create(logic, 1, orphan, {0, 0, 0}, nullptr, nullptr);
    logic->AddTrap(p);
    ASSERT_NE(p->triggerSkill, nullptr);
    // Marks a skill that the trap made for itself. A skill that belongs to a caster does not carry
    // the mark.
    EXPECT_TRUE(p->triggerSkill->delayCollet);
    RunOut();
    EXPECT_TRUE(
        Vell::Log::Contains(Vell::LogLevel::Error, "No Trap Skill Data Configured For 99 In Trap: 1"));
    // The trap does not own the skill it was created with, so the test hands it back. A pool count
    // of zero then shows that the trap returned the action skills it had made.
    RecycleToPool(orphan);
    EXPECT_EQ(logic->Pools().TestPool<Skill>()->GetNoRecycleCount(), 0);
}

// An action skill the trap's caster lacks becomes one of the caster's skills.
TEST_F(PitfallTest, ACastersTrapAddsTheActionSkillsItLacksToTheCaster) {
    auto r = Row(std::make_unique<cfg::followType0>());
    r.TriggerAction = 13;
    // At 100 s the trigger does not fire within this test; only the skill's creation matters.
    r.TriggerInterval = 100000;
    std::vector<cfg::Combat::FFPitfallCfg> rows;
    rows.push_back(std::move(r));
    Records(std::move(rows));
    Pitfall::SetSkillOps(nullptr);
    // Makes sure the hero really lacks skill 13, or the later match would prove nothing.
    ASSERT_EQ(hero->GetSkillById(13, false), nullptr);
    Pitfall* p = Pitfall::Create(logic, 1, &skill, {0, 0, 0}, nullptr, nullptr);
    logic->AddTrap(p);
    ASSERT_NE(p->triggerSkill, nullptr);
    // The hero and the trap share one object, not two skills with the same id.
    EXPECT_EQ(hero->GetSkillById(13, false), p->triggerSkill);
    EXPECT_EQ(p->triggerSkill->Caster, hero);
    EXPECT_FALSE(p->triggerSkill->delayCollet);
    p->Stop();
    Tick();
}

TEST_F(PitfallTest, AimingTrapsFaceTheTriggerSkillsCasterOrLookForATarget) {
    // Mode 5 turns towards the caster of the trigger skill, mode 6 towards a target that this
    // skill has to find.
    for (const int mode : {5, 6}) {
        SCOPED_TRACE(mode);
        auto r = Row(std::make_unique<cfg::followType0>());
        r.FaceMode = mode;
        r.TriggerAction = 13;
        r.TriggerActionRange = 2;
        // Long enough to keep the trigger itself quiet, so the facing and the searches come from
        // aiming alone.
        r.TriggerInterval = 100000;
        std::vector<cfg::Combat::FFPitfallCfg> rows;
        rows.push_back(std::move(r));
        Records(std::move(rows));
        hero->SetPosition({0, 0, 0}, false);
        Pitfall* p = Pitfall::Create(logic, 1, &skill, {300, 0, 0}, nullptr, nullptr);
        logic->AddTrap(p);
        // Counts searches from here on only, without those of the round before.
        ops.finds = 0;
        Tick(3);
        if (mode == 5) {
            EXPECT_EQ(p->FaceDirection(), (TSVector{-1, 0, 0}));  // towards the caster at the origin
            EXPECT_EQ(ops.finds, 0);
        } else {
            // Three ticks hold one start and two aiming updates, and each of the two searches
            // again because the recorder finds nobody.
            EXPECT_EQ(ops.finds, 2);  // no target yet: the trigger skill looks for one
        }
        p->Stop();
        Tick();
    }
}

TEST_F(PitfallTest, AnEndingTrapLetsGoOnlyOfItsOwnSkillsCastingTrap) {
    auto r = Row(std::make_unique<cfg::followType0>());
    // Makes the newer trap open to interruption, so its still running shows that the older one's
    // end did not interrupt it.
    r.InterruptEnd = true;
    std::vector<cfg::Combat::FFPitfallCfg> rows;
    rows.push_back(std::move(r));
    Records(std::move(rows));
    // The default skill side is needed here, because the recorder only counts the release and
    // leaves castingTrap as it is.
    Pitfall::SetSkillOps(nullptr);
    Pitfall* older = Pitfall::Create(logic, 1, &skill, {0, 0, 0}, nullptr, nullptr);
    Pitfall* casting = Pitfall::Create(logic, 1, &skill, {0, 0, 0}, nullptr, nullptr);
    // Both traps share one skill, but it can point to a single casting trap, here the newer one.
    skill.castingTrap = casting;
    // The older trap has to compare before it clears. If it reset the pointer regardless, the
    // skill would lose track of a trap that is still running.
    older->OnStop();
    EXPECT_TRUE(casting->Running);
    EXPECT_EQ(skill.castingTrap, casting);
    casting->OnStop();
    EXPECT_EQ(skill.castingTrap, nullptr);
    RecycleToPool(older);
    RecycleToPool(casting);
}

}  // namespace
}  // namespace App::Runtime::Battle

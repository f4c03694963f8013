#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "Vell/Core/Log.h"
#include "tests/Runtime/Battle/Logic/BattleFixture.h"

namespace App::Runtime::Battle {
namespace {

using Test::BattleTest;

class PitfallTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Start();
        hero = logic->MainGamePlayer();
        skill.Cfg = &skillCfg;
        skill.Caster = hero;
        skill.AntiSide = -1;
        skillCfg.AffectedSide = -1;
    }
    void Records(std::vector<cfg::Combat::FFPitfallCfg> rows) {
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i].ID = static_cast<int>(i) + 1;
        const cfg::Bytes bytes = cfg::WriteTable(rows);
        cfg::TableBuffer b(bytes);
        table = std::make_unique<cfg::Combat::FFPitfall>(b);
        logic->pitfallTable = table.get();
    }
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

    Role* hero = nullptr;
    std::unique_ptr<cfg::Combat::FFPitfall> table;
    cfg::Combat::FFSkillCfg skillCfg;
    Skill skill;
};

TEST_F(PitfallTest, RandomPlacementBesideTheCaster) {
    auto r = Row(std::make_unique<cfg::followType0>());
    r.PosType = 3;
    r.PosOffset = {300, 200, 50};
    std::vector<cfg::Combat::FFPitfallCfg> rows;
    rows.push_back(std::move(r));
    Records(std::move(rows));
    Role* target = Spawn();
    bool left = false, right = false;
    for (int i = 0; i < 300; ++i) {
        const TSVector p = Pitfall::CalculatePitfallPos(logic, 1, hero, target);
        const int x = p.x.AsInt();
        ASSERT_TRUE((x >= -200 && x <= -50) || (x >= 51 && x <= 299)) << x;
        left |= x < 0;
        right |= x > 0;
    }
    EXPECT_TRUE(left && right);
    // Without a target the offset itself, brought to the ground.
    EXPECT_EQ(Pitfall::CalculatePitfallPos(logic, 1, hero, nullptr), (TSVector{300, 200, 0}));
    EXPECT_EQ(Pitfall::CalculatePitfallPos(logic, 9, hero, nullptr), TSVector::zero);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "No Pitfall Data Found by PitfallID: 9"));
}

TEST_F(PitfallTest, FacingModesAndMirroring) {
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
    EXPECT_EQ(a->FaceDirection, (TSVector{1, 0, 0}));
    Pitfall* b = Pitfall::Create(logic, 2, &skill, {}, nullptr, nullptr);
    EXPECT_TRUE(
        Vell::Log::Contains(Vell::LogLevel::Error, "Pitfall Face Mode is Target Face, but have no target"));
    // Yaw 90 about y turns +x to -z; a left-facing caster mirrors it to -z too.
    hero->FaceDirection = {1, 0, 0};
    Pitfall* c = Pitfall::Create(logic, 3, &skill, {}, nullptr, nullptr);
    hero->FaceDirection = {-1, 0, 0};
    Pitfall* d = Pitfall::Create(logic, 3, &skill, {}, nullptr, nullptr);
    EXPECT_NEAR(c->FaceDirection.z.AsDouble(), -1, 1e-4);
    EXPECT_NEAR(d->FaceDirection.z.AsDouble(), -1, 1e-4);
    EXPECT_NEAR(d->FaceDirection.x.AsDouble(), 0, 1e-4);
    for (Pitfall* p : {a, b, c, d}) RecycleToPool(p);
    EXPECT_EQ(ClassObjectPoolMgr::Instance()->TestPool<Pitfall>()->GetNoRecycleCount(), 0);
    EXPECT_EQ(hero->childNum, 0);
}

TEST_F(PitfallTest, HuntsTheNearestInRangeAndEndsWithItsLife) {
    auto r = Row(std::make_unique<cfg::followType5>());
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
    Tick(3);  // the start delay
    EXPECT_FALSE(p->started);
    Tick();
    EXPECT_TRUE(p->started);
    EXPECT_EQ(p->CurrPosition.x, FP::Zero);  // the start update does not act yet
    Tick();
    EXPECT_EQ(p->followTargetRole, near);
    EXPECT_NEAR(p->CurrPosition.x.AsDouble(), 3.4, 1e-3);
    EXPECT_TRUE(p->WithinArea({40, 0, 0}));
    EXPECT_FALSE(p->WithinArea({60, 0, 0}));
    int ticks = 5;
    while (!logic->CastTraps.empty() && ticks < 100) {
        Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 4 + 30);  // 1 s of life in the updates after the start
}

TEST_F(PitfallTest, EffectSpeedsUpInItsLastMomentsAndLifeEndsTheTrap) {
    auto r = Row(std::make_unique<cfg::followType0>());
    r.DuringTime = 1000;
    r.EffectSpeedUp = 2000;
    std::vector<cfg::Combat::FFPitfallCfg> rows;
    rows.push_back(std::move(r));
    Records(std::move(rows));
    std::vector<std::pair<int, float>> speeds;
    int ends = 0;
    int tick = 0;
    Pitfall::actions.onEffectSpeed = [&](Pitfall&, float s) { speeds.emplace_back(tick, s); };
    Pitfall::actions.onEnd = [&](Pitfall&) { ++ends; };
    Pitfall* p = Pitfall::Create(logic, 1, &skill, {0, 0, 0}, nullptr, nullptr);
    logic->AddTrap(p);
    while (!logic->CastTraps.empty() && tick < 100) {
        ++tick;
        Tick();
    }
    Pitfall::actions = {};
    // Life after n updates past the start is 1 - 0.034 n: at or under 0.8 s
    // from the 6th, at or under 0 on the 30th.
    EXPECT_EQ(speeds, (std::vector<std::pair<int, float>>{{2, 1.0f}, {7, 2.0f}}));
    EXPECT_EQ(tick, 31);
    EXPECT_EQ(ends, 1);
}

TEST_F(PitfallTest, InterruptionCasterDeathAndBattleEnd) {
    struct Case {
        bool interruptEnd, casterDeadEnd;
        bool interruptStops, casterDeathStops;
    };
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
        EXPECT_EQ(p->Interrupt(false), c.interruptStops);
        EXPECT_EQ(p->Interrupt(true), c.interruptStops || c.casterDeathStops);
        EXPECT_EQ(p->Running, !(c.interruptStops || c.casterDeathStops));
        EXPECT_TRUE(p->Interrupt(false) || p->Running);  // a stopped trap reports stopped
        RecycleToPool(p);

        Pitfall* q = Pitfall::Create(logic, 1, &skill, {0, 0, 0}, nullptr, nullptr);
        hero->dead = true;
        q->OnLogicUpdate(Const::FixedDeltaTime);
        hero->dead = false;
        EXPECT_EQ(q->Running, !c.casterDeathStops);
        RecycleToPool(q);
    }

    auto r = Row(std::make_unique<cfg::followType0>());
    std::vector<cfg::Combat::FFPitfallCfg> rows;
    rows.push_back(std::move(r));
    Records(std::move(rows));
    int ends = 0;
    Pitfall::actions.onEnd = [&](Pitfall&) { ++ends; };
    Pitfall* p = Pitfall::Create(logic, 1, &skill, {0, 0, 0}, nullptr, nullptr);
    logic->BattleEnd = true;
    p->OnLogicUpdate(Const::FixedDeltaTime);
    logic->BattleEnd = false;
    Pitfall::actions = {};
    EXPECT_FALSE(p->Running);
    EXPECT_EQ(ends, 0);  // no end action when the battle is over
    RecycleToPool(p);
}

TEST_F(PitfallTest, ChildrenFollowTheirTimetableOrAreAllDropped) {
    for (const int removeNum : {0, 3}) {
        SCOPED_TRACE(removeNum);
        auto parent = Row(std::make_unique<cfg::followType0>());
        parent.APitfal = {2, 2, 2};
        parent.APitfalTime = {0, 500, 1000};
        parent.RemoveAPitfalNum = removeNum;
        std::vector<cfg::Combat::FFPitfallCfg> rows;
        rows.push_back(std::move(parent));
        rows.push_back(Row(std::make_unique<cfg::followType0>()));
        Records(std::move(rows));
        Pitfall* p = Pitfall::Create(logic, 1, &skill, {0, 0, 0}, nullptr, nullptr);
        logic->AddTrap(p);
        std::vector<int> createdAt;
        std::size_t seen = 1;
        for (int tick = 1; tick <= 40; ++tick) {
            Tick();
            for (; seen < logic->CastTraps.size(); ++seen) createdAt.push_back(tick);
        }
        if (removeNum == 0) {
            EXPECT_EQ(createdAt, (std::vector<int>{2, 16, 31}));
            EXPECT_EQ(logic->CastTraps.back()->trapId, 2);
        } else {
            EXPECT_TRUE(createdAt.empty());
        }
        for (Pitfall* t : logic->CastTraps) t->Stop(true);
        Tick();
        EXPECT_TRUE(logic->CastTraps.empty());
    }
}

TEST_F(PitfallTest, TriggersEveryIntervalAfterTheStart) {
    for (const int interval : {500, 0}) {
        SCOPED_TRACE(interval);
        auto r = Row(std::make_unique<cfg::followType0>());
        r.TriggerAction = 7;
        r.TriggerInterval = interval;
        std::vector<cfg::Combat::FFPitfallCfg> rows;
        rows.push_back(std::move(r));
        Records(std::move(rows));
        std::vector<int> fired;
        int tick = 0;
        Pitfall::actions.onTrigger = [&](Pitfall&) { fired.push_back(tick); };
        Pitfall* p = Pitfall::Create(logic, 1, &skill, {0, 0, 0}, nullptr, nullptr);
        logic->AddTrap(p);
        for (tick = 1; tick <= 31; ++tick) Tick();
        Pitfall::actions = {};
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

}  // namespace
}  // namespace App::Runtime::Battle

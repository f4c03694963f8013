#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Role/PetRole.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "Vell/Core/Log.h"
#include "tests/Runtime/Battle/Logic/BattleFixture.h"
#include "tests/Runtime/Battle/Logic/ViewFakes.h"

namespace App::Runtime::Battle {
namespace {

using Test::BattleTest;
using Test::FakeAgent;
using Test::FakeEffectView;
using Test::FakeFactory;

class MissileTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Start();
        skillCfg.AffectedSide = -1;  // opponents
    }

    // One missile record per case, keyed 1..n.
    void Records(std::vector<cfg::Combat::FFMissileCfg> rows) {
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i].Id = static_cast<int>(i) + 1;
        const cfg::Bytes bytes = cfg::WriteTable(rows);
        cfg::TableBuffer b(bytes);
        missiles = std::make_unique<cfg::Combat::FFMissile>(b);
        logic->missileTable = missiles.get();
    }
    static cfg::Combat::FFMissileCfg Row(std::unique_ptr<cfg::FlyMode> mode, int speed) {
        cfg::Combat::FFMissileCfg r;
        r.FlyMode = std::move(mode);
        r.FlySpeed = speed;
        return r;
    }
    Missile* Launch(int missileId, TSVector pos, TSVector dir, TSVector target,
                    cfg::MissileType type = cfg::MissileType::Missile) {
        skillCfg.MissileId = missileId;
        skill.Cfg = &skillCfg;
        skill.ID = 77;
        skill.Caster = logic->MainGamePlayer();
        skill.AntiSide = -1;
        skill.TargetPos = target;
        Missile* m = Missile::CreateMissile(&skill, type, pos, dir, logic);
        logic->AddMissile(m);
        return m;
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) logic->OnLogicUpdate(Const::FixedDeltaTime);
    }
    // A one-second trap of `id` that the skill lays where its missiles end.
    void EndTrap(int id) {
        std::vector<cfg::Combat::FFPitfallCfg> traps(1);
        traps[0].ID = id;
        traps[0].ShapeType = cfg::EShape::Circle;
        traps[0].WithinAreaParam = {50, 0, 0};
        traps[0].FollowType = std::make_unique<cfg::followType0>();
        traps[0].DuringTime = 1000;
        const cfg::Bytes bytes = cfg::WriteTable(traps);
        cfg::TableBuffer b(bytes);
        trapTable = std::make_unique<cfg::Combat::FFPitfall>(b);
        logic->pitfallTable = trapTable.get();
        skillCfg.TilePitfallID = id;
    }
    void RunOutTraps() {
        for (int i = 0; i < 100 && !logic->CastTraps.empty(); ++i) Tick();
        ASSERT_TRUE(logic->CastTraps.empty());
    }

    std::unique_ptr<cfg::Combat::FFMissile> missiles;
    std::unique_ptr<cfg::Combat::FFPitfall> trapTable;
    Skill trapSkill;
    cfg::Combat::FFSkillCfg skillCfg;
    Skill skill;
};

// Only a caster of kind Role goes back to the role pool with its last
// missile; a pet, AI-driven or not, is not the role pool's.
TEST_F(MissileTest, ACasterWaitingForItsLastMissileGoesBackOnlyWhenItIsARole) {
    std::vector<cfg::Combat::FFMissileCfg> rows;
    rows.push_back(Row(std::make_unique<cfg::FlyMode0>(), 100));
    Records(std::move(rows));
    RolePet* pet = SpawnFromPool<RolePet>(logic->Pools());
    pet->IsAI = true;
    skillCfg.MissileId = 1;
    skill.Cfg = &skillCfg;
    skill.Caster = pet;
    Missile* m = Missile::CreateMissile(&skill, cfg::MissileType::Missile, {}, {1, 0, 0}, logic);
    ASSERT_NE(m, nullptr);
    pet->delayCollect = true;
    Vell::Log::ClearEntries();
    RecycleToPool(m);
    EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Error, "不在不可回收"));
    EXPECT_EQ(skill.Caster, nullptr);
    pet->delayCollect = false;
    RecycleToPool(pet);
}

TEST_F(MissileTest, ArcOfFixedTimeAndHeight) {
    auto r = Row(std::make_unique<cfg::FlyMode1>(), 300);
    r.FlyTime = 1000;
    r.FlyHeight = 200;
    std::vector<cfg::Combat::FFMissileCfg> rows;
    rows.push_back(std::move(r));
    Records(std::move(rows));
    Missile* m = Launch(1, {0, 0, 0}, {1, 0, 0}, {300, 0, 0});
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR(m->SpeedXY.AsDouble(), 300, 1e-3);
    EXPECT_NEAR(m->Gravity.AsDouble(), 1600, 1e-2);
    EXPECT_NEAR(m->SpeedZ.AsDouble(), 800, 1e-2);
    EXPECT_EQ(m->Side, cfg::SideType::Friend);
    EXPECT_EQ(skill.childNum, 1);
    Tick(15);  // 0.51 s
    EXPECT_NEAR(m->CurrPosition.z.AsDouble(), 200, 1.0);
    Tick(14);  // 0.986 s
    EXPECT_GT(m->CurrPosition.z, FP::Zero);
    Tick(1);  // 1.02 s
    EXPECT_LT(m->CurrPosition.z, FP::Zero);
    EXPECT_NEAR(m->CurrPosition.x.AsDouble(), 306, 0.5);
    EXPECT_EQ(logic->Coverage.Count(RuleKind::MissileFlyMode, 1), 30u);
}

TEST_F(MissileTest, BallisticArcEndsAtTheGround) {
    auto r = Row(std::make_unique<cfg::FlyMode2>(), 500);
    r.FlyGravity = 1000;
    std::vector<cfg::Combat::FFMissileCfg> rows;
    rows.push_back(std::move(r));
    Records(std::move(rows));
    Missile* m = Launch(1, {0, 0, 50}, {1, 0, 0}, {500, 0, 50});
    EXPECT_NEAR(m->SpeedZ.AsDouble(), 450, 1e-3);
}

TEST_F(MissileTest, ZeroesFromTheTableFlyFlatOrAreLogged) {
    auto still = Row(std::make_unique<cfg::FlyMode2>(), 0);
    still.FlyGravity = 1000;
    auto weightless = Row(std::make_unique<cfg::FlyMode2>(), 500);
    auto timeless = Row(std::make_unique<cfg::FlyMode1>(), 300);
    timeless.FlyHeight = 200;
    std::vector<cfg::Combat::FFMissileCfg> rows;
    rows.push_back(std::move(still));
    rows.push_back(std::move(weightless));
    rows.push_back(std::move(timeless));
    Records(std::move(rows));
    for (int id : {1, 2}) {
        Missile* m = Launch(id, {0, 0, 50}, {1, 0, 0}, {500, 0, 50});
        ASSERT_NE(m, nullptr) << id;
        EXPECT_EQ(m->SpeedZ, FP::Zero) << id;
    }
    Vell::Log::ClearEntries();
    Missile* m = Launch(3, {0, 0, 0}, {1, 0, 0}, {300, 0, 0});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->SpeedZ, FP::Zero);
    EXPECT_TRUE(
        Vell::Log::Contains(Vell::LogLevel::Error, "FlyTime Could not be 0 when FlyMode is 1, Skill: 77"));
}

// A homing missile leaves facing its target, its x part off by the battle's
// ranged draw r between -1 and 1 (the upper bound out): (r - 1) / 10 below 0,
// else (r + 1) / 10; then it closes in.
TEST_F(MissileTest, HomingLeavesFacingAwayFromItsTargetOffAlongXByTheDrawAndTurnsRound) {
    auto homing = std::make_unique<cfg::FlyMode101>();
    homing->FlyParams0 = 45;
    std::vector<cfg::Combat::FFMissileCfg> rows;
    rows.push_back(Row(std::move(homing), 600));
    Records(std::move(rows));
    const std::map<int, double> jitter = {{-1, -0.2}, {0, 0.1}};
    std::set<int> drawn;
    for (int seed = 1; seed < 64 && drawn.size() < jitter.size(); ++seed) {
        Role* target = Spawn(2001, {0, 600, 0});
        skill.TargetElem = target;
        logic->SetRandomSeed(seed);
        const int r = logic->Random().TSRandInRange(-1, 1);
        drawn.insert(r);
        logic->SetRandomSeed(seed);
        Missile* m = Launch(1, {0, 0, 0}, {0, -1, 0}, target->CurrPosition);
        ASSERT_NE(m, nullptr);
        const double j = jitter.at(r), length = std::sqrt(j * j + 1);
        EXPECT_NEAR(m->FaceDirection().x.AsDouble(), j / length, 1e-6) << "r " << r;
        EXPECT_NEAR(m->FaceDirection().y.AsDouble(), -1 / length, 1e-6) << "r " << r;
        // Each tick turns it by the lerp factor towards the target above.
        const double before = m->FaceDirection().y.AsDouble();
        Tick();
        EXPECT_GT(m->FaceDirection().y.AsDouble(), before) << "r " << r;
        EXPECT_LT(m->FaceDirection().y.AsDouble(), 0.0) << "r " << r;  // by the factor, not at once
        m->Stop(true);
        logic->RemoveAllMissile();
        skill.TargetElem = nullptr;
    }
    EXPECT_EQ(drawn.size(), jitter.size());
}

// A row whose flight divides by zero still flies: the battle's division by
// zero is defined, so a boomerang without speed and a bobbing line without
// period keep their flight, their hits and their end trap.
TEST_F(MissileTest, RowsWhoseFlightDividesByZeroStillFly) {
    auto still = Row(std::make_unique<cfg::FlyMode0>(), 0);
    still.FlyRange = 600;
    auto timeless = std::make_unique<cfg::FlyMode100>();
    timeless->FlyParams1 = 40;
    std::vector<cfg::Combat::FFMissileCfg> rows;
    rows.push_back(std::move(still));
    rows.push_back(Row(std::move(timeless), 300));
    Records(std::move(rows));
    struct Case {
        int id;
        cfg::MissileType type;
    };
    const Case cases[] = {
        {1, cfg::MissileType::Boomerang}, {2, cfg::MissileType::Missile}, {2, cfg::MissileType::Boomerang}};
    for (const Case& c : cases) {
        Missile* m = Launch(c.id, {0, 0, 0}, {1, 0, 0}, {300, 0, 0}, c.type);
        ASSERT_NE(m, nullptr) << c.id;
        Tick(3);
        m->Stop(true);
        Tick();
    }
    EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Error, "Could not be 0"));
    EXPECT_TRUE(logic->CastEffects.empty());
}

TEST_F(MissileTest, WeaveSwingsToTheRightOfTheHeading) {
    auto r = Row(std::make_unique<cfg::FlyMode0>(), 1000);
    r.FlyWeek = 200;
    r.FlyOffSet = 30;
    std::vector<cfg::Combat::FFMissileCfg> rows;
    rows.push_back(std::move(r));
    Records(std::move(rows));
    Missile* m = Launch(1, {0, 0, 0}, {0, 1, 0}, {0, 1000, 0});
    // Heading +y: after a quarter wavelength the offset is +x (clockwise).
    m->FlyElapsedTime = FP(50) / FP(1000) - Const::FixedDeltaTime;
    Tick();
    EXPECT_NEAR(m->CurrPosition.y.AsDouble(), 50, 1e-3);
    EXPECT_NEAR(m->CurrPosition.x.AsDouble(), 30, 1e-3);
    m->FlyElapsedTime = FP(100) / FP(1000) - Const::FixedDeltaTime;
    Tick();
    EXPECT_NEAR(m->CurrPosition.x.AsDouble(), 0, 1e-3);
}

TEST_F(MissileTest, BoomerangTurnsAndEndsOnItsTicks) {
    auto r = Row(std::make_unique<cfg::FlyMode0>(), 300);
    r.FlyRange = 600;
    r.FlyResource = "boom";
    std::vector<cfg::Combat::FFMissileCfg> rows;
    rows.push_back(std::move(r));
    Records(std::move(rows));
    Missile* m = Launch(1, {0, 0, 0}, {1, 0, 0}, {600, 0, 0}, cfg::MissileType::Boomerang);
    int turnedAt = -1, endedAt = -1;
    for (int tick = 1; tick <= 130 && endedAt < 0; ++tick) {
        Tick();
        if (turnedAt < 0 && m->boomrangeReversed) turnedAt = tick;
        if (!m->Running) endedAt = tick;
    }
    EXPECT_EQ(turnedAt, 59);
    EXPECT_EQ(endedAt, 118);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Info, "Effect Stopped by BoomerangFlyTime: boom"));
}

TEST_F(MissileTest, DelayHoldsTheStartAndStopGraceTick) {
    std::vector<cfg::Combat::FFMissileCfg> rows;
    rows.push_back(Row(std::make_unique<cfg::FlyMode0>(), 100));
    Records(std::move(rows));
    Missile* m = Launch(1, {0, 0, 0}, {1, 0, 0}, {100, 0, 0});
    m->FlyDelayTime = FP::FromDouble(0.1);
    Tick(3);
    EXPECT_EQ(m->CurrPosition, TSVector::zero);
    EXPECT_EQ(m->FlyElapsedTime, FP::Zero);
    Tick();
    EXPECT_EQ(m->CurrPosition.x, FP(100) * Const::FixedDeltaTime);

    m->Stop(false);
    EXPECT_EQ(logic->CastEffects.size(), 1u);
    Tick();
    EXPECT_TRUE(logic->CastEffects.empty());
    EXPECT_EQ(skill.childNum, 0);  // the pool's reset released the counts
    EXPECT_EQ(logic->MainGamePlayer()->childNum, 0);
}

TEST_F(MissileTest, MissingRecordIsRefusedAndTheEndTrapIsLaidOnce) {
    std::vector<cfg::Combat::FFMissileCfg> rows;
    auto r = Row(std::make_unique<cfg::FlyMode0>(), 1000);
    r.FlyRange = 10;
    rows.push_back(std::move(r));
    Records(std::move(rows));
    EXPECT_EQ(Launch(42, {}, {1, 0, 0}, {}), nullptr);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "No Such Missile Data Found: 42, Skill: 77"));
    EXPECT_EQ(logic->Pools().TestPool<Missile>()->GetNoRecycleCount(), 0);

    // The end trap lies where the missile ended, for its skill, with no
    // target; reaching its range on the ground in earth mode used to lay two.
    EndTrap(5);
    skillCfg.EarthMode = true;
    Missile* m = Launch(1, {}, {1, 0, 0}, {10, 0, 0});
    ASSERT_NE(m, nullptr);
    Tick();
    ASSERT_EQ(logic->CastTraps.size(), 1u);
    const Pitfall* p = logic->CastTraps.front();
    EXPECT_EQ(p->trapId, 5);
    EXPECT_EQ(p->Skill, &skill);
    EXPECT_EQ(p->TargetElem, nullptr);
    EXPECT_EQ(p->CurrPosition, m->CurrPosition);
    RunOutTraps();
}

// A hit whose own consequences stop its missile (its skill broke off) still
// ends as any hit does: the end trap, and the stop's grace tick for the view.
TEST_F(MissileTest, AHitThatStopsItsOwnMissileStillEndsAsAnyHit) {
    std::vector<cfg::Combat::FFMissileCfg> rows;
    rows.push_back(Row(std::make_unique<cfg::FlyMode0>(), 1470));  // 50 units per tick
    Records(std::move(rows));
    EndTrap(6);
    skillCfg.MissileRadius = 10;
    Missile::skillHooks.hitTarget = [](Skill*, Element*, Missile* m) { m->Stop(true); };
    Role* target = Spawn(2001, {200, 0, 0});
    Missile* m = Launch(1, {0, 0, 0}, {1, 0, 0}, target->CurrPosition);
    ASSERT_NE(m, nullptr);
    for (int i = 0; i < 10 && m->Running; ++i) Tick();
    Missile::skillHooks = {};
    EXPECT_FALSE(m->Running);
    EXPECT_EQ(m->StopFrameCounter, 1);
    ASSERT_EQ(logic->CastTraps.size(), 1u);
    EXPECT_EQ(logic->CastTraps.front()->trapId, 6);
    RunOutTraps();
}

TEST_F(MissileTest, SweptHitBouncesAndStopsWhenCountRunsOut) {
    auto r = Row(std::make_unique<cfg::FlyMode0>(), 1470);  // 50 units per tick
    r.LeftAttackCount = 3;
    std::vector<cfg::Combat::FFMissileCfg> rows;
    rows.push_back(std::move(r));
    Records(std::move(rows));
    skillCfg.MissileRadius = 10;
    skillCfg.AffectedSide = -1;
    skillCfg.TargetSide = -1;
    skillCfg.CollideMode = static_cast<int>(cfg::CollideMode::Rebunce);
    std::vector<Element*> hits;
    Missile::skillHooks.hitTarget = [&](Skill*, Element* t, Missile*) { hits.push_back(t); };
    Role* a = Spawn(2001, {100, 25, 0});  // 25 beside the path, radius 30 + 10
    Role* b = Spawn(2002, {100, 400, 0});
    Role* c = Spawn(2001, {400, 400, 0});
    Missile* m = Launch(1, {60, 0, 0}, {1, 0, 0}, {1000, 0, 0}, cfg::MissileType::Rebunce);
    m->CurrPosition = {60, 0, 0};
    Tick();  // from 60 to 110: neither end within 40 of (100, 25)... swept
    ASSERT_EQ(hits, (std::vector<Element*>{a}));
    EXPECT_EQ(m->LeftAttackCount, 2);
    EXPECT_EQ(m->TargetElem, b);  // bounced towards the one not yet hit
    for (int i = 0; i < 40 && m->Running; ++i) Tick();
    EXPECT_EQ(hits, (std::vector<Element*>{a, b, c}));  // the third hit stops it
    EXPECT_EQ(m->LeftAttackCount, 0);
    EXPECT_FALSE(m->Running);
    Missile::skillHooks = {};
}

// A body far larger than the others reaches a step from beyond the cells
// around the step that the smaller bodies could reach: open ground is told
// by the largest reach, and the step meets the body.
TEST_F(MissileTest, StepMeetsTheLargestBodyFromBeyondTheSmallerOnesReach) {
    std::vector<cfg::Combat::FFHeroCfg> bodies(3);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        bodies[i].ID = std::vector<int>{1001, 2001, 2002}[i];
        bodies[i].CollideRadius = i == 2 ? 600 : 30;
    }
    const cfg::Bytes bytes = cfg::WriteTable(bodies);
    cfg::TableBuffer b(bytes);
    const auto table = std::make_unique<cfg::Combat::FFHero>(b);
    logic->heroTable = table.get();
    std::vector<cfg::Combat::FFMissileCfg> rows;
    rows.push_back(Row(std::make_unique<cfg::FlyMode0>(), 1470));  // 50 units per tick
    Records(std::move(rows));
    skillCfg.MissileRadius = 10;
    std::vector<Element*> hits;
    Missile::skillHooks.hitTarget = [&](Skill*, Element* t, Missile*) { hits.push_back(t); };
    Role* big = Spawn(2002, {700, 550, 0});  // within 600 + 10 of the path
    Missile* m = Launch(1, {400, 0, 0}, {1, 0, 0}, {2000, 0, 0});
    m->CurrPosition = {400, 0, 0};
    for (int i = 0; i < 20 && hits.empty(); ++i) Tick();
    EXPECT_EQ(hits, (std::vector<Element*>{big}));
    Missile::skillHooks = {};
}

TEST_F(MissileTest, LightningLinksOnItsThirdUpdateAndStopsOnItsNinth) {
    auto r = Row(std::make_unique<cfg::FlyMode0>(), 0);
    r.LeftAttackCount = 3;
    r.LightningStartTime = 100;
    r.LightningTotalTime = 300;
    std::vector<cfg::Combat::FFMissileCfg> rows;
    rows.push_back(std::move(r));
    Records(std::move(rows));
    skillCfg.TargetSide = -1;
    Role* a = Spawn(2001, {100, 0, 0});
    Spawn(2002, {300, 0, 0});
    skill.Cfg = &skillCfg;
    skill.ID = 77;
    skill.Caster = logic->MainGamePlayer();
    skill.AntiSide = -1;
    skillCfg.MissileId = 1;
    Missile* first = Missile::CreateLightning(&skill, logic->MainGamePlayer(), {}, a, a->CurrPosition, logic);
    logic->AddMissile(first);
    Tick(2);
    EXPECT_EQ(logic->CastEffects.size(), 1u);
    Tick();  // third update: 100 - 3 * 34 < 1
    ASSERT_EQ(logic->CastEffects.size(), 2u);
    Missile* second = logic->CastEffects[1];
    EXPECT_EQ(second->LeftAttackCount, 2);
    EXPECT_EQ(second->BeginElem, a);
    Tick(5);
    EXPECT_TRUE(first->Running);
    Tick();  // ninth update of the first segment
    EXPECT_FALSE(first->Running);
}

// Bullet-stopping traps of the side a missile aims at stop it; the battle
// notices such a trap laid after the list has been without one.
TEST_F(MissileTest, BulletStoppingTrapsStopMissilesAimedAtTheirSide) {
    auto r = Row(std::make_unique<cfg::FlyMode0>(), 1000);
    r.FlyRange = 3000;
    std::vector<cfg::Combat::FFMissileCfg> rows;
    rows.push_back(std::move(r));
    Records(std::move(rows));
    std::vector<cfg::Combat::FFPitfallCfg> traps(2);
    for (int i = 0; i < 2; ++i) {
        traps[i].ID = i + 1;
        traps[i].ShapeType = cfg::EShape::Circle;
        traps[i].WithinAreaParam = {50, 0, 0};
        traps[i].FollowType = std::make_unique<cfg::followType0>();
        traps[i].DuringTime = 1000;
    }
    traps[0].KillBullet = true;
    const cfg::Bytes bytes = cfg::WriteTable(traps);
    cfg::TableBuffer b(bytes);
    trapTable = std::make_unique<cfg::Combat::FFPitfall>(b);
    logic->pitfallTable = trapTable.get();
    trapSkill.Cfg = &skillCfg;
    trapSkill.Caster = Spawn(2001, {0, 600, 0});
    // A fresh lane for each case keeps earlier missiles out of the way.
    struct Case {
        int trap;
        bool stops;
    };
    int lane = 0;
    for (const Case c : {Case{1, true}, Case{2, false}, Case{1, true}}) {
        RunOutTraps();
        const TSVector at{200, lane * 200, 0};
        Pitfall* p = Pitfall::Create(logic, c.trap, &trapSkill, at, nullptr, nullptr);
        ASSERT_NE(p, nullptr);
        logic->AddTrap(p);
        Missile* m = Launch(1, {0, at.y, 0}, {1, 0, 0}, {3000, at.y, 0});
        ASSERT_NE(m, nullptr);
        Tick(10);
        const auto& flying = logic->CastEffects;
        const bool flies = std::find(flying.begin(), flying.end(), m) != flying.end() && m->Running;
        EXPECT_EQ(flies, !c.stops) << "trap " << c.trap << " lane " << lane;
        ++lane;
    }
}

TEST_F(MissileTest, SecondBattleAfterCleanupRepeatsTheFirst) {
    auto r = Row(std::make_unique<cfg::FlyMode0>(), 400);
    r.FlyRange = 300;
    r.RandomMigration = {-50, 50};
    std::vector<cfg::Combat::FFMissileCfg> rows;
    rows.push_back(std::move(r));
    Records(std::move(rows));
    const auto battle = [&] {
        scene->OnEnable();
        Start();
        logic->SetLuaBattleUpdateFunc([&](FP) { Launch(1, {0, 0, 0}, {1, 0, 0}, {300, 0, 0}); });
        std::uint64_t hash = 1469598103934665603ull;
        const auto mix = [&](std::int64_t v) {
            hash = (hash ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
        };
        for (int step = 0; step < 60; ++step) {
            scene->RunFixedStep(0.05f);
            mix(logic->LogicFrameCount);
            mix(static_cast<std::int64_t>(logic->Random().TSDrawCount()));
            for (const Missile* m : logic->CastEffects) {
                mix(m->CurrPosition.x.RawValue());
                mix(m->CurrPosition.y.RawValue());
            }
        }
        logic->OnBattleCleanUp();
        scene->CleanUpMemory();
        return hash;
    };
    const std::uint64_t first = battle();
    const std::uint64_t second = battle();
    EXPECT_EQ(first, second);
    // The hero outlived its missiles in the pool's books, not the other way.
    EXPECT_EQ(logic->Pools().TestPool<Role>()->GetNoRecycleCount(), 0);
    Start();
    EXPECT_EQ(logic->MainGamePlayer()->childNum, 0);
    EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Error, "NoRecycleCount"));
}

// A scene whose effects come back as handles.
struct HandleScene : BattleInstance {
    FakeAgent agent;
    ObjectAgent* PlayEffect(const std::string& name, Vell::Vector3, Vell::Vector3,
                            Vell::Vector3) override {
        agent.name = name;
        return &agent;
    }
};

TEST_F(MissileTest, WarningEffectHitSoundAndTheKindOfView) {
    std::vector<cfg::Combat::FFMissileCfg> rows;
    rows.push_back(Row(std::make_unique<cfg::FlyMode0>(), 300));
    Records(std::move(rows));
    HandleScene* drawn = root->AddComponent<HandleScene>().get();
    logic->BattleInstance = drawn;
    drawn->Logic = logic;
    skillCfg.BulletWarningEffect = "warn";
    skillCfg.HitSound = "clang";
    Missile* m = Launch(1, {0, 0, 0}, {1, 0, 0}, {300, 0, 0});
    ASSERT_EQ(m->warneff, &drawn->agent);
    EXPECT_EQ(drawn->agent.name, "warn");

    NullElementController plain;
    m->SetController(&plain);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "Passed In Controller is not EffectController"));
    EXPECT_TRUE(drawn->EffectControllers.empty());
    FakeEffectView view;
    m->SetController(&view);
    EXPECT_EQ(drawn->EffectControllers, (std::vector<IElementController*>{&view}));

    Role* target = Spawn();
    m->Hit(target);
    EXPECT_EQ(view.hitSounds, (std::vector<std::string>{"clang"}));
    m->Stop(false);
    EXPECT_EQ(drawn->agent.view.stops, 1);  // the warning goes with the missile
    EXPECT_EQ(m->warneff, nullptr);
    m->SetController(nullptr);
}

// A face turned along a vector reads as the face normalised at every step,
// whether it is read every step or only at the end: clear of the comparison's
// epsilon, right at it (each turn within a raw step or so of it in some
// sweep), and beyond the range of the shortcut.
TEST(MissileFaceTest, TurnedFaceReadsAsTheFaceNormalisedAtEveryStep) {
    struct Case {
        const char* name;
        TSVector from, step;
        int steps;
    };
    std::vector<Case> cases = {
        {"arc", {300, 0, 800}, {0, 0, FP(-1600) * Const::FixedDeltaTime}, 60},
        {"arc on the ground's diagonal", {-200, 150, 90}, {0, 0, FP(-40) * Const::FixedDeltaTime}, 60},
        {"beyond the normalising cap", {20000, 0, 900}, {0, 0, -30}, 60},
        {"shorter than two", {FP::Half, 0, FP::Half}, {0, 0, FP::FromRaw(-30000000)}, 40},
        {"through zero", {0, 0, 3}, {0, 0, -1}, 6},
    };
    // Along 1000 on x, a rise of 1000 epsilons turns the face by about one
    // epsilon; swept a fraction of a raw step of the face at a time.
    const std::int64_t atEpsilon = FP::Epsilon.RawValue() * 1000;
    for (std::int64_t off = -90000; off <= 90000; off += 613) {
        cases.push_back({"at the epsilon", {1000, 0, 0}, {0, 0, FP::FromRaw(atEpsilon + off)}, 12});
        cases.push_back(
            {"at the epsilon, sideways", {0, -1000, 7}, {FP::FromRaw(-atEpsilon - off), 0, 0}, 12});
    }
    for (const Case& c : cases) {
        for (const bool readEveryStep : {true, false}) {
            Missile plain, turned;
            TSVector v = c.from;
            for (int i = 0; i < c.steps; ++i, v += c.step) {
                plain.SetFaceDirection(MathUtil::TSNormalized(v), true);
                turned.TurnFaceAlong(v, true);
                if (!readEveryStep) continue;
                ASSERT_EQ(turned.FaceDirection(), plain.FaceDirection())
                    << c.name << " " << c.step.ToString() << " " << i;
            }
            EXPECT_EQ(turned.FaceDirection(), plain.FaceDirection()) << c.name << " " << c.step.ToString();
            EXPECT_EQ(turned.LerpFaceDir, plain.LerpFaceDir) << c.name;
            // A face set afterwards compares with the settled one.
            const TSVector nudge = plain.FaceDirection() + TSVector{0, 0, FP::FromRaw(4000000)};
            plain.SetFaceDirection(nudge, false);
            turned.SetFaceDirection(nudge, false);
            EXPECT_EQ(turned.FaceDirection(), plain.FaceDirection()) << c.name;
        }
    }
}

}  // namespace
}  // namespace App::Runtime::Battle

/*
 * Checks the geometry and small state that battle elements rest on: hit tests, position and facing
 * history, conversion between logic and world coordinates, the air wall and the control effect
 * counters. Each test builds its objects directly and needs no running battle; the air wall only
 * borrows a scene to report its end to.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Element/Element.h"
#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Scene/IBattleScene.h"
#include "tests/Runtime/Battle/Logic/ViewFakes.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

class ElementMapTest : public Vell::Test::EngineTest {};

struct Probe : Element {};

TEST_F(ElementMapTest, HitTestsAtTheRadiusSum) {
    Probe a, b;
    EXPECT_TRUE(a.HitTest(b));  // same place, radii 0
    a.Radius = 2;
    b.Radius = 3;
    // The distance is 5 (3-4-5 triangle), equal to the radius sum 2 + 3, and touching counts as a
    // hit. One unit of height makes the squared distance 26 against 25, a miss, so height takes
    // part in the test.
    b.CurrPosition = {3, 4, 0};
    EXPECT_TRUE(a.HitTest(b));
    b.CurrPosition = {3, 4, 1};
    EXPECT_FALSE(a.HitTest(b));
    // NextHitTest tolerates the epsilon on the length (the box stays strict).
    b.CurrPosition = TSVector::zero;
    // The length is about 5.0004 here, close enough for NextHitTest, while 4.01 below gives about
    // 5.008 and misses. HitTest refuses even the first position once it becomes the current one.
    a.NextPosition = {FP(3), FP(4) + FP::FromDouble(0.0005), 0};
    EXPECT_TRUE(a.NextHitTest(b));
    a.CurrPosition = a.NextPosition;
    EXPECT_FALSE(a.HitTest(b));
    a.NextPosition = {FP(3), FP::FromDouble(4.01), 0};
    EXPECT_FALSE(a.NextHitTest(b));
    // The box test keeps far elements from wrapping into a hit.
    b.CurrPosition = {70000, 0, 0};
    EXPECT_FALSE(a.HitTest(b));
}

TEST_F(ElementMapTest, PositionsFacingAndRecycle) {
    Probe e;
    EXPECT_EQ(e.FaceDirection(), (TSVector{0, 1, 0}));
    e.SetPosition({5, 0, 0}, false);
    EXPECT_EQ(e.LastPosition(), (TSVector{5, 0, 0}));
    // With true the last position stays at 5 while the current one moves on to 6; with false both
    // jump together.
    e.SetPosition({6, 0, 0}, true);
    EXPECT_EQ(e.LastPosition(), (TSVector{5, 0, 0}));
    e.SetHeight(FP(9), false);
    EXPECT_EQ(e.CurrPosition, (TSVector{6, 0, 9}));

    e.SetFaceDirection({FP::FromRaw(100), 1, 0}, true);
    EXPECT_FALSE(e.LerpFaceDir);  // within epsilon: nothing changes
    // Directions are normalised on the way in: the length is 50000, so x becomes 30000 / 50000 =
    // 0.6.
    e.SetFaceDirection({30000, 40000, 0}, true);
    EXPECT_TRUE(e.LerpFaceDir);
    EXPECT_NEAR(e.FaceDirection().x.AsDouble(), 0.6, 1e-4);

    e.Side = cfg::SideType::Both;
    EXPECT_EQ(e.SideSign(), "");
    e.Side = cfg::SideType::Enemy;
    EXPECT_EQ(e.SideSign(), "-");
    // A recycled element differs from a new one: its facing is zero, not the +y it was constructed
    // with, so whoever reuses it has to set a direction.
    e.Recycle();
    EXPECT_EQ(e.FaceDirection(), TSVector::zero);
    EXPECT_EQ(e.GetDebugInfo(), "ElemType:None");
}

// Counts the calls by which the wall tells the scene that it has ended.
struct WallScene : Test::QuietScene {
    int cleared = 0;
    void ClearWallEffect() override { ++cleared; }
};

// Logic units are hundredths of world units, and the last two axes swap: logic y 20 becomes world
// z 0.2. The two ways are not inverses in height: 300 becomes 4.0, and 4.0 comes back as 400.
TEST_F(ElementMapTest, CoordinatesConvertBothWays) {
    const Vell::Vector3 w = BattleMapManager::LogicToWorldPos({150, 20, 300});
    EXPECT_FLOAT_EQ(w.x, 1.5f);
    EXPECT_FLOAT_EQ(w.y, 4.0f);
    EXPECT_FLOAT_EQ(w.z, 0.2f);
    const TSVector back = BattleMapManager::WorldToLogicPos({1.5f, 4.0f, 0.2f});
    EXPECT_NEAR(back.x.AsDouble(), 150, 1e-3);
    EXPECT_NEAR(back.y.AsDouble(), 20, 1e-3);
    EXPECT_NEAR(back.z.AsDouble(), 400, 1e-3);
    const Vell::Vector3 d = BattleMapManager::LogicToWorldDir({3, 4, 0});
    EXPECT_FLOAT_EQ(d.x, 0.6f);
    EXPECT_FLOAT_EQ(d.z, 0.8f);
    EXPECT_EQ(BattleMapManager::LogicToWorldDir(TSVector::zero).x, 0.0f);
}

TEST_F(ElementMapTest, AirWallCountsDownAndStopsMovesOutward) {
    WallScene scene;
    AirWallState wall;
    wall.CreateAirWall({0, 0, 0}, {500, 0, 0}, 100);
    int ticks = 0;
    // At 34 ms a tick the wall has stood 68 ms after two ticks and 102 after three, past its limit
    // of 100. The bound of 10 makes a wall that never ends fail the test instead of hanging it.
    while (wall.haveAirWall && ticks < 10) {
        wall.UpdateAirWall(&scene, Const::FixedDeltaTime);
        ++ticks;
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(scene.cleared, 1);

    wall.CreateAirWall({0, 7, 0}, {500, 7, 0}, 0);
    for (int i = 0; i < 50; ++i) wall.UpdateAirWall(&scene, Const::FixedDeltaTime);
    EXPECT_TRUE(wall.haveAirWall);  // no limit
    // A move from inside to beyond an end stops at that end's x and takes the wall's y, 7, but
    // keeps its own height, 9. Starting outside and coming in, or moving without crossing an end,
    // leaves the target as it was.
    EXPECT_EQ(wall.CheckAirWallCollide({400, 0, 0}, {600, 0, 9}), (TSVector{500, 7, 9}));
    EXPECT_EQ(wall.CheckAirWallCollide({400, 0, 0}, {-100, 0, 9}), (TSVector{0, 7, 9}));
    EXPECT_EQ(wall.CheckAirWallCollide({600, 0, 0}, {400, 0, 0}), (TSVector{400, 0, 0}));
    EXPECT_EQ(wall.CheckAirWallCollide({400, 0, 0}, {400, 90, 0}), (TSVector{400, 90, 0}));
}

}  // namespace
}  // namespace App::Runtime::Battle

#include "App/Runtime/Battle/Logic/Buff/BuffEffectData.h"

namespace App::Runtime::Battle {
namespace {

TEST_F(ElementMapTest, BuffEffectCountersAndBounds) {
    BuffEffectData d;
    EXPECT_FALSE(d.BeSlept());
    EXPECT_FALSE(d.ForbidMove());
    // Effects are counted, not flagged: two sleeps less one leave 1, so the role still sleeps.
    d.Add(cfg::ControlEffect::Sleep, 1);
    d.Add(cfg::ControlEffect::Sleep, 1);
    d.Add(cfg::ControlEffect::Sleep, -1);
    EXPECT_TRUE(d.BeSlept());
    EXPECT_TRUE(d.ForbidMove());
    BuffEffectData only;
    only.Immobilize() = 1;
    EXPECT_TRUE(only.BeImmobilized());
    // Being immobilized is reported on its own and does not count as ForbidMove, while sleep does.
    EXPECT_FALSE(only.ForbidMove());
    EXPECT_EQ(only.Get(41), 0);
    EXPECT_EQ(only.Get(-1), 0);
    // An index out of range is refused with false on writing and reads as 0, as -1 does above.
    EXPECT_FALSE(only.Set(99, 1));
    EXPECT_TRUE(only.Set(36, 2));
    EXPECT_EQ(only.Get(cfg::ControlEffect::Poisoned), 2);
}

}  // namespace
}  // namespace App::Runtime::Battle

/*
 * Checks what a skill does when its cast reaches the attack point. A test fills the shared record,
 * calls Make and then mostly OnAttackPoint, whose result shows up in one of three places: direct
 * hits in the spy's list, missiles in logic.CastEffects, or a trap in castingTrap. Where a test
 * casts again from a new setup, it removes the missiles and recycles the skill first, so that
 * counts start from zero.
 */
#include <algorithm>

#include "App/Runtime/Battle/Logic/Missile/Pitfall.h"
#include "App/Runtime/Battle/Logic/Skill/SkillMissileCast.h"
#include "tests/Runtime/Battle/Skills/SkillFixture.h"

namespace App::Runtime::Battle::SkillTest {
namespace {

using SkillAttackPointTest = SkillFixture;

// A scatter record of a class the attack point does not know.
struct StrayScatter final : cfg::ScatterType {
    explicit StrayScatter(std::int32_t id) : id(id) {}
    // The id is whatever the case asks for, so the record can claim the id of cfg::FlyMode0, which
    // is a fly mode and no scatter, or one that has no class at all.
    std::int32_t GetTypeId() const override { return id; }
    std::int32_t id;
};

TEST_F(SkillAttackPointTest, AnUnknownScatterClassIsLoggedByItsNameAndCastsNothing) {
    const struct {
        std::int32_t id;
        const char* text;
    } cases[] = {
        {cfg::FlyMode0::kTypeId, "Unhandled Scatter Type: cfg.FlyMode0"},
        {12345, "Unhandled Scatter Type: 12345"},  // a class the schema does not name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared on each pass, so a message left by the previous case cannot satisfy the check
        // below.
        Vell::Log::ClearEntries();
        data.ScatterType = std::make_unique<StrayScatter>(c.id);
        Make();
        skill.OnAttackPoint(nullptr);
        EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, c.text));
        EXPECT_TRUE(logic.CastEffects.empty());
        EXPECT_TRUE(skill.hits.empty());  // a scatter of any class is no direct hit
        skill.Recycle();
    }
}

TEST_F(SkillAttackPointTest, AMeleeHitTakesTheNearestRoleInFrontWithinTheHitPointsReach) {
    // No cast, no scatter, no shape: the nearest role whose body is within the
    // x-reach of the hit point, in front only. Shifts are written facing +y.
    data.AreaShift = {0, 400, 0};
    Role behind;
    behind.Logic = &logic;
    behind.Side = cfg::SideType::Enemy;
    behind.BaseData = &heroRow;
    behind.Radius = 30;
    behind.CurrPosition = {-100, 0, 0};
    // The role behind is nearer to the origin than foe, 100 against 300, so distance alone would
    // pick it; the facing rules it out. The shift of 400 along +y becomes 400 along the caster's
    // +x, and foe's near edge at 300 - 30 = 270 lies within it.
    logic.AliveRoles(cfg::SideType::Enemy) = {&foe, &behind, &foe2};
    Make();
    skill.OnAttackPoint(nullptr);
    EXPECT_EQ(skill.hits, (std::vector<Element*>{&foe}));
    // Out of reach: nothing.
    skill.hits.clear();
    // The same edge at 270 is now beyond the hit point at 200. The record is changed without
    // another Make, so the skill has to read the shift at the moment of the hit.
    data.AreaShift = {0, 200, 0};
    skill.OnAttackPoint(nullptr);
    EXPECT_TRUE(skill.hits.empty());
    // MaxRange -1 takes the first living role of the side wherever it stands.
    data.MaxRange = -1;
    skill.OnAttackPoint(nullptr);
    EXPECT_EQ(skill.hits, (std::vector<Element*>{&foe}));
    // The role behind is a local and dies with this test, while the fixture's lists live on into
    // TearDown, so its pointer is taken out here.
    logic.AliveRoles(cfg::SideType::Enemy) = {&foe, &foe2};
}

TEST_F(SkillAttackPointTest, AnAreaHitsEveryRoleWhoseBodyTouchesTheShape) {
    data.AreaShape = cfg::EShape::Circle;
    data.AreaCenter = cfg::CenterType::Target;
    data.AreaArg1 = 280;
    foe2.CurrPosition = {850, 0, 0};  // 250 from the centre, its body reaches 220
    Role centre;
    centre.Logic = &logic;
    centre.Side = cfg::SideType::Enemy;
    centre.BaseData = &heroRow;
    centre.Radius = 30;
    centre.CurrPosition = {600, 0, 0};
    logic.AliveRoles(cfg::SideType::Enemy) = {&foe, &centre, &foe2};
    Make();
    // OnAttackPoint is called without a target search, so the target the circle is centred on is
    // put in by hand, along with the flag that says one was found.
    skill.TargetElem = &centre;
    skill.FoundTarget = true;
    skill.OnAttackPoint(nullptr);
    // From the last to the first; the foe at 300 is 270 away less its body: 270 < 280.
    EXPECT_EQ(skill.hits, (std::vector<Element*>{&foe2, &centre, &foe}));
    logic.AliveRoles(cfg::SideType::Enemy) = {&foe, &foe2};
}

TEST_F(SkillAttackPointTest, ADraggedTrapLiesAtThePickedPointOrElseAtTheHitCentre) {
    std::vector<cfg::Combat::FFPitfallCfg> rows(1);
    rows[0].ID = 1;
    rows[0].FollowType = std::make_unique<cfg::followType0>();
    rows[0].ShapeType = cfg::EShape::Circle;
    rows[0].WithinAreaParam = {50, 0, 0};
    const auto traps = MakeTable<cfg::Combat::FFPitfall>(rows);
    // The logic gets a raw pointer to a table owned by this test; row ID 1 is the one
    // data.PitfallId names.
    logic.pitfallTable = traps.get();
    data.PitfallId = 1;
    data.ManualCastType = cfg::ManualCastType::DragToPickPos;
    Make();
    caster.CurrPosition = caster.NextPosition = {100, 20, 0};
    caster.ManualPickPos = {500, 40, 0};
    // Both passes run on one skill. With a picked point the trap lies at (500, 40), without one at
    // the caster's own (100, 20), although ManualPickPos still holds the old point: the flag
    // decides, not the position.
    for (const bool picked : {true, false}) {
        caster.haveManualPickPos = picked;
        skill.OnAttackPoint(nullptr);
        ASSERT_NE(skill.castingTrap, nullptr);
        const TSVector at = skill.castingTrap->CurrPosition;
        EXPECT_EQ(at.x, FP(picked ? 500 : 100)) << picked;
        EXPECT_EQ(at.y, FP(picked ? 40 : 20)) << picked;
    }
    // TearDown removes missiles but no traps, and the trap table is a local of this test, so the
    // traps go before it does; the skill's pointer to the last one is dropped with them.
    logic.RemoveAllPitfall();
    skill.castingTrap = nullptr;
}

TEST_F(SkillAttackPointTest, AGroundCasterAimingBehindItShootsAlongItsFacing) {
    Make();
    // The ally stands at x = -100 while the caster faces +x, so the straight aim is {-1, 0, 0}. On
    // the ground the facing {1, 0, 0} is returned instead.
    skill.TargetElem = &ally;
    skill.TargetPos = ally.CurrPosition;
    skill.FoundTarget = true;
    EXPECT_EQ(skill.GetCastDirection(TSVector::zero, FP::Zero), (TSVector{1, 0, 0}));
    caster.CurrPosition.z = FP(10);  // in the air it may
    EXPECT_EQ(skill.GetCastDirection(TSVector::zero, FP::Zero), (TSVector{-1, 0, 0}));
}

// Gives the skill a missile record on top of the base setup, so that its casts end as entries in
// logic.CastEffects.
class SkillMissileCastsTest : public SkillFixture {
protected:
    void SetUp() override {
        SkillFixture::SetUp();
        SetMissile();
    }
};

TEST_F(SkillMissileCastsTest, RingsCountTheirStepsUntilTheAngleSum) {
    struct Case {
        float inter, sum;
        std::size_t count;
    };
    // With both fields at zero the ring still gets 36 missiles. Steps of 50 up to 120 give three,
    // at 0, 50 and 100; the next, at 150, would pass the sum.
    for (const Case& c : {Case{0, 0, 36}, Case{50, 120, 3}}) {
        auto ring = std::make_unique<cfg::RoundCast>();
        ring->InterAngle = c.inter;
        ring->AngleSum = c.sum;
        data.ScatterType = std::move(ring);
        Make();
        skill.OnAttackPoint(nullptr);
        EXPECT_EQ(logic.CastEffects.size(), c.count);
        logic.RemoveAllMissile();
        skill.Recycle();
    }
}

TEST_F(SkillMissileCastsTest, AThrowReleasesItsGroupsPerTickAndNothingOverTooLongASpread) {
    auto rain = std::make_unique<cfg::RoundThrow>();
    rain->ScatterCount = 20;
    rain->ScatterTime = 200;  // 6 frames: 3 now, the rest 3 a tick
    rain->ScatterDist = 100;
    data.ScatterType = std::move(rain);
    Make();
    const std::uint64_t draws = logic.Random().TSDrawCount();
    skill.OnAttackPoint(nullptr);
    // Two draws for each of the 20 missiles, all taken at the attack point, even for those
    // released later. 20 missiles over 6 frames make 3 a frame in whole numbers, so 3 are out and
    // 17 wait with their destinations already fixed.
    EXPECT_EQ(logic.Random().TSDrawCount() - draws, 40u);
    EXPECT_EQ(logic.CastEffects.size(), 3u);
    EXPECT_EQ(skill.delayMissileDataList.size(), 17u);
    for (const DelayMissileData& d : skill.delayMissileDataList) EXPECT_TRUE(d.haveDestPos);
    logic.RemoveAllMissile();
    skill.Recycle();

    auto slow = std::make_unique<cfg::RoundThrow>();
    slow->ScatterCount = 20;
    slow->ScatterTime = 1000;  // 30 frames for 20 missiles
    data.ScatterType = std::move(slow);
    Make();
    const std::uint64_t before = logic.Random().TSDrawCount();
    skill.OnAttackPoint(nullptr);
    // 20 missiles over 30 frames come to 0 a frame in whole numbers. The cast is then dropped
    // before any draw, so the battle's random sequence stays where it was.
    EXPECT_EQ(logic.Random().TSDrawCount(), before);
    EXPECT_TRUE(logic.CastEffects.empty());
    EXPECT_TRUE(skill.delayMissileDataList.empty());
}

// A missile that wanders draws as it is made, so each missile of a throw is
// made right after its own two draws and before the next one's.
TEST_F(SkillMissileCastsTest, EachThrownMissileIsMadeBetweenItsDrawsAndTheNext) {
    std::vector<cfg::Combat::FFMissileCfg> rows(1);
    rows[0].Id = 50;
    rows[0].FlySpeed = 100;
    rows[0].FlyMode = std::make_unique<cfg::FlyMode0>();
    rows[0].RandomMigration = {-50, 50};
    missiles = MakeTable<cfg::Combat::FFMissile>(rows);
    // The assignment above frees the table SetMissile had installed, so the logic's raw pointer
    // has to move to the new one before any cast. The row keeps Id 50, which data.MissileId still
    // names.
    logic.missileTable = missiles.get();
    auto rain = std::make_unique<cfg::RoundThrow>();
    rain->ScatterCount = 3;
    rain->ScatterDist = 300;
    rain->RandomAngle = 90;
    rain->RandomDist = 100;
    // Moving the unique_ptr into the record changes the owner and not the object, so this
    // reference stays valid for the replay below.
    const cfg::RoundThrow& plan = *rain;
    data.ScatterType = std::move(rain);
    Make();
    // A copy of the generator, taken just before the cast: it yields the same numbers as the
    // battle's own without advancing it.
    BattleRandom replay = logic.Random();
    FP h = FP::Zero;
    const TSVector castPos = skill.GetCastPoint(nullptr, h);
    skill.OnAttackPoint(nullptr);
    ASSERT_EQ(logic.CastEffects.size(), 3u);
    // The throw circles the nearest foe.
    RoundThrowPlan shots(plan, castPos, foe.CurrPosition, caster.FaceDirection());
    for (std::size_t i = 0; i < 3; ++i) {
        const ThrowShot shot = shots.Next(replay);
        // Stands for the wander draw taken while the missile is made. Without it the second shot's
        // replay would start one draw early and its destination would differ.
        replay.TSRandInRange(-50, 50);
        EXPECT_EQ(logic.CastEffects[i]->TargetPos, shot.dest) << i;
    }
}

TEST_F(SkillMissileCastsTest, SplitShotsTrackTheNearestFoesAndDirectionCastsTurnTheFacing) {
    auto split = std::make_unique<cfg::Splite>();
    split->SplitCount = 2;
    data.ScatterType = std::move(split);
    data.MaxRange = 1000;
    Role far;
    far.Logic = &logic;
    far.Side = cfg::SideType::Enemy;
    far.BaseData = &heroRow;
    far.CurrPosition = {500, 0, 0};
    foe.CurrPosition = {100, 0, 0};
    foe2.CurrPosition = {0, 300, 0};
    // The farthest role comes first in the list, so taking the first two would fail: the distances
    // are 500, 100 and 300, and the two shots go to foe and foe2.
    logic.AliveRoles(cfg::SideType::Enemy) = {&far, &foe, &foe2};
    Make();
    skill.OnAttackPoint(nullptr);
    ASSERT_EQ(logic.CastEffects.size(), 2u);
    EXPECT_EQ(logic.CastEffects[0]->TargetElem, &foe);
    EXPECT_EQ(logic.CastEffects[1]->TargetElem, &foe2);
    logic.RemoveAllMissile();
    skill.Recycle();
    logic.AliveRoles(cfg::SideType::Enemy) = {&foe, &foe2};

    auto turn = std::make_unique<cfg::DirectionCast>();
    // A positive angle turns clockwise seen with +y up: facing {0, 1, 0} turned by 90 gives {1, 0,
    // 0}.
    turn->Rotatez = 90;
    data.ScatterType = std::move(turn);
    caster.FaceDirection({0, 1, 0});
    Make();
    skill.ParentCaster = nullptr;
    skill.OnAttackPoint(nullptr);
    ASSERT_EQ(logic.CastEffects.size(), 1u);
    EXPECT_TRUE(MathUtil::IsEqual(logic.CastEffects[0]->FaceDirection(), TSVector{1, 0, 0}));
}

TEST_F(SkillMissileCastsTest, ADamageTriggeredSkillsMissilesSpareTheirTriggeringTarget) {
    data.CastType = {cfg::CastType::Shoot};
    data.AreaCenter = cfg::CenterType::Target;
    Make();
    skill.TargetElem = &foe;
    skill.FoundTarget = true;
    skill.OnAttackPoint(nullptr);
    ASSERT_EQ(logic.CastEffects.size(), 1u);
    EXPECT_EQ(logic.CastEffects[0]->LastHitTarget, nullptr);
    logic.RemoveAllMissile();
    skill.Recycle();
    // Same cast and target as before; the trigger type alone makes the missile start with its
    // target marked as already hit.
    data.TriggerType = cfg::TriggerType::Damage;
    Make();
    skill.TargetElem = &foe;
    skill.FoundTarget = true;
    skill.OnAttackPoint(nullptr);
    ASSERT_EQ(logic.CastEffects.size(), 1u);
    EXPECT_EQ(logic.CastEffects[0]->LastHitTarget, &foe);
}

TEST_F(SkillMissileCastsTest, ALinkageLineHitsItsTargetAtOnce) {
    data.CastType = {cfg::CastType::Linkage};
    Make();
    skill.OnAttackPoint(nullptr);
    ASSERT_EQ(logic.CastEffects.size(), 1u);
    EXPECT_EQ(logic.CastEffects[0]->missileType, cfg::MissileType::Lightning);
    EXPECT_EQ(skill.hits, (std::vector<Element*>{&foe}));
    // Without a target the line still goes out, and its hit is tried all the
    // same (the hit then logs what it lacks).
    skill.CastLineMissile(nullptr, foe.CurrPosition);
    // Nothing was cleared since the first line, so both counts include it.
    EXPECT_EQ(logic.CastEffects.size(), 2u);
    EXPECT_EQ(skill.hits, (std::vector<Element*>{&foe, nullptr}));
}

}  // namespace
}  // namespace App::Runtime::Battle::SkillTest

/*
 * A skill's attack point is run here, and the tests check what it puts into the battle: summoned
 * roles around the caster, or an air wall. The tests fill the row `data` first, let Make() build
 * the skill from it and then call OnAttackPoint. The results are read from the caster's
 * SummonList, from logic.AirWall() and from a scene that notes the wall effects. Summoned roles go
 * back to the pool before the base teardown, and the pointer to the scene is cleared there too.
 */
#include <cmath>

#include "tests/Runtime/Battle/Logic/ViewFakes.h"
#include "tests/Runtime/Battle/Skills/SkillFixture.h"

namespace App::Runtime::Battle::SkillTest {
namespace {

class SkillSummonTest : public SkillFixture {
protected:
    void SetUp() override {
        SkillFixture::SetUp();
        std::vector<cfg::Combat::FFHeroCfg> rows(1);
        rows[0].ID = 3001;
        rows[0].RoleHeight = 80;
        rows[0].CollideRadius = 20;
        heroes = MakeTable<cfg::Combat::FFHero>(rows);
        logic.heroTable = heroes.get();
        RoleTables::Override(RoleTables::Set{});
        attrs[0].HP(12345);
        attrs[0].Att(500);
        caster.MaxHP = 12345;
        caster.CurrPosition = {1000, 50, 0};
        data.AreaCenter = cfg::CenterType::Self;
        data.CastType = {cfg::CastType::Summon};
        data.CastNum = {1};
    }
    // Each summon is stopped before it goes back to the pool. The list is cleared only after the
    // loop, so the caster keeps no pointer to a recycled role.
    void TearDown() override {
        for (Role* s : caster.SummonList) {
            s->Stop();
            RecycleToPool(s);
        }
        caster.SummonList.clear();
        SkillFixture::TearDown();
    }
    // A radius of 0 gives the ring around the first summon, any other the orbit around the caster.
    // The life time of 5000 ms is read back as 5 seconds, and a MaxHpParam of 5000 gives half the
    // caster's HP.
    void Summon(int num, int radius, int shift) {
        data.SummonRole = cfg::SummonRoleDef{};
        data.SummonRole->HeroId = 3001;
        data.SummonRole->Num = num;
        data.SummonRole->LifeTime = 5000;
        data.SummonRole->MaxHpParam = 5000;
        data.SummonRole->CircleRadius = radius;
        data.SummonRole->Shift = shift;
        Make();
        skill.OnAttackPoint(nullptr);
    }
    static double Dist(const TSVector& a, const TSVector& b) { return (a - b).magnitude().AsDouble(); }
    std::unique_ptr<cfg::Combat::FFHero> heroes;
};

TEST_F(SkillSummonTest, ExtraSummonsStandOnARingAroundTheFirstEveryWholeDegreeStep) {
    caster.wingModelName = "wing_7";
    Summon(4, 0, 0);
    ASSERT_EQ(caster.SummonList.size(), 4u);
    const TSVector first = caster.SummonList[0]->CurrPosition;
    EXPECT_EQ(first, (TSVector{1000, 50, 0}));
    const double r = 300.0 * 4 / 3.14159265358979;
    // Four summons make steps of 360 / 4 = 90 degrees. The three extra ones stand at 0, 90 and
    // 180, turning toward negative y, on a radius of about 382.
    const double expect[3][2] = {{r, 0}, {0, -r}, {-r, 0}};
    for (int i = 1; i < 4; ++i) {
        const TSVector off = caster.SummonList[i]->CurrPosition - first;
        EXPECT_NEAR(off.x.AsDouble(), expect[i - 1][0], 0.01) << i;
        EXPECT_NEAR(off.y.AsDouble(), expect[i - 1][1], 0.01) << i;
    }
    for (const Role* s : caster.SummonList) {
        EXPECT_TRUE(s->IsSummon());
        EXPECT_FLOAT_EQ(s->RoleConfig.SummonLifeTime, 5.0f);
        EXPECT_EQ(s->RoleConfig.wingModleName, "wing_7");
        // Half of 12345, truncated, and the caster's larger attack.
        EXPECT_EQ(s->HP, 6172);
        EXPECT_EQ(s->Attributes->Att(), 500);
    }
}

TEST_F(SkillSummonTest, OrbitingSummonsTakeTheirAnglesOnTheCircleAroundTheCastersMiddle) {
    Summon(3, 200, 0);
    ASSERT_EQ(caster.SummonList.size(), 3u);
    const float angles[] = {0, 120, 240};
    for (int i = 0; i < 3; ++i) {
        const Role* s = caster.SummonList[i];
        EXPECT_EQ(s->circleRadius, 200);
        EXPECT_EQ(s->circleRole, &caster);
        EXPECT_FLOAT_EQ(s->circleAngle, angles[i]);
    }
    const TSVector second = caster.SummonList[1]->CurrPosition - caster.CurrPosition;
    EXPECT_NEAR(second.x.AsDouble(), -100.0, 0.01);
    // At 120 degrees on a radius of 200, x is -100 and the sine part 173.205. The 50 is how far
    // the middle of the caster lies above its position.
    EXPECT_NEAR(second.z.AsDouble(), 50.0 - 173.205, 0.01);
}

TEST_F(SkillSummonTest, ABrokenSummonRecordMakesNothing) {
    Summon(0, 0, 0);
    EXPECT_TRUE(caster.SummonList.empty());
    // The skill built by Summon() is recycled before Make() builds it again from the changed row.
    skill.Recycle();
    data.SummonRole->HeroId = 9999;  // no such hero: every summon is skipped
    data.SummonRole->Num = 2;
    Make();
    skill.OnAttackPoint(nullptr);
    EXPECT_TRUE(caster.SummonList.empty());
}

class SkillAirWallTest : public SkillFixture {
protected:
    struct WallScene : Battle::Test::QuietScene {
        std::vector<std::pair<float, int>> effects;
        void CreateWallEffect(const std::string&, Vell::Vector3 pos, Vell::Vector3, int slot) override {
            effects.emplace_back(pos.x, slot);
        }
    };
    void TearDown() override {
        // The scene is a member of this fixture, so the logic drops its pointer before the
        // teardown goes on.
        logic.BattleInstance = nullptr;
        SkillFixture::TearDown();
    }
    WallScene scene;
};

TEST_F(SkillAirWallTest, TheWallStandsAroundTheShiftedCasterOnTheGround) {
    auto wall = std::make_unique<cfg::CreateWall>();
    wall->TargetType = 0;
    wall->WallRadius = 400;
    wall->DurationTime = 3000;
    data.ScatterType = std::move(wall);
    data.AreaShift = {100};
    data.AirWallResource = "wall";
    logic.BattleInstance = &scene;
    caster.CurrPosition = {1000, 50, 30};
    Make();
    skill.OnAttackPoint(nullptr);
    // The centre is 1000 + 100 and the radius 400, giving 700 and 1500. The caster's height of 30
    // is replaced by 0.
    EXPECT_EQ(logic.AirWall().AirWallLeftPos, (TSVector{700, 50, 0}));
    EXPECT_EQ(logic.AirWall().AirWallRightPos, (TSVector{1500, 50, 0}));
    // Scene positions are a hundredth of the logic's, and each effect stands half a unit outside
    // its wall: 7 - 0.5 and 15 + 0.5.
    EXPECT_EQ(scene.effects, (std::vector<std::pair<float, int>>{{6.5f, 0}, {15.5f, 1}}));
    // A facing off the x axis by more than the tolerance takes the shift away.
    caster.FaceDirection({FP::FromFloat(0.9999f), FP::FromFloat(0.014f), 0});
    skill.OnAttackPoint(nullptr);
    // The shift is now subtracted: 1000 - 100 - 400 is 500. The y part of 0.0005 below is within
    // the tolerance, so the shift is added again.
    EXPECT_EQ(logic.AirWall().AirWallLeftPos, (TSVector{500, 50, 0}));
    caster.FaceDirection({FP::FromFloat(0.9999f), FP::FromFloat(0.0005f), 0});
    skill.OnAttackPoint(nullptr);
    EXPECT_EQ(logic.AirWall().AirWallLeftPos, (TSVector{700, 50, 0}));
}

}  // namespace
}  // namespace App::Runtime::Battle::SkillTest

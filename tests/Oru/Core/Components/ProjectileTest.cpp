/*
 * Checks ballistic flight at three levels: the launch formulas, the arc drawn from them, and
 * projectiles simulated over a few frames. The formula tests call ProjectileMath directly and
 * compare with values that can be worked out by hand. The flight tests place a target, add a
 * Projectile, set its fields and then step frames of 0.02 seconds. Targets must be assigned before
 * the first frame, because the launch is computed from them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Oru/Core/Components/CustomComponent/Projectile.h"
#include "Oru/Core/Components/Tools/ProjectileMath.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Physics/Physics.h"
#include "tests/Support/EngineTest.h"

namespace Oru::Test {
namespace {

using Oru::CustomComponent::ProjectileArcRenderer;
using Oru::Tools::ProjectileMath;
using Vell::Vector3;

class ProjectileTest : public Vell::Test::EngineTest {};

TEST_F(ProjectileTest, LevelShotAtFortyFiveDegreesAndItsDrawnArc) {
    auto go = Vell::GameObject::Create("Arc");
    auto line = go->AddComponent<Vell::LineRenderer>();
    line->material()->color(Vell::Color(0, 1, 0, 1));
    line->sharedMaterial(line->material());
    auto arc = go->AddComponent<ProjectileArcRenderer>();
    arc->_errorColor = Vell::Color(1, 0.5f, 0, 1);

    float speed = 0, time = 0;
    // On level ground at 45 degrees the speed is sqrt(9.81 * 10) = 9.9045 and the time 10 /
    // (9.9045 * cos 45) = 1.4278. The arc peaks at a quarter of the range, 2.5. Its points run
    // along z although the target lies on x, because the object itself is turned to face the
    // target.
    ProjectileMath::SetTargetWithAngle(Vector3(0, 0, 0), Vector3(10, 0, 0), 45, speed, time, arc.get());
    EXPECT_NEAR(speed, 9.9045f, 1e-4f);
    EXPECT_NEAR(time, 1.4278f, 1e-4f);
    ASSERT_EQ(line->positionCount(), 21);
    EXPECT_NEAR(line->GetPosition(0).z, 0.0f, 1e-5f);
    EXPECT_NEAR(line->GetPosition(20).z, 10.0f, 1e-4f);
    EXPECT_NEAR(line->GetPosition(20).y, 0.0f, 1e-3f);
    EXPECT_NEAR(line->GetPosition(10).y, 2.5f, 1e-3f);  // the top of the arc
    EXPECT_NEAR(go->transform()->forward().x, 1.0f, 1e-5f);

    // Too slow to reach: the default angle, drawn in the error colour.
    float angle = 0;
    // At speed 5 the longest level range is 25 / 9.81, about 2.5, far short of 100. No angle
    // solves this, so the given 0.3 comes back.
    ProjectileMath::SetTargetWithSpeed(Vector3(0, 0, 0), Vector3(100, 0, 0), 5, true, angle, time, 0.3f,
                                       arc.get());
    EXPECT_FLOAT_EQ(angle, 0.3f);
    EXPECT_EQ(line->material()->color(), arc->_errorColor);
}

TEST_F(ProjectileTest, LaunchAnglesOfAGivenSpeed) {
    float high = 1, low = 1;
    ASSERT_TRUE(ProjectileMath::LaunchAngle(10, 10, 0, 10, high, low));
    EXPECT_NEAR(high, 3.1415927f / 4, 1e-5f);
    EXPECT_NEAR(low, 3.1415927f / 4, 1e-5f);
    EXPECT_FALSE(ProjectileMath::LaunchAngle(5, 100, 0, 10, high, low));
    EXPECT_EQ(high, 0.0f);
}

TEST_F(ProjectileTest, SimulatedFlightFallsUnderGravityOrIsLaunchedByItsBody) {
    auto targetGo = Vell::GameObject::Create("Target");
    targetGo->transform()->position(Vector3(0, 0, 10));
    auto shot = Vell::GameObject::Create("Shot");
    auto p = shot->AddComponent<Oru::CustomComponent::Projectile>();
    p->target = targetGo->transform();
    Frames(1, 0.02f);
    // 9.9045 is sqrt(9.81 * 10), the whole launch speed of a 45 degree shot over 10 units; the
    // share along the ground would be about 7.0.
    EXPECT_NEAR(p->_horizontalSpeed.z, 9.9045f, 1e-3f);
    const float z = shot->transform()->position().z;
    EXPECT_GT(z, 0.0f);
    EXPECT_LT(shot->transform()->position().y, 0.0f);

    auto below = Vell::GameObject::Create("Below");
    below->transform()->position(Vector3(0, -5, 0));
    auto body = Vell::GameObject::Create("Body");
    body->AddComponent<Vell::Rigidbody>();
    auto q = body->AddComponent<Oru::CustomComponent::Projectile>();
    q->gravityType = Oru::CustomComponent::GravityType::Physics;
    q->target = below->transform();
    Frames(1, 0.02f);
    // The horizontal distance is 0 here, so a speed derived from it could become NaN, which this
    // check would catch as well.
    EXPECT_EQ(body->GetComponent<Vell::Rigidbody>()->velocity.z, 0.0f);  // straight below: no speed
}

TEST_F(ProjectileTest, AFlatShotPointsAlongItsFlightInTheWorldAndNeedsATarget) {
    auto targetGo = Vell::GameObject::Create("Target");
    targetGo->transform()->position(Vector3(10, 0, 0));
    auto holder = Vell::GameObject::Create("Holder");
    // The tilted parent makes local and world rotation differ by 30 degrees, so an angle written
    // to the wrong one shows up below.
    holder->transform()->eulerAngles(Vector3(0, 0, 30));
    auto shot = Vell::GameObject::Create("Shot");
    shot->transform()->SetParent(holder->transform(), false);
    auto p = shot->AddComponent<Oru::CustomComponent::Projectile>();
    p->is2D = true;
    p->target = targetGo->transform();
    Frames(3, 0.02f);
    const float z = shot->transform()->eulerAngles().z;
    // Adding 360 before the remainder brings negative angles into the same range: -10 and 350 both
    // give 350.
    EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), std::fmod(p->_currentAngle.z + 360.0f, 360.0f), 1e-2f);

    auto lone = Vell::GameObject::Create("Lone");
    auto q = lone->AddComponent<Oru::CustomComponent::Projectile>();
    q->is2D = true;
    // Without a target the projectile must log its name and keep a zero speed, and several frames
    // must not turn its position into NaN.
    Frames(3, 0.02f);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "Projectile on Lone has no target"));
    EXPECT_FALSE(std::isnan(lone->transform()->position().x));
    EXPECT_EQ(q->_horizontalSpeed, Vector3(0, 0, 0));
}

}  // namespace
}  // namespace Oru::Test

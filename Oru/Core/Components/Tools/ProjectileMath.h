#pragma once
#include <vector>

#include "Vell/Math/Vector2.h"
#include "Vell/Math/Vector3.h"

namespace Oru::CustomComponent {
class ProjectileArcRenderer;
}

namespace Oru::Tools {

// Lobbing from a start point to a target under gravity; angles in radians
// unless named otherwise.
class ProjectileMath {
public:
    // angle in degrees.
    static void SetTargetWithAngle(Vell::Vector3 startPoint, Vell::Vector3 targetPoint, float angle,
                                   float& launchSpeed, float& timeOfFlight,
                                   CustomComponent::ProjectileArcRenderer* arcRenderer = nullptr);
    static void SetTargetWithSpeed(Vell::Vector3 startPoint, Vell::Vector3 targetPoint, float speed,
                                   bool useLowAngle, float& launchAngle, float& timeOfFlight,
                                   float defaultAngle,
                                   CustomComponent::ProjectileArcRenderer* arcRenderer = nullptr);
    static std::vector<Vell::Vector2> ProjectileArcPoints(int iterations, float speed, float distance,
                                                          float gravity, float angle);
    // yOffset: the height of the start above the target.
    static float LaunchSpeed(float distance, float yOffset, float gravity, float angle);
    static float TimeOfFlight(float speed, float angle, float yOffset, float gravity);
    // yOffset: the height of the target above the start.
    static bool LaunchAngle(float speed, float distance, float yOffset, float gravity, float& angle0,
                            float& angle1);
};

}  // namespace Oru::Tools

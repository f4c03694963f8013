/*
 * Solves ballistic launches for speed, angle and flight time, and samples the arc for drawing. The
 * two SetTarget methods split the offset into horizontal distance and rise, solve for the missing
 * value, pass the arc to the renderer if there is one, and then work out the flight time.
 * Trigonometry here runs in radians; only SetTargetWithAngle takes degrees.
 */
#include "Oru/Core/Components/Tools/ProjectileMath.h"

#include <cmath>

#include "Oru/Core/Components/CustomComponent/Projectile.h"
#include "Vell/Platform/Physics/Physics.h"

namespace Oru::Tools {
namespace {

constexpr float kDeg2Rad = 0.017453292f;

float Length(Vell::Vector3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The horizontal part of a start-to-target offset, its length and the rise.
void Split(Vell::Vector3 start, Vell::Vector3 target, Vell::Vector3& h, float& distance, float& rise) {
    const Vell::Vector3 d(target.x - start.x, target.y - start.y, target.z - start.z);
    rise = d.y;
    h = Vell::Vector3(d.x, 0.0f, d.z);
    distance = Length(h);
}

}  // namespace

// yOffset is the start's height above the target. Level ground, distance 10, gravity 10 and 45
// degrees give a speed of 10. The target must lie below the launch line, or the last root has no
// usable value.
float ProjectileMath::LaunchSpeed(float distance, float yOffset, float gravity, float angle) {
    return distance * std::sqrt(gravity) * std::sqrt(1.0f / std::cos(angle)) /
           std::sqrt(2.0f * distance * std::sin(angle) + 2.0f * yOffset * std::cos(angle));
}

float ProjectileMath::TimeOfFlight(float speed, float angle, float yOffset, float gravity) {
    const float vy = speed * std::sin(angle);
    // The plus sign picks the later crossing, on the way down.
    return (vy + std::sqrt(vy * vy + 2.0f * gravity * yOffset)) / gravity;
}

// Here yOffset is the target's rise above the start, the opposite sign to LaunchSpeed. angle0 is
// the steep solution and angle1 the flat one: speed 10, gravity 10 and a level distance of 5 give
// 75 and 15 degrees. The distance must not be zero.
bool ProjectileMath::LaunchAngle(float speed, float distance, float yOffset, float gravity, float& angle0,
                                 float& angle1) {
    angle0 = angle1 = 0.0f;
    const float v2 = speed * speed;
    const float v4 = v2 * v2;
    const float need = gravity * (gravity * distance * distance + 2.0f * yOffset * v2);
    // Out of reach at this speed: the root would be of a negative number, and both angles stay 0.
    if (need > v4) return false;
    const float r = std::sqrt(v4 - need);
    angle0 = std::atan((v2 + r) / (gravity * distance));
    angle1 = std::atan((v2 - r) / (gravity * distance));
    return true;
}

std::vector<Vell::Vector2> ProjectileMath::ProjectileArcPoints(int iterations, float speed, float distance,
                                                               float gravity, float angle) {
    // One more point than steps, so both ends are included: 20 iterations give 21 points.
    // iterations must be at least 1, since the step divides by it.
    std::vector<Vell::Vector2> points(static_cast<std::size_t>(iterations) + 1);
    const float vx = std::cos(angle) * speed;
    const float vy = std::sin(angle) * speed;
    const float step = distance / static_cast<float>(iterations);
    for (int i = 0; i <= iterations; ++i) {
        const float x = step * static_cast<float>(i);
        const float t = x / vx;
        points[static_cast<std::size_t>(i)] = Vell::Vector2(x, vy * t - 0.5f * gravity * t * t);
    }
    return points;
}

void ProjectileMath::SetTargetWithAngle(Vell::Vector3 startPoint, Vell::Vector3 targetPoint, float angle,
                                        float& launchSpeed, float& timeOfFlight,
                                        CustomComponent::ProjectileArcRenderer* arcRenderer) {
    Vell::Vector3 h;
    float distance = 0, rise = 0;
    Split(startPoint, targetPoint, h, distance, rise);
    // The magnitude, so g is positive whichever way gravity points.
    const float g = Length(Vell::Physics::gravity());
    const float a = angle * kDeg2Rad;
    // The rise is negated because LaunchSpeed expects the drop from start to target.
    launchSpeed = LaunchSpeed(distance, -rise, g, a);
    if (arcRenderer) arcRenderer->UpdateArc(launchSpeed, distance, g, a, h, true);
    const float vy = launchSpeed * std::sin(a);
    timeOfFlight = (vy + std::sqrt(vy * vy - 2.0f * g * rise)) / g;
}

void ProjectileMath::SetTargetWithSpeed(Vell::Vector3 startPoint, Vell::Vector3 targetPoint, float speed,
                                        bool useLowAngle, float& launchAngle, float& timeOfFlight,
                                        float defaultAngle,
                                        CustomComponent::ProjectileArcRenderer* arcRenderer) {
    Vell::Vector3 h;
    float distance = 0, rise = 0;
    Split(startPoint, targetPoint, h, distance, rise);
    const float g = Length(Vell::Physics::gravity());
    float a0 = 0, a1 = 0;
    const bool solved = LaunchAngle(speed, distance, rise, g, a0, a1);
    // defaultAngle is in radians and stands in when no angle reaches the target; the arc is then
    // drawn as invalid.
    const float chosen = solved ? (useLowAngle ? a1 : a0) : defaultAngle;
    if (arcRenderer) arcRenderer->UpdateArc(speed, distance, g, chosen, h, solved);
    launchAngle = chosen;
    const float vy = speed * std::sin(chosen);
    // Meaningful only if the chosen arc climbs to the target's height.
    timeOfFlight = (vy + std::sqrt(vy * vy - 2.0f * g * rise)) / g;
}

}  // namespace Oru::Tools

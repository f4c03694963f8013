/*
 * Launches an object at a target and can draw the predicted arc. Start has ProjectileMath solve
 * the launch speed, which also updates the arc renderer if one is linked, and then either stores
 * the velocity for FixedUpdate or hands it to a physics body. In Simulate mode FixedUpdate does
 * all the moving; in the other mode it returns at once.
 */
#include "Oru/Core/Components/CustomComponent/Projectile.h"

#include <cmath>

#include "Oru/Core/Components/Tools/ProjectileMath.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Math/Quaternion.h"
#include "Vell/Platform/Physics/Physics.h"
#include "Vell/UI/ComponentRegistry.h"

namespace Oru::CustomComponent {
namespace {

const bool registered = [] {
    Vell::ComponentRegistry::Register<ProjectileArcRenderer>("ProjectileArcRenderer")
        .Field("iterations", &ProjectileArcRenderer::_iterations)
        .Field("errorColor", &ProjectileArcRenderer::_errorColor);
    Vell::ComponentRegistry::Register<Projectile>("Projectile")
        .Field("gravityType", &Projectile::gravityType)
        .Field("is2D", &Projectile::is2D)
        .Reference("target", &Projectile::target)
        .Field("angle", &Projectile::angle)
        .Reference("arcRenderer", &Projectile::arcRenderer);
    return true;
}();

}  // namespace

void ProjectileArcRenderer::Awake() {
    _lineRenderer = GetComponent<Vell::LineRenderer>();
    // Keeps the material's starting colour so that UpdateArc can return to it after an invalid
    // arc.
    if (_lineRenderer.IsSet() && _lineRenderer->sharedMaterial().IsSet())
        _initColor = _lineRenderer->sharedMaterial()->color();
}

void ProjectileArcRenderer::UpdateArc(float speed, float distance, float gravity, float angle,
                                      Vell::Vector3 direction, bool valid) {
    if (!_lineRenderer.IsAlive()) return;
    const auto p =
        Oru::Tools::ProjectileMath::ProjectileArcPoints(_iterations, speed, distance, gravity, angle);
    // The points are relative to this object, so the line must not read them as world positions.
    _lineRenderer->useWorldSpace = false;
    _lineRenderer->positionCount(static_cast<int>(p.size()));
    // Distance goes to local z and height to local y; the rotation below then turns local z
    // towards the target.
    for (std::size_t i = 0; i < p.size(); ++i)
        _lineRenderer->SetPosition(static_cast<int>(i), Vell::Vector3(0.0f, p[i].y, p[i].x));
    transform()->rotation(Vell::Quaternion::LookRotation(direction, Vell::Vector3::up()));
    _lineRenderer->material()->color(valid ? _initColor : _errorColor);
}

// The target's position is read once, so a target that moves later isn't followed.
void Projectile::Start() {
    // Nothing to aim at: no launch (its own position would give a speed that is not a number).
    if (!target.IsAlive()) {
        // In Simulate mode FixedUpdate still runs, and the object drops straight down from rest.
        Vell::Log::Error("Projectile on " + gameObject()->name() + " has no target");
        return;
    }
    float launchSpeed = 0, flight = 0;
    const Vell::Vector3 to = target->position();
    Oru::Tools::ProjectileMath::SetTargetWithAngle(transform()->position(), to, angle, launchSpeed, flight,
                                                   arcRenderer.IsAlive() ? arcRenderer.get() : nullptr);
    // The speed is solved for angle, but the direction is the object's own axis, so the two agree
    // only if the object is already tilted to that angle.
    const Vell::Vector3 right = transform()->right();
    const Vell::Vector3 forward = transform()->forward();
    if (gravityType == GravityType::Simulate) {
        const Vell::Vector3 dir = is2D ? right : forward;
        _horizontalSpeed = Vell::Vector3(dir.x * launchSpeed, dir.y * launchSpeed, dir.z * launchSpeed);
    } else if (is2D) {
        if (auto body = GetComponent<Vell::Rigidbody2D>(); body.IsSet())
            body->velocity = Vell::Vector2(right.x * launchSpeed, right.y * launchSpeed);
    } else if (auto body = GetComponent<Vell::Rigidbody>(); body.IsSet()) {
        body->velocity =
            Vell::Vector3(forward.x * launchSpeed, forward.y * launchSpeed, forward.z * launchSpeed);
    }
}

void Projectile::FixedUpdate() {
    if (gravityType != GravityType::Simulate) return;
    const float dt = Vell::Time::fixedDeltaTime;
    _totalTime += dt;
    const Vell::Vector3 g = Vell::Physics::gravity();
    // Derived from the total time rather than summed: at 9.81 and 0.5 s it is -4.905. Only
    // gravity's magnitude counts; the pull is along -y.
    _verticalSpeed.y = -std::sqrt(g.x * g.x + g.y * g.y + g.z * g.z) * _totalTime;
    const Vell::Vector3 p = transform()->position();
    transform()->position(Vell::Vector3(p.x + (_horizontalSpeed.x + _verticalSpeed.x) * dt,
                                        p.y + (_horizontalSpeed.y + _verticalSpeed.y) * dt,
                                        p.z + (_horizontalSpeed.z + _verticalSpeed.z) * dt));
    // The slope of the flight path as a turn about z: equal vertical and x speeds give 45 degrees.
    // Turning the object doesn't bend its path, because _horizontalSpeed was fixed in Start.
    _currentAngle.z = std::atan((_horizontalSpeed.y + _verticalSpeed.y) / _horizontalSpeed.x) * 57.29578f;
    transform()->eulerAngles(_currentAngle);
}

}  // namespace Oru::CustomComponent

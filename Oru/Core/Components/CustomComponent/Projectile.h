#pragma once
#include "Vell/Core/Component.h"
#include "Vell/Core/Transform.h"
#include "Vell/Math/Color.h"
#include "Vell/Math/Vector3.h"
#include "Vell/Render/LineRenderer.h"

namespace Oru::CustomComponent {

// Draws a predicted arc as a line in the object's local space.
class ProjectileArcRenderer : public Vell::Cloneable<ProjectileArcRenderer> {
public:
    ProjectileArcRenderer() = default;
    ProjectileArcRenderer(const ProjectileArcRenderer&) = default;

    int _iterations = 20;
    Vell::Color _errorColor;

    void UpdateArc(float speed, float distance, float gravity, float angle, Vell::Vector3 direction,
                   bool valid);

protected:
    void Awake() override;

private:
    Vell::Color _initColor;
    Vell::Ref<Vell::LineRenderer> _lineRenderer;
};

enum class GravityType : std::int32_t { Physics = 0, Simulate = 1 };

// Launches its object at a target at a fixed elevation: a physics body gets
// the velocity, or the component flies the object on the fixed step.
class Projectile : public Vell::Cloneable<Projectile> {
public:
    Projectile() = default;
    Projectile(const Projectile&) = default;

    GravityType gravityType = GravityType::Simulate;
    bool is2D = false;
    Vell::Ref<Vell::Transform> target;
    float angle = 45.0f;
    Vell::Ref<ProjectileArcRenderer> arcRenderer;

    float _totalTime = 0.0f;
    Vell::Vector3 _verticalSpeed;
    Vell::Vector3 _horizontalSpeed;
    Vell::Vector3 _currentAngle;

protected:
    void Start() override;
    void FixedUpdate() override;
    void Remap(const Vell::RefRemap& remap) override {
        remap(target);
        remap(arcRenderer);
    }
};

}  // namespace Oru::CustomComponent

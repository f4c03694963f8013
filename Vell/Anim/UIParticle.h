#pragma once
#include <vector>

#include "Vell/Anim/ParticleSystem.h"
#include "Vell/Core/Component.h"

namespace Vell {

// Draws the particle systems at and below its object with the UI, in the
// canvas's order, instead of with the world cameras.
class UIParticle : public Cloneable<UIParticle, Behaviour> {
public:
    UIParticle() = default;
    // A copy finds its own systems.
    UIParticle(const UIParticle& other) : Cloneable(other), scale(other.scale) {}

    // Canvas units per particle size unit.
    float scale = 1.0f;

    // Takes the systems now at and below the object, in hierarchy order.
    void RefreshParticles();
    const std::vector<Ref<ParticleSystem>>& particles() const { return particles_; }

private:
    std::vector<Ref<ParticleSystem>> particles_;
};

}  // namespace Vell

/*
 * Replaces the stored list of particle systems with those found now.
 */
#include "Vell/Anim/UIParticle.h"

#include "Vell/Core/GameObject.h"

namespace Vell {

void UIParticle::RefreshParticles() {
    particles_ = gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

}  // namespace Vell

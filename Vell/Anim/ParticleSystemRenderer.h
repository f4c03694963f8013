#pragma once
#include "Vell/Render/Renderer.h"

namespace Vell {

// Draws a particle system; its sorting layer places the particles among the
// UI canvases' layers.
class ParticleSystemRenderer : public Cloneable<ParticleSystemRenderer, Renderer> {
public:
    ParticleSystemRenderer() = default;
    ParticleSystemRenderer(const ParticleSystemRenderer&) = default;
};

}  // namespace Vell

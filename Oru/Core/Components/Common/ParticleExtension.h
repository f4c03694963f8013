#pragma once
#include "Vell/Anim/ParticleSystem.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Ref.h"

// Beside the UI framework's components, whose target links the animation layer.
namespace Oru::Core::Extensions::GameObjectExtension {

// The own system's duration, raised by any non-looping system of the object
// or its active descendants that runs longer with its start delay.
inline float GetParticleSystemDuration(const Vell::Ref<Vell::GameObject>& self) {
    if (!self.IsAlive()) return 0.0f;
    const Vell::Ref<Vell::ParticleSystem> own = self->GetComponent<Vell::ParticleSystem>();
    float duration = own.IsSet() ? own->main.duration : 0.0f;
    for (const Vell::Ref<Vell::ParticleSystem>& ps : self->GetComponentsInChildren<Vell::ParticleSystem>()) {
        const float candidate = ps->main.duration + ps->main.startDelay;
        if (candidate > duration && !ps->main.loop) duration = candidate;
    }
    return duration;
}

}  // namespace Oru::Core::Extensions::GameObjectExtension

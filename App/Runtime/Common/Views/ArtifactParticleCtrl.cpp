/*
 * Plays an artifact's particle effect on waking, first fitting it with a UIParticle adapter when
 * the object sits under a canvas.
 */
#include "App/Runtime/Common/Views/ArtifactParticleCtrl.h"

#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Anim/UIParticle.h"
#include "Vell/UI/Canvas.h"

namespace App::Runtime::Common {
namespace {

ORU_REGISTER_COMPONENT(ArtifactParticleCtrl,
                       .Reference("UIParticleRoot", &ArtifactParticleCtrl::UIParticleRoot)
                           .Reference("ParticleSystem", &ArtifactParticleCtrl::ParticleSystem));

}  // namespace

void ArtifactParticleCtrl::Awake() {
    // Both references are needed; with either one unset nothing plays, even outside a canvas.
    if (!UIParticleRoot.IsAlive() || !ParticleSystem.IsAlive()) return;
    if (GetComponentInParent<Vell::Canvas>().IsSet()) {
        Vell::Ref<Vell::UIParticle> adapter = UIParticleRoot->GetComponent<Vell::UIParticle>();
        // An adapter already on the root is reused rather than doubled.
        if (!adapter.IsSet()) adapter = UIParticleRoot->AddComponent<Vell::UIParticle>();
        adapter->scale = 1.0f;
        adapter->RefreshParticles();
    }
    ParticleSystem->Play(true);
}

}  // namespace App::Runtime::Common

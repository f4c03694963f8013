#include "App/Runtime/Common/Views/ArtifactParticleCtrl.h"

#include "Vell/Anim/UIParticle.h"
#include "Vell/UI/Canvas.h"

namespace App::Runtime::Common {
namespace {

const bool registered = [] {
    Oru::Core::UI::RegisterComponent<ArtifactParticleCtrl>("ArtifactParticleCtrl")
        .Reference("UIParticleRoot", &ArtifactParticleCtrl::UIParticleRoot)
        .Reference("ParticleSystem", &ArtifactParticleCtrl::ParticleSystem);
    return true;
}();

}  // namespace

void ArtifactParticleCtrl::Awake() {
    (void)registered;
    if (!UIParticleRoot.IsAlive() || !ParticleSystem.IsAlive()) return;
    if (GetComponentInParent<Vell::Canvas>().IsSet()) {
        Vell::Ref<Vell::UIParticle> adapter = UIParticleRoot->GetComponent<Vell::UIParticle>();
        if (!adapter.IsSet()) adapter = UIParticleRoot->AddComponent<Vell::UIParticle>();
        adapter->scale = 1.0f;
        adapter->RefreshParticles();
    }
    ParticleSystem->Play(true);
}

}  // namespace App::Runtime::Common

#pragma once
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Anim/ParticleSystem.h"
#include "Vell/Core/GameObject.h"

namespace App::Runtime::Common {

// Starts an artifact model's effect; inside a screen the UI draws it.
class ArtifactParticleCtrl : public Oru::Core::UI::UIControllerOf<ArtifactParticleCtrl, Vell::Behaviour> {
public:
    Vell::Ref<Vell::GameObject> UIParticleRoot;
    Vell::Ref<Vell::ParticleSystem> ParticleSystem;

protected:
    void Awake() override;
};

}  // namespace App::Runtime::Common

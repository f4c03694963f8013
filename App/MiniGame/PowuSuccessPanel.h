/*
 * Plays a sound once when the panel starts, provided its audio source is alive; a copied panel has
 * that reference remapped.
 */
#pragma once
#include "Vell/Core/Component.h"
#include "Vell/Platform/Audio/AudioSource.h"

namespace Pinewick::Game {

class PowuSuccessPanel : public Vell::Cloneable<PowuSuccessPanel> {
public:
    Vell::Ref<Vell::AudioSource> audioSource;

    void Remap(const Vell::RefRemap& remap) override { remap(audioSource); }

protected:
    void Start() override {
        if (audioSource.IsAlive()) audioSource->Play();
    }
};

}  // namespace Pinewick::Game

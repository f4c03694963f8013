/*
 * An actor that accepts "die" only while its animator is in "default", and whose FahaiOuto plays a
 * clip before it reports the game as over.
 */
#pragma once
#include "App/MiniGame/EventBehaviour.h"

namespace Pinewick::Game {

class FaHaiBehaviour : public Vell::Cloneable<FaHaiBehaviour, EventBehaviour> {
public:
    Vell::Ref<Vell::Animator> fahaiAnimator;
    Vell::Ref<Vell::AudioClip> outuClip;
    Vell::Ref<Vell::AudioSource> audioSource;

    bool CheckState(std::string_view eventName) override;
    void FahaiOuto();

    void Remap(const Vell::RefRemap& remap) override {
        remap(fahaiAnimator);
        remap(audioSource);
    }
};

}  // namespace Pinewick::Game

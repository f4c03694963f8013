/*
 * An actor that links three animators: dropped pieces drive the fire's, and Diffuse reads the
 * snake's to decide whether the role's plays "change".
 */
#pragma once
#include "App/MiniGame/EventBehaviour.h"

namespace Pinewick::Game {

class FireBehaviour : public Vell::Cloneable<FireBehaviour, EventBehaviour> {
public:
    // Seconds between accepting "come" and starting the fire's sound.
    static constexpr float kFireSoundDelay = 0.5f;

    Vell::Ref<Vell::Animator> roleAnimtor;
    Vell::Ref<Vell::Animator> fireAnimtor;
    Vell::Ref<Vell::Animator> snakeAnimtor;
    Vell::Ref<Vell::AudioSource> fireAudioSouce;

    bool CheckState(std::string_view eventName) override;
    void Diffuse();

    void Remap(const Vell::RefRemap& remap) override {
        remap(roleAnimtor);
        remap(fireAnimtor);
        remap(snakeAnimtor);
        remap(fireAudioSouce);
    }
};

}  // namespace Pinewick::Game

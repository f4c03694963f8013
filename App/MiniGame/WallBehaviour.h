/*
 * Declares the wall actor, which links the hammer, the hole, the weather, the newspaper and the
 * board. Rain and Fixied are public for the animator hook; the steps behind CheckState stay
 * private.
 */
#pragma once
#include <vector>

#include "App/MiniGame/EventBehaviour.h"
#include "Vell/Assets/Sprite.h"
#include "Vell/UI/Image.h"

namespace Pinewick::Game {

class WallBehaviour : public Vell::Cloneable<WallBehaviour, EventBehaviour> {
public:
    // Time for one swing, forward or back; a full blow cycle takes two.
    static constexpr float kSwing = 0.5f;
    static constexpr float kStepAfterKnocks = 0.1f;

    Vell::Ref<Vell::Animator> wallAnimator;
    Vell::Ref<Vell::Animator> waterAnimator;
    Vell::Ref<Vell::Animator> rainAnimator;
    Vell::Ref<Vell::Animator> fireAnimator;
    Vell::Ref<Vell::Animator> baozhiAnimator;
    Vell::Ref<Vell::Image> mubanImg;
    Vell::Ref<Vell::Image> yanwuImg;
    Vell::Ref<Vell::Image> dongImg;
    Vell::Ref<Vell::Image> chuiImg;
    // One picture for each blow, in order; Knock asks for entries 0 to 2.
    std::vector<Vell::Ref<Vell::Sprite>> dongSpArray;
    Vell::Ref<Vell::AudioSource> audioSource;
    // Separate from audioSource, which carries the wind and is stopped by Fixied, so that stop
    // does not touch the knock sounds.
    Vell::Ref<Vell::AudioSource> dongAudioSource;
    Vell::Ref<Vell::AudioClip> windClip;
    Vell::Ref<Vell::AudioClip> knockClip;

    bool CheckState(std::string_view eventName) override;
    void Rain();
    void Fixied();

    void Remap(const Vell::RefRemap& remap) override;

private:
    void Knock();
    void BlowNewspaper();
    void ShowHole(std::size_t picture);
};

}  // namespace Pinewick::Game

/*
 * Declares the role actor, with its scene references, its clips and the tuning of its shake and
 * delays. CheckState is the way in for puzzle events, while the two Change methods are called by
 * the role's animator hook.
 */
#pragma once
#include <vector>

#include "App/MiniGame/EventBehaviour.h"
#include "Vell/Async/Tween.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Math/Vector2.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"

namespace Pinewick::Game {

class RoleBehaviour : public Vell::Cloneable<RoleBehaviour, EventBehaviour> {
public:
    // Distance swung to each side of home, in anchored units.
    static constexpr float kShakeOffset = 3.0f;
    static constexpr float kShakeOut = 0.06f;
    // Twice kShakeOut, because this leg crosses from +3 to -3, twice the distance of the first.
    static constexpr float kShakeBack = 0.12f;
    static constexpr float kDieDelay = 1.0f;
    static constexpr float kWinClipDelay = 1.5f;
    static constexpr Vell::Vector2 kXiaoQingPosition{624.0f, 279.0f};

    Vell::Ref<Vell::Animator> roleAnimator;
    Vell::Ref<Vell::RectTransform> roleRTs;
    // The looks in order: ChangeXiaoQing swaps entry 0 for 1 and ChangeFinally swaps 1 for 2. A
    // missing entry is skipped.
    std::vector<Vell::Ref<Vell::GameObject>> bodyArray;
    Vell::Ref<Vell::Image> cloth;
    Vell::Ref<Vell::Image> snakeHeadImg;
    Vell::Ref<Vell::Image> happyFaceImg;
    Vell::Ref<Vell::GameObject> fahaiObj;
    Vell::Ref<Vell::GameObject> shakeLeft;
    Vell::Ref<Vell::GameObject> shakeRight;
    Vell::Ref<Vell::AudioClip> dieClip;
    Vell::Ref<Vell::AudioClip> changeClip;
    Vell::Ref<Vell::AudioClip> winClip;
    std::vector<Vell::Ref<Vell::AudioClip>> randChatArray;
    Vell::Ref<Vell::AudioSource> audioSource;
    // The current cycle only; ShakeCycle replaces it each time round.
    Vell::Sequence shakeSeq;

    bool CheckState(std::string_view eventName) override;
    void ShowShake();
    void ChangeXiaoQing();
    void ChangeFinally();
    void OnTouchDown();

    void Remap(const Vell::RefRemap& remap) override;

protected:
    void Start() override;

private:
    void OnGamePass();
    void StopShake();
    // One out-and-back of the shake; the last step starts the next from `home`.
    void ShakeCycle(Vell::Vector2 home);

    // Lets the running cycle start another; StopShake and Remap clear it.
    bool shaking_ = false;
};

}  // namespace Pinewick::Game

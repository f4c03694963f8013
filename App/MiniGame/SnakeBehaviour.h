/*
 * Declares the snake actor and the scene parts it works on, some of which belong to other actors.
 * Its two Move methods are called by the snake's animator hook.
 */
#pragma once
#include "App/MiniGame/EventBehaviour.h"
#include "Vell/Anim/Animation.h"
#include "Vell/Math/Vector2.h"
#include "Vell/UI/CanvasGroup.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"

namespace Pinewick::Game {

class SnakeBehaviour : public Vell::Cloneable<SnakeBehaviour, EventBehaviour> {
public:
    Vell::Ref<Vell::Animator> snakeAnim;
    Vell::Ref<Vell::Animator> bodyAnim;
    Vell::Ref<Vell::RectTransform> bodyRTs;
    // Only read here: its "diffuse" state on layer 1 decides whether MoveToHole starts the role's
    // change.
    Vell::Ref<Vell::Animator> fireAnimator;
    Vell::Ref<Vell::RectTransform> snakeRTs;
    Vell::Ref<Vell::RectTransform> headImg;
    Vell::Ref<Vell::Image> snakeHeadImg;
    Vell::Ref<Vell::Animation> snakeHeadAnim;
    // Its alpha hides the moving snake once it is in the hole.
    Vell::Ref<Vell::CanvasGroup> canvasGroup;
    Vell::Ref<Vell::Image> gun;
    Vell::Ref<Vell::AudioClip> knockClip;
    Vell::Ref<Vell::AudioSource> audioSource;

    bool CheckState(std::string_view eventName) override;
    void MoveToRole();
    void MoveToHole();

    void Remap(const Vell::RefRemap& remap) override;
};

}  // namespace Pinewick::Game

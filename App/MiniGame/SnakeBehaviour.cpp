/*
 * Plays the snake's two journeys as tween sequences: first to the role, whom it injures, and later
 * away into the hole. The animator's "Move" and "knock" states start them through the state hooks.
 * Each sequence leaves out tweens whose target is gone but still runs its callbacks, and those
 * callbacks test their handles again because time has passed since the sequence was built.
 */
#include "App/MiniGame/SnakeBehaviour.h"

#include "App/MiniGame/PuzzleTweens.h"
#include "Vell/Async/Ease.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Transform.h"

namespace Pinewick::Game {

namespace {

// Hands the tween back so that easing can be set inside an Append call.
Vell::Tween Linear(Vell::Tween t) {
    t.SetEase(Vell::Ease::Linear);
    return t;
}

}  // namespace

// Only "start" is known, and it is accepted in any animator state.
bool SnakeBehaviour::CheckState(std::string_view eventName) {
    if (eventName == "start") {
        SetBool(snakeAnim, "start");
        return true;
    }
    return false;
}

void SnakeBehaviour::MoveToRole() {
    if (!snakeRTs.IsAlive()) return;
    // Put at the start point first, since the tween begins from wherever the snake then stands:
    // 880 units to x = 240 in 3 seconds.
    snakeRTs->anchoredPosition({1120.0f, -21.0f});
    Vell::Ref<SnakeBehaviour> self = SelfAs<SnakeBehaviour>();
    Vell::Sequence seq = Vell::Sequence::Create();
    seq.Append(Linear(AnchorPosTo(snakeRTs, {240.0f, -21.0f}, 3.0f)));
    if (headImg.IsAlive())
        seq.Append(Linear(RotateZTo(headImg, 10.0f, 0.3f))).Append(Linear(RotateZTo(headImg, 0.0f, 0.3f)));
    seq.AppendCallback([self] {
        if (!self.IsAlive()) return;
        if (self->snakeAnim.IsAlive()) self->snakeAnim->Play("Idle");
        if (self->bodyRTs.IsAlive())
            if (Vell::Ref<Vell::Transform> injury = self->bodyRTs->Find("injury"); injury.IsAlive())
                if (auto image = injury->gameObject()->GetComponent<Vell::Image>(); image.IsAlive())
                    Linear(FadeTo(image, 1.0f, 1.0f));
        // Set only after the snake has arrived and nodded, so the body is not marked injured while
        // the snake is still on its way.
        SetBool(self->bodyAnim, "Injury");
    });
    seq.SetOwner(Vell::Owner{this, [self] { return self.IsAlive(); }});
}

// With everything present the knock sounds at 1.0 s, the gun is gone at 1.5 s, the snake reaches
// the hole at 3.0 s and the head has faded in at 4.0 s. Without the gun the times move earlier,
// but the right step is still counted.
void SnakeBehaviour::MoveToHole() {
    Vell::Ref<SnakeBehaviour> self = SelfAs<SnakeBehaviour>();
    Vell::Sequence seq = Vell::Sequence::Create();
    if (gun.IsAlive())
        seq.Append(FadeTo(gun, 1.0f, 0.5f)).Append(Linear(RotateZTo(gun->transform(), 90.0f, 0.5f)));
    seq.AppendCallback([self] {
        if (self.IsAlive()) PlayClip(self->audioSource, self->knockClip);
    });
    if (gun.IsAlive()) seq.Append(FadeTo(gun, 0.0f, 0.5f));
    seq.AppendCallback([self] {
        if (!self.IsAlive()) return;
        if (self->snakeAnim.IsAlive()) self->snakeAnim->Play("Run");
        self->CountRightStep();
    });
    if (snakeRTs.IsAlive()) seq.Append(Linear(AnchorPosTo(snakeRTs, {918.0f, 158.0f}, 1.5f)));
    seq.AppendCallback([self] {
        // Hides the snake through its group's alpha and leaves the object active, as the closing
        // callback has still to run.
        if (self.IsAlive() && self->canvasGroup.IsAlive()) self->canvasGroup->alpha = 0.0f;
    });
    if (snakeHeadImg.IsAlive()) seq.Append(Linear(FadeTo(snakeHeadImg, 1.0f, 1.0f)));
    seq.AppendCallback([self] {
        if (!self.IsAlive()) return;
        if (self->snakeAnim.IsAlive()) self->snakeAnim->Play("done");
        // The role changes once both the snake is in the hole and the fire has diffused.
        if (InState(self->fireAnimator, 1, "diffuse")) {
            if (self->snakeHeadAnim.IsAlive()) self->snakeHeadAnim->Play();
            if (self->bodyAnim.IsAlive()) self->bodyAnim->Play("change", 2);
        }
        // Last, after the animators have been started, because it switches off the object that
        // this sequence belongs to.
        self->gameObject()->SetActive(false);
    });
    seq.SetOwner(Vell::Owner{this, [self] { return self.IsAlive(); }});
}

// Covers the scene references; knockClip is an asset and keeps its value.
void SnakeBehaviour::Remap(const Vell::RefRemap& remap) {
    remap(snakeAnim);
    remap(bodyAnim);
    remap(bodyRTs);
    remap(fireAnimator);
    remap(snakeRTs);
    remap(headImg);
    remap(snakeHeadImg);
    remap(snakeHeadAnim);
    remap(canvasGroup);
    remap(gun);
    remap(audioSource);
}

}  // namespace Pinewick::Game

/*
 * Drives the role's reactions in the puzzle. Events arrive through CheckState, which accepts one
 * only while the animator is in the state that step needs, so the animator itself holds the
 * puzzle's progress. The body changes are called from the animator's state hooks, and the GamePass
 * event ends the scene with the happy face and the win clip. An idle shake runs from Start as a
 * chain of short sequences, each starting the next until StopShake clears the shared flag.
 */
#include "App/MiniGame/RoleBehaviour.h"

#include "App/MiniGame/DelayToInvoke.h"
#include "App/MiniGame/EventManager.h"
#include "App/MiniGame/PowuGameEvent.h"
#include "App/MiniGame/PuzzleTweens.h"
#include "Vell/Async/Ease.h"
#include "Vell/Math/Random.h"

namespace Pinewick::Game {

namespace {

void Show(const Vell::Ref<Vell::GameObject>& object, bool on) {
    if (object.IsAlive()) object->SetActive(on);
}

void ShowBody(const std::vector<Vell::Ref<Vell::GameObject>>& bodies, std::size_t hide, std::size_t show) {
    if (hide < bodies.size()) Show(bodies[hide], false);
    if (show < bodies.size()) Show(bodies[show], true);
}

}  // namespace

// Subscribes to GamePass and starts the idle shake; the handler tests its handle first, because
// the event may come after this object is destroyed.
void RoleBehaviour::Start() {
    Vell::Ref<RoleBehaviour> self = SelfAs<RoleBehaviour>();
    EventManager<PowuGameEvent>::AddListener(PowuGameEvent::GamePass, self,
                                             [self](const Vell::Ref<Vell::Component>&) {
                                                 if (self.IsAlive()) self->OnGamePass();
                                             });
    ShowShake();
}

// Returns true only when the event was accepted in the current state. The steps chain through the
// animator: "bengdai" needs the "grass" state on layer 0, and "grass" in turn needs "Injury".
// Accepted right steps are counted; "die" and "outu" lead to game over and are not.
bool RoleBehaviour::CheckState(std::string_view eventName) {
    if (eventName == "grass" && InState(roleAnimator, 0, "Injury")) {
        CountRightStep();
        SetBool(roleAnimator, "grass");
        return true;
    }
    if (eventName == "die" && InState(roleAnimator, 1, "normal")) {
        PlayClip(audioSource, dieClip);
        SetBool(roleAnimator, "die");
        Vell::Ref<RoleBehaviour> self = SelfAs<RoleBehaviour>();
        // The game over waits for kDieDelay after the clip and the animation have been started;
        // "outu" below posts it at once.
        DelayToInvoke::DelayToInvokeDo(
            self,
            [self] {
                if (self.IsAlive()) self->PostGameOver();
            },
            kDieDelay);
        return true;
    }
    if (eventName == "outu" && InState(roleAnimator, 0, "Injury")) {
        PostGameOver();
        return true;
    }
    if (eventName == "bengdai" && InState(roleAnimator, 0, "grass")) {
        CountRightStep();
        SetBool(roleAnimator, "bengdai");
        return true;
    }
    if (eventName == "finally" && InState(roleAnimator, 2, "xiaoqing")) {
        CountRightStep();
        SetBool(roleAnimator, "finally");
        return true;
    }
    return false;
}

// Takes the current position as the centre of the shake, so call it with the role at rest and any
// earlier shake stopped; otherwise a swung-out position would become the new home.
void RoleBehaviour::ShowShake() {
    if (!roleRTs.IsAlive()) return;
    shaking_ = true;
    ShakeCycle(roleRTs->anchoredPosition());
}

// Needs a living roleRTs, which both callers check. Snapping to home first keeps small errors from
// adding up over the cycles. The swing goes 3 units right in 0.06, then 6 units left in 0.12, so
// both legs run at the same speed of 50 units per second.
void RoleBehaviour::ShakeCycle(Vell::Vector2 home) {
    roleRTs->anchoredPosition(home);
    Vell::Ref<RoleBehaviour> self = SelfAs<RoleBehaviour>();
    shakeSeq = Vell::Sequence::Create();
    shakeSeq
        .Append(AnchorPosTo(roleRTs, home + Vell::Vector2(kShakeOffset, 0.0f), kShakeOut)
                    .SetEase(Vell::Ease::Linear))
        .Append(AnchorPosTo(roleRTs, home - Vell::Vector2(kShakeOffset, 0.0f), kShakeBack)
                    .SetEase(Vell::Ease::Linear))
        .AppendCallback([self, home] {
            if (self.IsAlive() && self->shaking_ && self->roleRTs.IsAlive()) self->ShakeCycle(home);
        });
    shakeSeq.SetOwner(Vell::Owner{this, [self] { return self.IsAlive(); }});
}

void RoleBehaviour::StopShake() {
    // Cleared before the kill, so the closing callback cannot start another cycle if it still
    // runs.
    shaking_ = false;
    shakeSeq.Kill(true);
}

void RoleBehaviour::OnGamePass() {
    StopShake();
    Show(shakeLeft, false);
    Show(shakeRight, false);
    if (happyFaceImg.IsAlive()) FadeTo(happyFaceImg, 1.0f, 1.0f);
    Vell::Ref<RoleBehaviour> self = SelfAs<RoleBehaviour>();
    DelayToInvoke::DelayToInvokeDo(
        self,
        [self] {
            if (self.IsAlive()) PlayClip(self->audioSource, self->winClip);
        },
        kWinClipDelay);
}

// Run when the animator enters "xiaoqing". The order matters: the old shake must end before the
// role is moved, and the new one must start after, since ShowShake takes its home from the
// position set here.
void RoleBehaviour::ChangeXiaoQing() {
    PlayClip(audioSource, changeClip);
    StopShake();
    ShowBody(bodyArray, 0, 1);
    if (snakeHeadImg.IsAlive()) snakeHeadImg->gameObject()->SetActive(false);
    if (roleRTs.IsAlive()) roleRTs->anchoredPosition(kXiaoQingPosition);
    Show(fahaiObj, true);
    ShowShake();
}

void RoleBehaviour::ChangeFinally() {
    ShowBody(bodyArray, 1, 2);
    if (cloth.IsAlive()) FadeTo(cloth, 1.0f, 1.0f);
}

void RoleBehaviour::OnTouchDown() {
    if (randChatArray.empty()) return;
    // The pick indexes the list directly, so the code counts on Range leaving out its upper bound:
    // three clips give 0, 1 or 2. The empty list has returned above.
    const int pick = Vell::Random::Range(0, static_cast<int>(randChatArray.size()));
    PlayClip(audioSource, randChatArray[static_cast<std::size_t>(pick)]);
}

// Points the references to objects and components at their counterparts through the remap. The
// audio clips are assets and are left as they are. The sequence and the flag are reset so that a
// copy does not share the source's running shake.
void RoleBehaviour::Remap(const Vell::RefRemap& remap) {
    remap(roleAnimator);
    remap(roleRTs);
    remap(bodyArray);
    remap(cloth);
    remap(snakeHeadImg);
    remap(happyFaceImg);
    remap(fahaiObj);
    remap(shakeLeft);
    remap(shakeRight);
    remap(audioSource);
    shakeSeq = {};
    shaking_ = false;
}

}  // namespace Pinewick::Game

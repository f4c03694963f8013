/*
 * Gives the picture's actors their way to report a right step or a lost game through EventManager,
 * with the actor itself as sender, and adds animator and audio helpers that do nothing on a dead
 * reference.
 */
#include "App/MiniGame/EventBehaviour.h"

#include "App/MiniGame/EventManager.h"
#include "App/MiniGame/PowuCommon.h"
#include "App/MiniGame/PowuGameEvent.h"

namespace Pinewick::Game {

void EventBehaviour::CountRightStep() {
    ++PowuCommon::RightStepNums;
    // Delivery is synchronous: the level has judged the new count by the time this returns.
    EventManager<PowuGameEvent>::PostNotification(PowuGameEvent::CheckGameResult, SelfAs<EventBehaviour>());
}

void EventBehaviour::PostGameOver() {
    EventManager<PowuGameEvent>::PostNotification(PowuGameEvent::GameOver, SelfAs<EventBehaviour>());
}

bool InState(const Vell::Ref<Vell::Animator>& animator, int layer, std::string_view state) {
    return animator.IsAlive() && layer < animator->layerCount() &&
           animator->GetCurrentAnimatorStateInfo(layer).IsName(state);
}

void SetBool(const Vell::Ref<Vell::Animator>& animator, std::string_view name) {
    if (animator.IsAlive()) animator->SetBool(name, true);
}

void PlayClip(const Vell::Ref<Vell::AudioSource>& source, const Vell::Ref<Vell::AudioClip>& clip) {
    if (!source.IsAlive()) return;
    source->clip = clip;
    source->Play();
}

}  // namespace Pinewick::Game

/*
 * Decides by event name and animator state which pieces the fire uses up: "come" in any state,
 * "explosion" only after that, and "diffuse" only during the explosion.
 */
#include "App/MiniGame/FireBehaviour.h"

#include "App/MiniGame/DelayToInvoke.h"
#include "Vell/Core/GameObject.h"

namespace Pinewick::Game {

bool FireBehaviour::CheckState(std::string_view eventName) {
    if (eventName == "come") {
        CountRightStep();
        SetBool(fireAnimtor, "come");
        Vell::Ref<Vell::AudioSource> sound = fireAudioSouce;
        DelayToInvoke::DelayToInvokeDo(
            SelfAs<FireBehaviour>(),
            [sound] {
                if (sound.IsAlive()) sound->Play();
            },
            kFireSoundDelay);
        return true;
    }
    if (eventName == "explosion" && InState(fireAnimtor, 1, "default") &&
        (InState(fireAnimtor, 0, "continue") || InState(fireAnimtor, 0, "come"))) {
        CountRightStep();
        if (fireAnimtor.IsAlive()) fireAnimtor->Play("explosion");
        return true;
    }
    // Uses up the piece without counting a right step, unlike the two cases above.
    if (eventName == "diffuse" && InState(fireAnimtor, 0, "explosion")) {
        SetBool(fireAnimtor, "diffuse");
        return true;
    }
    return false;
}

void FireBehaviour::Diffuse() {
    // A switched-off snake counts as gone too, since its animator need not have reached "done". A
    // dead reference counts as neither, so the role then stays as it is.
    const bool snakeGone = InState(snakeAnimtor, 0, "done") ||
                           (snakeAnimtor.IsAlive() && !snakeAnimtor->gameObject()->activeSelf());
    if (snakeGone && roleAnimtor.IsAlive()) roleAnimtor->Play("change", 2);
}

}  // namespace Pinewick::Game

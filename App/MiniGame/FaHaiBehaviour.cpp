#include "App/MiniGame/FaHaiBehaviour.h"

namespace Pinewick::Game {

bool FaHaiBehaviour::CheckState(std::string_view eventName) {
    bool accepted = false;
    if (eventName == "die" && InState(fahaiAnimator, 0, "default")) {
        CountRightStep();
        accepted = true;
    }
    // Every piece dropped on FaHai leaves its bool, used or not: the machine's
    // transitions to "outu" hang on the wrong ones.
    SetBool(fahaiAnimator, eventName);
    return accepted;
}

void FaHaiBehaviour::FahaiOuto() {
    PlayClip(audioSource, outuClip);
    PostGameOver();
}

}  // namespace Pinewick::Game

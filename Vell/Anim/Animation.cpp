/*
 * Moves a playing clip's clock on and ends playback at its length.
 */
#include "Vell/Anim/Animation.h"

#include "Vell/Core/Time.h"

namespace Vell {

void Animation::Update() {
    if (!playing_) return;
    time_ += Time::deltaTime;
    if (time_ >= length) playing_ = false;
}

}  // namespace Vell

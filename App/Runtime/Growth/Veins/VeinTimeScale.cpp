#include "App/Runtime/Growth/Veins/VeinTimeScale.h"

#include "Vell/Core/Time.h"

namespace App::Runtime::Growth {

void VeinTimeScale::Set(int scale) {
    if (scale == 1) return Release();
    Vell::Time::timeScale = static_cast<float>(scale);
    held_ = true;
}

void VeinTimeScale::Release() {
    // Not held: the scale is someone else's (a paused or sped-up battle).
    if (!held_) return;
    Vell::Time::timeScale = 1.0f;
    held_ = false;
}

}  // namespace App::Runtime::Growth

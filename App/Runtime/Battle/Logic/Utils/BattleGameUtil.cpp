#include "App/Runtime/Battle/Logic/Utils/BattleGameUtil.h"

#include "Vell/Core/Time.h"

namespace App::Runtime::Battle {

bool BattleTimer::HaveSleptFor(float newTime) {
    if (bSleep) return true;
    const float period = newTime > 0.0f ? newTime : fTotalTime;
    if (fRemainTime > period) {
        bSleep = true;
        return true;
    }
    fRemainTime += Vell::Time::deltaTime;
    return false;
}

}  // namespace App::Runtime::Battle

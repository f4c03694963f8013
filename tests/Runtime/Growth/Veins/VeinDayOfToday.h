#pragma once
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Growth/Veins/VeinModel.h"

namespace App::Runtime::Growth::Test {

// The veins' day as a login of today leaves it, for a game made without a login: without one the
// day counted is none, always another day, and the tick would ask for it.
inline void HoldVeinDayOfToday() {
    if (auto* veins = GameArchitecture::Interface().GetModel<VeinModel>())
        veins->LastLoginTime = VeinModel::NowUnixTime();
}

}  // namespace App::Runtime::Growth::Test

#pragma once
#include "App/Runtime/Activities/SevenDayLoginModel.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "Oru/Core/Utils/TimeUtil.h"

namespace App::Runtime::Activities::Test {

// The seven-day login's day as a login of today leaves it, for a game made without a login: its check
// asks for the new day every five seconds while the day differs, so idle frames would not stay idle.
inline void HoldSevenDayLoginDayOfToday() {
    if (auto* login = GameArchitecture::Interface().GetModel<SevenDayLoginModel>())
        login->LastLoginTime = Oru::Core::Utils::TimeUtil::CurrentUnixTime();
}

}  // namespace App::Runtime::Activities::Test

#pragma once
#include <cstdint>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/IndividuationModel.h"
#include "Oru/Core/Utils/TimeUtil.h"

namespace App::Runtime::Profile::Test {

// The profile as a login of today leaves it, for a game made without a login: its day rollover
// has nothing to ask, so the screens' idle frames stay idle.
inline void HoldProfileOfToday() {
    if (auto* profile = GameArchitecture::Interface().GetModel<Progression::IndividuationModel>())
        profile->LastLoginTime = static_cast<std::int64_t>(Oru::Core::Utils::TimeUtil::CurrentUnixTime());
}

}  // namespace App::Runtime::Profile::Test

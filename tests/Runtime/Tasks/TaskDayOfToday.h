#pragma once
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Tasks/TaskModel.h"
#include "Oru/Core/Utils/TimeUtil.h"

namespace App::Runtime::Tasks::Test {

// The task day as a login of today leaves it, for a game made without a login: the tasks ask for their
// new day every five seconds while the day differs, so idle frames would not stay idle.
inline void HoldTaskDayOfToday() {
    if (auto* tasks = GameArchitecture::Interface().GetModel<TaskModel>())
        tasks->LastLoginTime = Oru::Core::Utils::TimeUtil::CurrentUnixTime();
}

}  // namespace App::Runtime::Tasks::Test

#pragma once
#include <functional>
#include <map>
#include <string>

#include "App/Runtime/Tasks/TaskSystem.h"

namespace App::Runtime::Tasks {

// The named jumps from a task to the place where it is done. Design data
// names them, so they are found by name.
class TaskJumpCondition {
public:
    static std::map<std::string, TaskSystem::JumpAction, std::less<>> Registry();
};

}  // namespace App::Runtime::Tasks

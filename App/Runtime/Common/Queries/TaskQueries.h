#pragma once
#include <cstdint>
#include <typeindex>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/Architecture/Rules.h"

// What the other features and the shared services read of the daily and main-line tasks, and the
// task jumps they share.
// The feature registers its system or model in the game architecture under
// these interfaces as well; while it is not registered an interface is
// missing, which the readers take as "nothing to show".
namespace App::Runtime::Common {

using Oru::Core::Architecture::IUtility;

class ITaskQueries : public IUtility {
public:
    virtual bool HaveCanReceiveRewardTask(bool isRedDot, cfg::TaskType type) const = 0;
    // Opens the screen the jump row names, closing `closeViews` first.
    virtual void JumpToTargetView(std::int32_t id, std::vector<std::type_index> closeViews) = 0;
};

// A progress push was applied to the task model.
struct TaskProgressChangeEvent {};
// A claim or a one-key claim succeeded.
struct SuccessReceiveTaskRewardEvent {};

}  // namespace App::Runtime::Common

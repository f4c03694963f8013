#pragma once

namespace App::Runtime::Activities {

// A progress push was applied to the task model.
struct TaskProgressChangeEvent {};
// A claim or a one-key claim succeeded.
struct SuccessReceiveTaskRewardEvent {};

}  // namespace App::Runtime::Activities

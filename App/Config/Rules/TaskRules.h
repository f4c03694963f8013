#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"

namespace cfg::Rules {

// The amount a condition's progress must reach; 0 for a null condition.
std::int64_t TaskTarget(const Task::TaskConType* condition);

// The target of a daily or main-line task's condition: as TaskTarget, but 0
// for the kinds those tasks count without a target.
std::int64_t ListTaskTarget(const Task::TaskConType* condition);

struct TaskStage {
    const Task::ConditionAndReward* Stage = nullptr;  // null: the task has no stage
    std::int64_t Target = 0;
    bool Reached = false;
    bool Finished = false;
};
// The stage shown for `claimed` stages claimed: the one at that count, or the
// last once all are claimed.
TaskStage CurrentStage(const Task::TasksCfg& task, std::int32_t claimed, std::int64_t progress);

// Every "{0}" replaced by the decimal target; nothing else is touched.
std::string TaskText(const std::string& desc, std::int64_t target);

// The tasks of one type open at `highestChapter`, in table order.
std::vector<const Task::TasksCfg*> ListedTasks(const Task::Tasks& table, TaskType type,
                                               std::int32_t highestChapter);

}  // namespace cfg::Rules

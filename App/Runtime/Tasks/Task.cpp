/*
 * Works out what stage a task is at by setting the server's counters in Base against the
 * design-data row in Cfg. A row found by id is looked up afresh at each use, and the other answers
 * build on StageCount and ShownStage.
 */
#include "App/Runtime/Tasks/Task.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/TaskRules.h"
#include "App/Runtime/Tasks/TaskModel.h"

namespace App::Runtime::Tasks {

TaskRow TaskRow::ById(std::int32_t id) {
    TaskRow row;
    row.id_ = id;
    row.byId_ = true;
    return row;
}

const cfg::Task::TasksCfg* TaskRow::get() const {
    if (!byId_) return row_;
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    const cfg::Task::Tasks* table = tables ? tables->Tasks() : nullptr;
    return table ? table->GetOrDefault(id_) : nullptr;
}

std::int32_t Task::StageCount() const {
    return Cfg ? static_cast<std::int32_t>(Cfg->ConditionAndReward.size()) : 0;
}

bool Task::IsFinished() const {
    return Base.receiverewardnum() >= StageCount();
}

const cfg::Task::ConditionAndReward* Task::ShownStage() const {
    return Cfg ? cfg::Rules::CurrentStage(*Cfg, Base.receiverewardnum(), Base.progress()).Stage : nullptr;
}

std::int32_t Task::ShownTarget() const {
    const cfg::Task::ConditionAndReward* stage = ShownStage();
    return stage ? Tasks::TaskModel::GetTaskProgressByType(stage->Condition.get()) : 0;
}

bool Task::IsClaimable() const {
    // The finished test guards the task without a row: its target is 0, which any progress from 0
    // up would meet, but having 0 stages already makes it finished.
    return !IsFinished() && Base.progress() >= ShownTarget();
}

}  // namespace App::Runtime::Tasks

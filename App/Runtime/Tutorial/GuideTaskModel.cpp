/*
 * Keeps the server's guide-task records in a map ordered by their config rows. Login data rebuilds
 * the map, and single records overwrite or add to it; both paths end in Sort, which also drops
 * tasks whose row is gone. The current task shares its object with the map, so an update through
 * either is seen by both.
 */
#include "App/Runtime/Tutorial/GuideTaskModel.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Tasks/TaskModel.h"
#include "Oru/App/Api/UserApi.h"

namespace App::Runtime::Tutorial {

namespace {

const cfg::GuideTaskCfg* RowOf(std::int32_t id) {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    const cfg::GuideTask* table = tables ? tables->GuideTask() : nullptr;
    return table ? table->GetOrDefault(id) : nullptr;
}

// A new record field has to be added here to reach the held copy.
void Copy(::App::GuideTaskInfoData& into, const ::App::GuideTaskInfoData& from) {
    into.set_id(from.id());
    into.set_progress(from.progress());
    into.set_isreceive(from.isreceive());
}

}  // namespace

const cfg::GuideTaskCfg* GuideTaskData::Cfg() const {
    return RowOf(Base.id());
}

std::int32_t GuideTaskData::Target() const {
    const cfg::GuideTaskCfg* row = Cfg();
    // A task without a row thus counts as complete at progress 0, so test Cfg() first where that
    // matters.
    return row ? Tasks::TaskModel::GetTaskProgressByType(row->Condition.get()) : 0;
}

void GuideTaskModel::LoadData() {
    LoadData(
        Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetAllGuideTaskDataResponse>().get());
}

void GuideTaskModel::LoadData(const ::Server::GetAllGuideTaskDataResponse* data) {
    TaskMap.Clear();
    CurrActiveTask.reset();
    // No login data leaves the map empty and no task current.
    if (data == nullptr) return;
    for (const ::App::GuideTaskInfoData& r : data->tasklist()) {
        if (RowOf(r.id()) == nullptr) continue;
        // An id named twice keeps its first record.
        if (TaskMap.Find(r.id()) != nullptr) continue;
        auto task = std::make_shared<GuideTaskData>();
        Copy(task->Base, r);
        TaskMap.Add(r.id(), std::move(task));
    }
    SetCurrActiveTask(data->curractivetask());
    Sort();
}

void GuideTaskModel::Sort() {
    std::vector<GuideTaskPtr> tasks;
    tasks.reserve(TaskMap.Count());
    for (const auto& [id, task] : TaskMap)
        if (task->Cfg() != nullptr) tasks.push_back(task);
    // Stable, so tasks with equal SortId keep their earlier order: 20, 10a, 10b becomes 10a, 10b,
    // 20.
    std::stable_sort(tasks.begin(), tasks.end(), [](const GuideTaskPtr& a, const GuideTaskPtr& b) {
        return a->Cfg()->SortId < b->Cfg()->SortId;
    });
    TaskMap.Clear();
    for (GuideTaskPtr& task : tasks) {
        // Read before the move, since a moved-from pointer is null and the order of argument
        // evaluation is not fixed.
        const std::int32_t id = task->Base.id();
        TaskMap.Set(id, std::move(task));
    }
    if (CurrActiveTask && TaskMap.Find(CurrActiveTask->Base.id()) == nullptr) CurrActiveTask.reset();
}

void GuideTaskModel::SetGuideTaskData(const ::App::GuideTaskInfoData* info) {
    if (info == nullptr) return;
    if (GuideTaskPtr* held = TaskMap.Find(info->id())) {
        // Written into the held object, so CurrActiveTask sees the change when it is the same
        // task.
        Copy((*held)->Base, *info);
    } else {
        const cfg::GuideTaskCfg* row = RowOf(info->id());
        if (row == nullptr) return;
        auto task = std::make_shared<GuideTaskData>();
        Copy(task->Base, *info);
        TaskMap.Set(row->Id, std::move(task));
    }
    Sort();
}

void GuideTaskModel::SetCurrActiveTask(std::int32_t id) {
    const GuideTaskPtr* found = TaskMap.Find(id);
    // An unknown id clears the current task instead of keeping the old one.
    CurrActiveTask = found ? *found : nullptr;
}

GuideTaskPtr GuideTaskModel::Find(std::int32_t id) const {
    const GuideTaskPtr* found = TaskMap.Find(id);
    return found ? *found : nullptr;
}

}  // namespace App::Runtime::Tutorial

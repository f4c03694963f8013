/*
 * Holds the tasks, fills them from the login data, applies progress pushes to them and keeps them
 * in display order. OnInit loads first and then subscribes, so a push finds tasks to update.
 * LoadData and OnUpdateTaskProgress both call Sort once the counters are set, and code elsewhere
 * that changes a task's counters has to do the same.
 */
#include "App/Runtime/Tasks/TaskModel.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/TaskRules.h"
#include "App/Runtime/Common/Queries/TaskQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Net/ApiManager.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Tasks {

namespace {

const cfg::Task::Tasks* Table() {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    return tables ? tables->Tasks() : nullptr;
}

// The display rank: unfinished before finished; among unfinished, a task
// with progress before one without, more progress first among those without,
// and claimable before unclaimable among those with.
auto Rank(const Task& t) {
    // Tuples compare left to right, false before true: a started, claimable task gives (false,
    // false, 0), one started but short of its target (false, false, 1), an untouched one (false,
    // true, 0) and a finished one (true, false, 0).
    const bool finished = t.IsFinished();
    const bool started = t.Base.progress() >= 1;
    const std::int64_t less =
        started ? (t.IsClaimable() ? 0 : 1) : -static_cast<std::int64_t>(t.Base.progress());
    return std::tuple(finished, !finished && !started, finished ? 0 : less);
}

}  // namespace

std::int32_t TaskModel::GetTaskProgressByType(const cfg::Task::TaskConType* condition) {
    const std::int64_t target = cfg::Rules::ListTaskTarget(condition);
    // Clamped because a plain cast would change the value of a larger target; 3,000,000,000
    // becomes 2,147,483,647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        target, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void TaskModel::OnInit() {
    LoadData(Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetAllTaskDataResponse>().get());
    subscriptions_.Clear();
    // The callback holds a bare this, so the subscription must end before the model does.
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::TaskProgressUpdateResponse>(
        [this](const Oru::App::ProtoMsgPtr& msg) {
            if (msg) OnUpdateTaskProgress(*msg);
        }));
}

void TaskModel::ClearData() {
    subscriptions_.Clear();
    _tasks.Clear();
}

void TaskModel::LoadData(const ::Server::GetAllTaskDataResponse* data) {
    if (data == nullptr) {
        Vell::Log::Warning("ErrMsg:TaskData Load Fail");
        return;
    }
    std::vector<::App::TaskInfoData> records(data->taskinfodata().begin(), data->taskinfodata().end());
    // The display sort is stable, so starting from id order leaves newly loaded tasks of equal
    // rank in ascending id.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a.id() < b.id(); });
    const cfg::Task::Tasks* table = Table();
    for (const ::App::TaskInfoData& r : records) {
        const cfg::Task::TasksCfg* row = table ? table->GetOrDefault(r.id()) : nullptr;
        // A record without a row is dropped, so each task stored here had its row at load time.
        if (row == nullptr) continue;
        auto task = std::make_shared<Task>();
        task->Base.set_id(r.id());
        task->Base.set_progress(r.progress());
        task->Base.set_receiverewardnum(r.receiverewardnum());
        task->Cfg = TaskRow::ById(r.id());
        _tasks.Set(r.id(), std::move(task));
    }
    Sort();
    LastLoginTime = data->lastlogintime();
    InvitedFriends.insert(InvitedFriends.end(), data->invitedfriends().begin(), data->invitedfriends().end());
}

void TaskModel::OnUpdateTaskProgress(const google::protobuf::Message& msg) {
    const auto* push = dynamic_cast<const ::Server::TaskProgressUpdateResponse*>(&msg);
    if (push == nullptr || push->tasks().empty()) return;
    // Lowered after the first completion, so one push tracks at most one even if it completes
    // several tasks.
    bool report = true;
    for (const ::App::TaskInfoData& r : push->tasks()) {
        const TaskPtr* found = _tasks.Find(r.id());
        if (found == nullptr) continue;
        Task& task = **found;
        if (report) {
            // Tested against the old counters, before they are overwritten below: with a target of
            // 5, going from 4 to 5 reports, going from 5 to 6 does not.
            const std::int32_t target = task.ShownTarget();
            if (task.Base.progress() < target && r.progress() >= target) {
                Oru::App::Stats::StatsProperties props;
                const bool daily = task.Cfg && task.Cfg->Type == cfg::TaskType::Daily;
                props.Set("mission_type", std::string(daily ? "日常任务" : "主线任务"));
                Common::Track("mission_complete", &props);
                report = false;
            }
        }
        task.Base.set_progress(r.progress());
        task.Base.set_receiverewardnum(r.receiverewardnum());
    }
    // Sorted before the events go out, so listeners read the new order.
    Sort();
    Oru::Core::Architecture::IArchitecture* game = GetArchitecture();
    if (game == nullptr) return;
    game->SendEvent(Common::TaskProgressChangeEvent{});
    game->SendEvent(Common::DailyTaskRewardReceiveStatusChangeEvent{});
    game->SendEvent(Common::MainLineTaskRewardReceiveStatusChangeEvent{});
}

TaskPtr TaskModel::GetTaskById(std::int32_t id) const {
    const TaskPtr* found = _tasks.Find(id);
    return found ? *found : nullptr;
}

std::optional<std::vector<TaskPtr>> TaskModel::GetTasksByType(const cfg::Task::TaskConType& condition) const {
    // An empty model gives nullopt, while a model without a matching task gives an empty list.
    if (_tasks.Empty()) return std::nullopt;
    std::vector<TaskPtr> out;
    for (const auto& [id, task] : _tasks) {
        const cfg::Task::ConditionAndReward* first =
            task->Cfg && !task->Cfg->ConditionAndReward.empty() ? &task->Cfg->ConditionAndReward[0] : nullptr;
        if (first && first->Condition.get() && first->Condition->GetTypeId() == condition.GetTypeId())
            out.push_back(task);
    }
    return out;
}

void TaskModel::Sort() {
    std::vector<TaskPtr> tasks;
    tasks.reserve(_tasks.Count());
    for (const auto& [id, task] : _tasks) tasks.push_back(task);
    std::stable_sort(tasks.begin(), tasks.end(),
                     [](const TaskPtr& l, const TaskPtr& r) { return Rank(*l) < Rank(*r); });
    // Refilling the map in rank order is what sets its iteration order. The task objects stay the
    // same, so pointers held elsewhere remain good, but Sort must not run while someone iterates
    // over GetTaskDic.
    _tasks.Clear();
    for (TaskPtr& t : tasks) {
        // Read before the move empties t.
        const std::int32_t id = t->Base.id();
        _tasks.Set(id, std::move(t));
    }
}

}  // namespace App::Runtime::Tasks

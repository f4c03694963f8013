/*
 * Carries out the player's task actions and asks the server for an update when the day changes.
 * OnInit fetches the model, the chapter queries and the jump actions, then sets up the event
 * subscriptions and a repeating timer; ClearData ends both, as they call back into this object.
 * Requests go out through TaskApi. For claims and the day change, a good reply brings the model up
 * to date before events are sent, so listeners see current data.
 */
#include "App/Runtime/Tasks/TaskSystem.h"

#include <utility>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Queries/TaskQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Tasks/TaskJumpCondition.h"
#include "Oru/App/Events/AppEvents.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/DeviceClock.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Tasks {

using Oru::App::ReplyPtr;
using Oru::Core::Utils::TimeUtil;

namespace {
void LogRefusal(const ReplyPtr& reply) {
    Vell::Log::Error(reply ? reply->result().errmsg() : std::string("task request: no reply"));
}
}  // namespace

TaskSystem::~TaskSystem() {
    // The timer's callback holds a bare this and must not fire after destruction.
    _timer.Cancel();
}

void TaskSystem::OnInit() {
    _model = GetModel<TaskModel>();
    _chapterModle = GetUtility<Common::IChapterQueries>();
    _jumpActions = TaskJumpCondition::Registry();
    subscriptions_.Clear();
    subscriptions_.Add(RegisterEvent<Common::SuccessWatchAdEvent>(
        [this](const Common::SuccessWatchAdEvent&) { WatchAD(); }));
    subscriptions_.Add(
        Oru::Core::EventSystems::TypeEventSystem::Global().Register<Oru::App::Events::EnterForegroundEvent>(
            [this](const Oru::App::Events::EnterForegroundEvent&) { OnShareEnd(); }));
    // Cancelled first, so a second OnInit does not leave two timers running.
    _timer.Cancel();
    _timer = Vell::Timer::Start(
        kTimeChangeSeconds, [this] { OnTimeChange(); }, Vell::TimerSettings().Loop());
}

void TaskSystem::ClearData() {
    _timer.Cancel();
    _timer = Vell::Timer();
    subscriptions_.Clear();
}

void TaskSystem::SendClaimEvents() const {
    SendEvent(Common::SuccessReceiveTaskRewardEvent{});
    SendEvent(Common::DailyTaskRewardReceiveStatusChangeEvent{});
    SendEvent(Common::MainLineTaskRewardReceiveStatusChangeEvent{});
}

void TaskSystem::ReceiveReward(std::int32_t id) {
    const TaskPtr task = _model ? _model->GetTaskById(id) : nullptr;
    // Checked locally, so no request is sent for a task that is unknown, lacks its row or is not
    // claimable.
    if (!task || !task->Cfg || !task->IsClaimable()) return;
    // The reply may come after this system is gone; the lock then fails and the reply is dropped.
    std::weak_ptr<TaskSystem*> weak = self_;
    _taskApi.ReceiveReward(id, [weak, task](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self) return;
        if (!Common::Succeeded(reply)) return LogRefusal(reply);
        TaskSystem& system = **self;
        if (reply->has_receivetaskrewardresponse() && reply->receivetaskrewardresponse().has_taskinfodata()) {
            // Only the claimed count is taken over. It can change the task's shown stage and rank,
            // hence the sort.
            task->Base.set_receiverewardnum(
                reply->receivetaskrewardresponse().taskinfodata().receiverewardnum());
            system._model->Sort();
        }
        system.SendClaimEvents();
    });
}

void TaskSystem::OneKeyReceiveReward() {
    // With false the type argument is ignored, so a claimable task of any type lets the request
    // through.
    if (!HaveCanReceiveRewardTask(false, cfg::TaskType::Daily)) return;
    std::weak_ptr<TaskSystem*> weak = self_;
    _taskApi.OneKeyReceiveReward([weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self) return;
        if (!Common::Succeeded(reply)) return LogRefusal(reply);
        // The claimed stages came as progress pushes, applied before this callback.
        (*self)->_model->Sort();
        (*self)->SendClaimEvents();
    });
}

void TaskSystem::OnTimeChange() {
    if (!_model) return;
    if (TimeUtil::IsSameDay(TimeUtil::ToLocalDateTime(_model->LastLoginTime), TimeUtil::LocalNow())) return;
    // A LastLoginTime on a later day also fails the same-day test, but it asks for nothing.
    if (!(_model->LastLoginTime < TimeUtil::CurrentUnixTime())) return;
    // Counts failed replies since the last success; at the limit the ticks send nothing more.
    if (_exceptionCount >= kMaxExceptionCount) return;
    std::weak_ptr<TaskSystem*> weak = self_;
    _taskApi.TaskTimeChange([weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self) return;
        TaskSystem& system = **self;
        if (!Common::Succeeded(reply)) {
            ++system._exceptionCount;
            return;
        }
        // Once the stored time falls on the current local day, the same-day test above stops
        // further requests.
        if (reply->has_tasktimechangeresponse())
            system._model->LastLoginTime = reply->tasktimechangeresponse().lastlogintime();
        system.SendEvent(Common::DailyTaskRewardReceiveStatusChangeEvent{});
        system.SendEvent(Common::MainLineTaskRewardReceiveStatusChangeEvent{});
        system._exceptionCount = 0;
    });
}

void TaskSystem::WatchAD() {
    _taskApi.WatchAd(nullptr);
}

void TaskSystem::ShareGame() {
    // The platform's share action reports through BeginShareGame.
}

void TaskSystem::BeginShareGame() {
    _shareBeginTime = Vell::DeviceClock::UnixSeconds();
    _isSharing = true;
}

void TaskSystem::OnShareEnd() {
    if (!_isSharing) return;
    // Too short an absence leaves _isSharing set, so a later return to the foreground is still
    // measured from the same start.
    if (Vell::DeviceClock::UnixSeconds() - _shareBeginTime < kShareSeconds) return;
    _isSharing = false;
    // Captures nothing, since the reply is only logged.
    _taskApi.ShareGame([](const ReplyPtr& reply) {
        if (Common::Succeeded(reply))
            Vell::Log::Info("-----分享成功-----");
        else
            Vell::Log::Warning("-----分享成功失败-----" + (reply ? reply->result().errmsg() : std::string()));
    });
}

bool TaskSystem::HaveCanReceiveRewardTask(bool isJudgeType, cfg::TaskType type) const {
    if (!_model) return false;
    for (const auto& [id, task] : _model->GetTaskDic())
        if (task->Cfg && task->IsClaimable() && (!isJudgeType || task->Cfg->Type == type)) return true;
    return false;
}

std::vector<TaskPtr> TaskSystem::GetAllTaskByType(cfg::TaskType type) const {
    std::vector<TaskPtr> out;
    if (!_model) return out;
    // Without chapter queries the highest chapter counts as 0. With a value of 3, a task whose
    // UnlockChapter is 3 is listed and one with 4 is not.
    const std::int32_t highest = _chapterModle ? _chapterModle->PassHighestChapter() : 0;
    for (const auto& [id, task] : _model->GetTaskDic())
        if (task->Cfg && task->Cfg->Type == type && task->Cfg->UnlockChapter <= highest) out.push_back(task);
    return out;
}

void TaskSystem::JumpToTargetView(std::int32_t id, std::vector<std::type_index> closeViews) {
    if (id < 1) return;
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    const cfg::Task::TaskJumpActionCfg* row =
        tables && tables->TaskJumpAction() ? tables->TaskJumpAction()->GetOrDefault(id) : nullptr;
    if (row == nullptr) return;
    const auto action = _jumpActions.find(std::string_view(row->ActionName));
    // A row may name an action that is not registered; the jump then does nothing.
    if (action == _jumpActions.end()) return;
    // Handed to the jump rather than run here, so the screens close only after its checks. The
    // list is moved into the closure because the jump may still hold it after this method has
    // returned.
    auto close = [closeViews = std::move(closeViews)] {
        auto ui = Oru::Core::UI::UIManager::Instance();
        for (const std::type_index& type : closeViews)
            if (ui->GetSingletonView(type)) ui->CloseView(type);
    };
    action->second(std::move(close)).Forget();
}

}  // namespace App::Runtime::Tasks

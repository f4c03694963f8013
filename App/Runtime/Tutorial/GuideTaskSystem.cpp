/*
 * Drives the guide-task chain over the model that OnInit fetches. On each late frame, an armed
 * guide that is not yet showing is tested against the current task's condition; when it holds, the
 * overlay opens at the stored step. Claims go out through the API, and a successful reply updates
 * the model's record and current task, while pushes update held tasks in place; both then send an
 * event. Reply and push callbacks hold a weak handle to the system, so one that arrives after its
 * end does nothing.
 */
#include "App/Runtime/Tutorial/GuideTaskSystem.h"

#include <memory>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Tutorial/GuideTaskViewParam.h"
#include "App/Runtime/Tutorial/ReceiveGuideTaskRewardCommand.h"
#include "App/Runtime/Tutorial/Views/GuideTaskView.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Stats/StatsService.h"
#include "Oru/Core/Manager/UpdateManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Tutorial {

using Oru::App::ReplyPtr;

namespace {

// Adding and removing both build the binding here, so the removal names the listener that was
// added.
Oru::Core::Action<> LateCheck(GuideTaskSystem* self) {
    return Oru::Core::Action<>::Bind<&GuideTaskSystem::OnLateUpdate>(self);
}

}  // namespace

// The late-update listener is bound to a raw pointer to this system, so it must be removed before
// the object goes.
GuideTaskSystem::~GuideTaskSystem() {
    Unhook();
}

void GuideTaskSystem::OnInit() {
    _model = GetModel<GuideTaskModel>();
    _conditions = &GuideTaskCondition::All();
    _nextActions = &GuideTaskNextAction::All();
    // A repeated init drops the old subscription first, so a push is not handled twice.
    subscriptions_.Clear();
    std::weak_ptr<GuideTaskSystem*> weak = self_;
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::GuideTaskProgressUpdateResponse>(
        [weak](const Oru::App::ProtoMsgPtr& msg) {
            if (const auto self = weak.lock(); self && msg) (*self)->OnTaskProgressChange(*msg);
        }));
    if (!_lateRegistered) {
        Oru::Core::Manager::MonoUpdateProviderExtension::AddLateUpdateListener(this, LateCheck(this));
        _lateRegistered = true;
    }
}

void GuideTaskSystem::Unhook() {
    subscriptions_.Clear();
    if (_lateRegistered) {
        Oru::Core::Manager::MonoUpdateProviderExtension::RemoveLateUpdateListener(this, LateCheck(this));
        _lateRegistered = false;
    }
}

void GuideTaskSystem::ClearData() {
    // The model and the flags stay: a fresh architecture brings its own.
    Unhook();
}

// No model and an empty map both count as all completed.
bool GuideTaskSystem::IsAllTaskCompleted() const {
    if (_model == nullptr) return true;
    for (const auto& [id, task] : _model->TaskMap)
        if (!task->IsReceive()) return false;
    return true;
}

bool GuideTaskSystem::IsComplete(std::int32_t id) const {
    const GuideTaskPtr task = _model ? _model->Find(id) : nullptr;
    return task && task->IsComplete();
}

bool GuideTaskSystem::IsReceive(std::int32_t id) const {
    const GuideTaskPtr task = _model ? _model->Find(id) : nullptr;
    return task && task->IsReceive();
}

void GuideTaskSystem::StopGuide() {
    _isGuideShowing = false;
    _isOpenGuide = false;
}

void GuideTaskSystem::OnLateUpdate() {
    if (!_isOpenGuide || _isGuideShowing || _model == nullptr) return;
    if (IsAllTaskCompleted()) {
        // Nothing is left to guide: disarm, and leave the tutorial's own overlay alone.
        _isOpenGuide = false;
        return;
    }
    if (_conditions == nullptr) return;
    const GuideTaskData* current = _model->CurrActiveTask.get();
    const cfg::GuideTaskCfg* row = current ? current->Cfg() : nullptr;
    if (row != nullptr && row->GuideId > 0) {
        CheckCondition();
    } else {
        // No current task, no row or no guide for it: disarm, so this is not asked again each
        // frame.
        StopGuide();
    }
}

// The caller has checked the model, the current task and its row. Missing steps, an unknown
// condition name or a false answer leave the guide armed, and the next late frame asks again.
void GuideTaskSystem::CheckCondition() {
    const cfg::GuideTaskCfg* row = _model->CurrActiveTask->Cfg();
    const cfg::GuideTaskStepCfg* steps = row->GuideId_Ref;
    if (steps == nullptr) return;
    const auto found = _conditions->find(steps->Condition.view());
    if (found == _conditions->end() || !found->second()) return;
    // Set before the opening starts, since opening may take several frames and each would
    // otherwise start another.
    _isGuideShowing = true;
    StartGuide(row->Id).Forget();
}

Vell::Task<void> GuideTaskSystem::StartGuide(std::int32_t id) {
    if (id < 1 || IsReceive(id)) co_return;
    const auto ui = Oru::Core::UI::UIManager::Instance();
    if (!ui.IsAlive()) co_return;
    auto param = std::make_shared<GuideTaskViewParam>();
    param->TaskId = id;
    param->StepIndex = _stepIndex;
    std::weak_ptr<GuideTaskSystem*> weak = self_;
    co_await ui->OpenView(typeid(GuideTaskView), std::move(param));
    // The step set for this opening is used up: a tap's 2 applies once, and the next guide starts
    // at 1.
    if (const auto self = weak.lock()) (*self)->_stepIndex = 1;
}

void GuideTaskSystem::ReceiveReward() {
    const GuideTaskPtr current = _model ? _model->CurrActiveTask : nullptr;
    // Claims only a finished, unclaimed task: progress 4 of 5 sends nothing, 5 of 5 does.
    if (!current || current->IsReceive() || !current->IsComplete()) return;
    const cfg::GuideTaskCfg* row = current->Cfg();
    if (row == nullptr) return;
    StopGuide();
    std::weak_ptr<GuideTaskSystem*> weak = self_;
    _api.ReceiveReward(row->Id, [weak](const ReplyPtr& reply) {
        const auto self = weak.lock();
        if (!self) return;
        if (!Common::Succeeded(reply)) {
            Vell::Log::Error(reply ? reply->result().errmsg() : std::string("guide task claim: no reply"));
            return;
        }
        GuideTaskSystem& system = **self;
        if (system._model == nullptr) return;
        const ::Server::ReceiveGuideTaskRewardResponse& r = reply->receiveguidetaskrewardresponse();
        system._model->SetGuideTaskData(r.has_taskdata() ? &r.taskdata() : nullptr);
        // Must follow the record's update, because only a held id can become current and the reply
        // may have just added it.
        system._model->SetCurrActiveTask(r.curractivetask());
        system.SendEvent(Common::SuccessReceiveGuideTaskRewardEvent{});
    });
}

// An unknown name finishes at once with nothing run.
Vell::Task<void> GuideTaskSystem::RunNextStepAction(std::string name) {
    if (_nextActions == nullptr) co_return;
    const auto found = _nextActions->find(name);
    if (found == _nextActions->end()) co_return;
    co_await found->second();
}

void GuideTaskSystem::OnTaskProgressChange(const google::protobuf::Message& msg) {
    const auto* push = dynamic_cast<const ::Server::GuideTaskProgressUpdateResponse*>(&msg);
    if (push == nullptr || _model == nullptr) return;
    bool reported = false;
    for (const ::App::GuideTaskInfoData& r : push->tasklist()) {
        const GuideTaskPtr task = _model->Find(r.id());
        if (!task) continue;
        if (!reported) {
            const std::int32_t target = task->Target();
            // Compared before the new progress is stored, as it needs the old value: with target
            // 5, going from 3 to 5 reports and from 5 to 6 does not. One push reports at most
            // once, however many tasks it finishes.
            if (task->Base.progress() < target && r.progress() >= target) {
                Oru::App::Stats::StatsProperties props;
                props.Set("mission_type", std::string(kMissionType));
                Common::Track("mission_complete", &props);
                reported = true;
            }
        }
        task->Base.set_progress(r.progress());
        task->Base.set_isreceive(r.isreceive());
    }
    // Sent even when none of the push's tasks is held.
    SendEvent(Common::GuideTaskProgressChangeEvent{});
}

const cfg::GuideTaskCfg* GuideTaskSystem::CurrentTaskCfg() const {
    return _model && _model->CurrActiveTask ? _model->CurrActiveTask->Cfg() : nullptr;
}

std::int32_t GuideTaskSystem::CurrentTaskProgress() const {
    return _model && _model->CurrActiveTask ? _model->CurrActiveTask->Base.progress() : 0;
}

// With no current task both this and the progress are 0, which would pass for finished, so check
// CurrentTaskCfg first.
std::int32_t GuideTaskSystem::CurrentTaskTarget() const {
    return _model && _model->CurrActiveTask ? _model->CurrActiveTask->Target() : 0;
}

bool GuideTaskSystem::IsCurrentTaskReceived() const {
    return _model && _model->CurrActiveTask && _model->CurrActiveTask->IsReceive();
}

void GuideTaskSystem::ClaimCurrentTask() {
    ReceiveGuideTaskRewardCommand command;
    GameArchitecture::Interface().SendCommand(command);
}

}  // namespace App::Runtime::Tutorial

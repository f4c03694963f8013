/*
 * Registers the task button, model and system with the installer, then ties two red dots to the
 * reward status events. When one of these events fires, its handler asks the task queries afresh
 * and hands the answer to the dot, so the event serves only as a signal and its content is not
 * read.
 */
#include "App/Runtime/Tasks/TasksInstall.h"

#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/Queries/TaskQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Tasks/TaskModel.h"
#include "App/Runtime/Tasks/TaskSystem.h"

namespace App::Runtime::Tasks {
namespace {

using Common::DailyTaskRewardReceiveStatusChangeEvent;
using Common::ITaskQueries;
using Common::MainLineTaskRewardReceiveStatusChangeEvent;
using Common::RedDotSystem;

}  // namespace

void InstallTasks(Common::FeatureInstall& install) {
    install.MainScreen("Bottom/TaskBtn", "TaskView");
    install.Model<TaskModel>();
    install.System<TaskSystem, Common::ITaskQueries>();
    install.RedDots(14, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<DailyTaskRewardReceiveStatusChangeEvent>([d] {
            // Looked up at every event rather than once at install time; when no query object is
            // found, the dot is sent false instead of keeping its earlier state.
            const auto* q = d->Query<ITaskQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::DailyTask(),
                                     q && q->HaveCanReceiveRewardTask(true, cfg::TaskType::Daily));
        });
        d->RegisterEvent<MainLineTaskRewardReceiveStatusChangeEvent>([d] {
            const auto* q = d->Query<ITaskQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::MainLineTask(),
                                     q && q->HaveCanReceiveRewardTask(true, cfg::TaskType::MainLine));
        });
    });
}

}  // namespace App::Runtime::Tasks

#pragma once
#include <cstdint>
#include <memory>

#include "App/Runtime/Tasks/TaskModel.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Tasks {
class TaskSystem;
}

namespace App::Runtime::Tasks {

// One task row: its text, the reward of the stage it shows, the progress bar
// and the receive or go-to button.
class TaskListItemViewsHolder : public Oru::Core::UI::UICellOf<TaskListItemViewsHolder> {
public:
    ORU_WIDGET(Vell::UI::Text, Desc, "Bg/Desc");
    ORU_WIDGET(Vell::Image, RewardBg, "Bg/RewardBg");
    ORU_WIDGET(Vell::Button, ShowTipsBtn, "Bg/RewardBg");
    ORU_WIDGET(Vell::Image, RewardIcon, "Bg/RewardBg/Icon");
    ORU_WIDGET(Vell::UI::Text, RewardNum, "Bg/RewardBg/Num");
    Vell::Ref<Vell::SkeletonGraphic> RewardSpine;
    ORU_WIDGET(Vell::GameObject, SSRSpine, "Bg/RewardBg/SSRSpine");
    ORU_WIDGET(Vell::GameObject, URSpine, "Bg/RewardBg/URSpine");
    ORU_WIDGET(Vell::Image, Progress, "Bg/ProgressBg/Progress");
    ORU_WIDGET(Vell::UI::Text, ProgressNum, "Bg/ProgressBg/Num");
    ORU_WIDGET(Vell::Button, ReceiveBtn, "Bg/ReceiveBtn");
    ORU_WIDGET(Vell::Image, ReceiveBtnIcon, "Bg/ReceiveBtn");
    ORU_WIDGET(Vell::UI::Text, ReceiveBtnDesc, "Bg/ReceiveBtn/Text");
    ORU_WIDGET(Vell::GameObject, ReceiveAll, "Bg/ReceiveAll");

    Tasks::TaskPtr Model;
    std::int32_t TaskIndex = 0;

    void OnCollected() override;
    void UpdateItemInfo(const Tasks::TaskPtr& task);

    static constexpr const char* kRewardSkeleton = "TaskRewardSpine";
    static constexpr const char* kRewardAnimation = "PGFX_104";

private:
    void OnReceive();
    void OnShowTips();
    // Puts the grey material on the button once it has loaded, unless the row has moved on.
    void GreyButton(const Tasks::TaskPtr& task);

    Tasks::TaskModel* _taskModel = nullptr;
};

class TaskListAdapter
    : public Vell::Cloneable<TaskListAdapter,
                             Vell::RecyclingListAdapter<Tasks::TaskPtr, TaskListItemViewsHolder>> {
protected:
    void UpdateViewsHolder(TaskListItemViewsHolder& holder, const Tasks::TaskPtr& item) override {
        holder.UpdateItemInfo(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

class TaskViewController : public Oru::Core::UI::UIControllerOf<TaskViewController> {
public:
    ORU_WIDGET(::App::Runtime::Tasks::TaskListAdapter, TaskListAdapter, "Panel/List");
    // Its child toggles are the tabs in order: child j shows task type j.
    ORU_WIDGET(Vell::Transform, Tags, "Panel/Tags");
    ORU_WIDGET(Vell::Button, BackBtn, "Panel/BackBtn");
    ORU_WIDGET(Vell::Button, OneKeyReceiveBtn, "Panel/OneKeyReceiveBtn");
    ORU_WIDGET(Vell::Image, OneKeyReceiveBtnIcon, "Panel/OneKeyReceiveBtn");
};

// The daily and main-line tasks, one tab each, claimed one by one or all at once.
class TaskView : public Oru::Core::UI::UIViewOf<TaskViewController> {
public:
    std::int32_t _currSelectType = 0;

    void RefreshList(std::int32_t type);
    void RefreshOneKeyButton();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    Tasks::TaskModel* _model = nullptr;
    Tasks::TaskSystem* _system = nullptr;
};

}  // namespace App::Runtime::Tasks

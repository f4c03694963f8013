#pragma once
#include <cstdint>
#include <memory>

#include "App/Runtime/Tasks/TaskModel.h"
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
class TaskListItemViewsHolder : public Vell::ViewsHolder {
public:
    Vell::Ref<Vell::UI::Text> Desc;
    Vell::Ref<Vell::Image> RewardBg;
    Vell::Ref<Vell::Button> ShowTipsBtn;
    Vell::Ref<Vell::Image> RewardIcon;
    Vell::Ref<Vell::UI::Text> RewardNum;
    Vell::Ref<Vell::SkeletonGraphic> RewardSpine;
    Vell::Ref<Vell::GameObject> SSRSpine;
    Vell::Ref<Vell::GameObject> URSpine;
    Vell::Ref<Vell::Image> Progress;
    Vell::Ref<Vell::UI::Text> ProgressNum;
    Vell::Ref<Vell::Button> ReceiveBtn;
    Vell::Ref<Vell::Image> ReceiveBtnIcon;
    Vell::Ref<Vell::UI::Text> ReceiveBtnDesc;
    Vell::Ref<Vell::GameObject> ReceiveAll;

    Tasks::TaskPtr Model;
    std::int32_t TaskIndex = 0;

    void CollectViews() override;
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

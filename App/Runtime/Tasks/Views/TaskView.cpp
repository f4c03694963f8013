/*
 * Draws the task screen: a tab picks a task type, the system returns the tasks of that type, and
 * each row paints itself from its task. Presses on the claim, share and go-to buttons leave as
 * commands, and a successful claim comes back as an event that redraws the list and the one-key
 * button. The grey material loads asynchronously, so its callbacks test again whether grey still
 * fits before applying it. The system pointer is fetched in OnCreate, and the refresh methods
 * depend on it.
 */
#include "App/Runtime/Tasks/Views/TaskView.h"

#include "App/Config/Rules/TaskRules.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/TaskQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Tasks/TaskCommands.h"
#include "App/Runtime/Tasks/TaskSystem.h"
#include "Oru/Core/EventSystems/UnregisterOnDestroyTrigger.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/Toggle.h"

namespace App::Runtime::Tasks {
namespace {

using Common::SetShown;
using Common::StaticHelper;
using Oru::Core::Manager::ResManager;
using Tasks::TaskPtr;

constexpr const char* kGrey = "UIGreyMat";
// The item whose name the ad tasks read while ads are replaced by spending it.
constexpr std::int32_t kAdSkipItem = 100027;

ORU_REGISTER_LIST(TaskListAdapter);

void SetText(const Vell::Ref<Vell::UI::Text>& text, const std::string& value) {
    if (text.IsAlive()) text->text(value);
}

// Compares the config type id of the stage's condition. A null stage or a stage without a
// condition gives false, so callers need not check first.
bool IsKind(const cfg::Task::ConditionAndReward* stage, std::int32_t typeId) {
    return stage && stage->Condition.get() && stage->Condition->GetTypeId() == typeId;
}

}  // namespace

ORU_REGISTER_VIEW(TaskView);

void TaskListAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

void TaskListItemViewsHolder::OnCollected() {
    // The prefab object may lack the skeleton component, so it is added on demand. If the object
    // itself is missing, RewardSpine stays unset and the claim animation is skipped.
    if (const auto spine = GetComponentAtPath<Vell::GameObject>("Bg/RewardBg/RewardSpine"); spine.IsAlive()) {
        RewardSpine = spine->GetComponent<Vell::SkeletonGraphic>();
        if (!RewardSpine.IsSet()) RewardSpine = spine->AddComponent<Vell::SkeletonGraphic>();
        RewardSpine->SetData(kRewardSkeleton);
    }
    _taskModel = GameArchitecture::Interface().GetModel<Tasks::TaskModel>();
    // The list owns both the cell and this holder.
    StaticHelper::BtnAddlistener(ReceiveBtn, [this] { OnReceive(); });
    StaticHelper::BtnAddlistener(ShowTipsBtn, [this] { OnShowTips(); });
}

void TaskListItemViewsHolder::UpdateItemInfo(const TaskPtr& task) {
    // Stored before the check, even when empty: the button handlers and the late grey callback go
    // by Model, so the row's former task must not stay behind.
    Model = task;
    if (!task || !task->Cfg) return;
    const std::int32_t stages = task->StageCount();
    const std::int32_t claimed = task->Base.receiverewardnum();
    // The number of claimed stages is also the index of the next one; once all are claimed the
    // last stage stays selected. With 3 stages, 1 claimed gives index 1 and 3 claimed gives index
    // 2. With no stages the result is -1, so TaskIndex must not be used before StageCount is
    // checked.
    TaskIndex = claimed < stages ? claimed : stages - 1;
    const cfg::Task::ConditionAndReward* stage = task->ShownStage();
    const std::int32_t target = task->ShownTarget();
    const std::int32_t progress = task->Base.progress();
    // The wording depends on the first stage, not on the one shown, and the array is indexed only
    // when a stage exists.
    const cfg::Task::ConditionAndReward* first = stages > 0 ? &task->Cfg->ConditionAndReward[0] : nullptr;
    if (StaticHelper::WatchADByCostItem() && IsKind(first, cfg::Task::WatchAd::kTypeId)) {
        const cfg::Items::ItemCfg* item = Common::ItemManager::Instance()->GetItemCfg(kAdSkipItem);
        // With a target of 3 and an item named X this reads "使用X3次". An unknown item leaves the
        // name out.
        SetText(Desc,
                "使用" + (item ? std::string(item->Name) : std::string()) + std::to_string(target) + "次");
    } else {
        SetText(Desc, cfg::Rules::TaskText(std::string(task->Cfg->Desc), target));
    }
    const cfg::Items::ItemCfg* reward =
        stage ? Common::ItemManager::Instance()->GetItemCfg(stage->Reward.Id) : nullptr;
    if (reward) {
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*reward, RewardBg);
        Common::ItemCfgEx::SetItemIconSprite(*reward, RewardIcon);
    }
    SetText(RewardNum, "X" + std::to_string(stage ? stage->Reward.Num : 0));
    // A stage that asks for nothing is done: its bar is full rather than undefined.
    if (Progress.IsAlive())
        Progress->fillAmount(target <= 0 ? 1.0f : static_cast<float>(progress) / static_cast<float>(target));
    // The numbers are printed as they are, without a clamp: progress 7 against target 5 reads 7/5.
    SetText(ProgressNum, std::to_string(progress) + "/" + std::to_string(target));
    // While a stage is unclaimed the button shows, afterwards the all-received mark does, and
    // never both.
    const bool open = claimed < stages;
    SetShown(ReceiveBtn, open);
    SetShown(ReceiveAll, !open);
    // A missing reward counts as quality 0. The SSR effect needs an exact match and the UR effect
    // takes everything above it, so the two cannot show together.
    const int quality = reward ? static_cast<int>(reward->Quality) : 0;
    SetShown(SSRSpine, quality == static_cast<int>(cfg::TypeQuality::SSR));
    SetShown(URSpine, quality > static_cast<int>(cfg::TypeQuality::SSR));
    const bool reached = progress >= target;
    if (Progress.IsAlive())
        Progress->color(
            Oru::Core::Extensions::ColorExtension::HtmlStringToColor(reached ? "#E49431" : "#58C92F"));
    const bool receivable = open && reached;
    // Set before the early return below, so that a cell reused for a finished task also hides the
    // claim animation.
    SetShown(RewardSpine, receivable);
    if (!open) return;
    if (receivable) {
        SetText(ReceiveBtnDesc, "领取");
        StaticHelper::SetImageSpriteByRes(ReceiveBtnIcon, Common::ConstantField::CommonAtlas,
                                          "Common_Btn_1_1_S");
        // The cell may still carry the grey of an earlier state; an empty material removes it.
        if (ReceiveBtnIcon.IsAlive()) ReceiveBtnIcon->material = {};
        if (RewardSpine.IsAlive()) {
            RewardSpine->Initialize(true);
            if (RewardSpine->valid()) RewardSpine->SetAnimation(0, kRewardAnimation, true);
        }
    } else if (task->Cfg->JumpAction < 1) {
        // This is the same limit OnReceive uses to decide whether a jump exists. With progress 3
        // of 5, JumpAction 0 ends here and JumpAction 2 gets the go-to button.
        SetText(ReceiveBtnDesc, "未完成");
        GreyButton(task);
    } else {
        StaticHelper::SetImageSpriteByRes(ReceiveBtnIcon, Common::ConstantField::CommonAtlas,
                                          "Common_Btn_1_2_S");
        SetText(ReceiveBtnDesc, "去完成");
        if (ReceiveBtnIcon.IsAlive()) ReceiveBtnIcon->material = {};
    }
}

void TaskListItemViewsHolder::GreyButton(const TaskPtr& task) {
    // Captured beside this and tested first in the callback: the holder goes away with the list,
    // so no member may be read until the cell is known to be alive.
    const Vell::Ref<Vell::RectTransform> cell = root;
    ResManager::LoadAssetAsync<Vell::Material>(kGrey, [this, cell, task](Vell::Ref<Vell::Material> grey) {
        // The cell may have gone with the list, or been refilled meanwhile.
        if (!cell.IsAlive() || Model != task || !ReceiveBtnIcon.IsAlive()) return;
        // The same task may have gained progress or been claimed during the load, and its button
        // must then stay lit.
        if (task->IsClaimable() || task->IsFinished()) return;
        ReceiveBtnIcon->material = grey;
    });
}

// One button serves sharing, jumping and claiming. The choice is made from the task's state at the
// press, not from the painted label, so progress that arrived after the last refresh already
// counts.
void TaskListItemViewsHolder::OnReceive() {
    const TaskPtr task = Model;
    if (!task || !task->Cfg || task->IsFinished()) return;
    const cfg::Task::ConditionAndReward* stage = task->ShownStage();
    GameArchitecture& game = GameArchitecture::Interface();
    if (task->Base.progress() < task->ShownTarget()) {
        if (IsKind(stage, cfg::Task::ShareGame::kTypeId)) {
            game.SendCommand(Tasks::ShareGameCommand());
        } else if (task->Cfg->JumpAction >= 1) {
            Tasks::JumpToTargetViewCommand jump;
            // This is the id of the jump action, while the claim command further down carries the
            // id of the task.
            jump.Id = task->Cfg->JumpAction;
            // Names this screen as the one to close for the jump.
            jump.CloseViews = {typeid(TaskView)};
            game.SendCommand(jump);
        }
        return;
    }
    // Only the task id is sent; which stage is being claimed is not part of the command.
    Tasks::ReceiveTaskRewardCommand receive;
    receive.Id = task->Cfg->Id;
    game.SendCommand(receive);
}

void TaskListItemViewsHolder::OnShowTips() {
    if (!Model || !Model->Cfg || Model->StageCount() == 0) return;
    // The stage count was checked above because a TaskIndex of -1 would turn into a huge index in
    // this cast.
    const auto& stage = Model->Cfg->ConditionAndReward[static_cast<std::size_t>(TaskIndex)];
    const cfg::Items::ItemCfg* item = Common::ItemManager::Instance()->GetItemCfg(stage.Reward.Id);
    Common::ItemManager::Instance()->ShowItem(stage.Reward.Id, item ? item->Type : 0, {}, 1, true);
}

void TaskView::OnCreate() {
    UIView::OnCreate();
    GameArchitecture& game = GameArchitecture::Interface();
    _model = game.GetModel<Tasks::TaskModel>();
    _system = game.GetSystem<Tasks::TaskSystem>();
    const Vell::Ref<TaskViewController>& c = controller();
    if (!c.IsAlive()) return;
    if (c->Tags.IsAlive()) {
        // One tab on at a time.
        Vell::Ref<Vell::ToggleGroup> group = c->Tags->GetComponent<Vell::ToggleGroup>();
        if (!group.IsSet()) group = c->Tags->gameObject()->AddComponent<Vell::ToggleGroup>();
        for (int j = 0; j < c->Tags->childCount(); ++j) {
            const auto toggle = c->Tags->GetChild(j)->GetComponent<Vell::Toggle>();
            // A child without a toggle still uses up its index: toggles on children 0 and 2 select
            // types 0 and 2.
            if (!toggle.IsSet()) continue;
            toggle->group(group);
            // The prefab's state is set before its checkmark reference resolves: show it now.
            if (toggle->graphic.IsAlive()) toggle->graphic->enabled(toggle->isOn());
            toggle->onValueChanged.RemoveAllListeners();
            toggle->onValueChanged.AddListener([this, j](bool on) {
                // Changing tabs also reports the one being switched off; only the one switched on
                // may set the type and reload the list.
                if (!on) return;
                _currSelectType = j;
                RefreshList(j);
            });
        }
    }
    StaticHelper::BtnAddlistener(c->BackBtn, Oru::Core::UI::BindWeak(this, [](TaskView& v) { v.Close(); }));
    // The grey look is only a material and does not block the press, so the handler asks again
    // before it sends the command.
    StaticHelper::BtnAddlistener(c->OneKeyReceiveBtn, [this] {
        if (_system && _system->HaveCanReceiveRewardTask(false, cfg::TaskType::Daily))
            GameArchitecture::Interface().SendCommand(Tasks::OneKeyReceiveTaskRewardCommand());
    });
    // The handler captures this, so its registration must end together with the screen's object.
    Oru::Core::EventSystems::IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        game.RegisterEvent<Common::SuccessReceiveTaskRewardEvent>([this](const auto&) {
            RefreshList(_currSelectType);
            RefreshOneKeyButton();
        }),
        c->gameObject());
}

void TaskView::OnShow() {
    UIView::OnShow();
    // Apart from this, only a claim or a tab change reloads the list, so progress made while the
    // screen was hidden appears through this call.
    RefreshList(_currSelectType);
    RefreshOneKeyButton();
}

void TaskView::OnClose() {
    // Reset by hand as well as through the toggle below, since the first child may be missing or
    // have no toggle to report the change.
    _currSelectType = 0;
    const Vell::Ref<TaskViewController>& c = controller();
    if (c.IsAlive() && c->Tags.IsAlive() && c->Tags->childCount() > 0)
        if (const auto first = c->Tags->GetChild(0)->GetComponent<Vell::Toggle>(); first.IsSet())
            first->isOn(true);
    UIView::OnClose();
}

void TaskView::RefreshList(std::int32_t type) {
    const Vell::Ref<TaskViewController>& c = controller();
    if (!c.IsAlive() || !c->TaskListAdapter.IsAlive() || !_system) return;
    // The tab index is cast straight to the task type, so the order of the tabs in the prefab must
    // follow the values of that enum.
    c->TaskListAdapter->SetItems(_system->GetAllTaskByType(static_cast<cfg::TaskType>(type)));
}

// Lighting the button takes effect at once, while greying waits for the material to load.
void TaskView::RefreshOneKeyButton() {
    const Vell::Ref<TaskViewController>& c = controller();
    if (!c.IsAlive() || !c->OneKeyReceiveBtnIcon.IsAlive()) return;
    if (_system && _system->HaveCanReceiveRewardTask(false, cfg::TaskType::Daily)) {
        c->OneKeyReceiveBtnIcon->material = {};
        return;
    }
    // The callback holds the icon and the system instead of the view, which may be gone when the
    // load ends. Without a system nothing can be claimed, so the button turns grey.
    const Vell::Ref<Vell::Image> icon = c->OneKeyReceiveBtnIcon;
    Tasks::TaskSystem* system = _system;
    ResManager::LoadAssetAsync<Vell::Material>(kGrey, [icon, system](Vell::Ref<Vell::Material> grey) {
        // Claimable again by the time the grey arrives: it stays lit.
        if (!icon.IsAlive() || (system && system->HaveCanReceiveRewardTask(false, cfg::TaskType::Daily)))
            return;
        icon->material = grey;
    });
}

}  // namespace App::Runtime::Tasks

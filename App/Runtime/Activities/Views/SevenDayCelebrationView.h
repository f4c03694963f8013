/*
 * Declares the seven-day celebration screen: a controller that names the widgets, a view that
 * drives them, and two recycling lists with their cells. A list row carries a day, an index and a
 * state beside a design-data pointer; the list's adapter passes the row to a cell through
 * UpdateItemInfo, and each cell class has room for a copy of its own. The view keeps the selected
 * day and which of the two lists is showing, and exposes both read-only. Its refresh work is split
 * by screen part, so nodes, day tabs, sub-tabs and list can be repainted separately.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/RedDotTipUI.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Timer.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Mask.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/ScrollRect.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Activities {

class SevenDayCelebrationModel;
class SevenDayCelebrationSystem;

// The part both lists share; each derived row adds the design-data type that its own cell needs.
struct SevenDayListItem {
    std::int32_t Day = 0;
    std::int32_t Index = 0;
    std::int32_t State = 0;
};
// Rows point at design-data rows, which the screen rebuilds from the tables on every refresh.
struct LearnListItem : SevenDayListItem {
    // Borrowed, and null until set: copying the row copies this pointer alone, so the design-data
    // row has to outlive each copy, including the one a cell holds.
    const cfg::Task::ConditionAndRewardByDesc* Cfg = nullptr;
};
struct WelfareListItem : SevenDayListItem {
    // Borrowed in the same way as LearnListItem::Cfg, but pointing at a reward type row instead of
    // a task condition.
    const cfg::SevenDayCelebrationWelfareRewardType* Cfg = nullptr;
};

class SevenDayCelebrationViewLearnItemViewsHolder
    : public Oru::Core::UI::UICellOf<SevenDayCelebrationViewLearnItemViewsHolder> {
public:
    // The second argument is the node's path inside the cell, so renaming or moving a node in the
    // asset means changing the path here as well.
    ORU_WIDGET(Vell::Button, Reward, "Views/Reward");
    ORU_WIDGET(Vell::Image, RewardBg, "Views/Reward/bg");
    ORU_WIDGET(Vell::Image, RewardIcon, "Views/Reward/icon");
    ORU_WIDGET(Vell::UI::Text, RewardNum, "Views/Reward/num");
    // Both spine objects sit under Reward, so hiding Reward hides them too, whatever their own
    // active state.
    ORU_WIDGET(Vell::GameObject, SSRSpine, "Views/Reward/SSRSpine");
    ORU_WIDGET(Vell::GameObject, URSpine, "Views/Reward/URSpine");
    ORU_WIDGET(Vell::UI::Text, ConditionTip, "Views/ConditionTip");
    // ValueImg lies below this mask, so the mask's rectangle decides how much of the progress
    // image can be seen.
    ORU_WIDGET(Vell::RectMask2D, ProcessMask, "Views/Process/Mask");
    ORU_WIDGET(Vell::Image, ValueImg, "Views/Process/Mask/ValueImg");
    ORU_WIDGET(Vell::UI::Text, ProcessTxt, "Views/Process/ProcessTxt");
    ORU_WIDGET(Vell::Button, ReceiveBtn, "Views/ReceiveBtn");
    // As a child of ReceiveBtn the dot disappears with the button; its own state matters only
    // while the button is visible.
    ORU_WIDGET(Vell::GameObject, ReceiveRedDot, "Views/ReceiveBtn/RedDotTip");
    ORU_WIDGET(Vell::GameObject, ReceivedState, "Views/ReceivedState");
    ORU_WIDGET(Vell::GameObject, UnReceiveBtn, "Views/UnReceiveBtn");
    ORU_WIDGET(Vell::GameObject, LockBtn, "Views/LockBtn");

    void UpdateItemInfo(const LearnListItem& item);

protected:
    void OnCollected() override;

private:
    // Held by value, so the cell does not depend on the lifetime of the adapter's element; the Cfg
    // pointer inside is still borrowed.
    LearnListItem _item;
};

class SevenDayCelebrationViewWelfareItemViewsHolder
    : public Oru::Core::UI::UICellOf<SevenDayCelebrationViewWelfareItemViewsHolder> {
public:
    ORU_WIDGET(Vell::ScrollRect, RewardsScro, "Views/RewardsScro");
    ORU_WIDGET(Vell::Transform, RewardsContent, "Views/RewardsScro/Viewport/Content");
    ORU_WIDGET(Vell::Button, ReceiveBtn, "Views/ReceiveBtn");
    // Price belongs to the button and vanishes with it, whereas PriceTxt below hangs under a node
    // of its own and can stay visible after the button is hidden.
    ORU_WIDGET(Vell::UI::Text, Price, "Views/ReceiveBtn/Price");
    ORU_WIDGET(Vell::GameObject, Stick, "Views/ReceiveBtn/Stick");
    ORU_WIDGET(Vell::GameObject, ReceiveRedDot, "Views/ReceiveBtn/RedDotTip");
    // The path has to match the asset's node letter for letter, so its spelling can only change
    // together with the asset.
    ORU_WIDGET(Vell::UI::Text, PriceTxt, "Views/OgiginPrice/PriceTxt");
    ORU_WIDGET(Vell::GameObject, StickImg, "Views/OgiginPrice/StickImg");
    ORU_WIDGET(Vell::GameObject, ReceivedState, "Views/ReceivedState");
    ORU_WIDGET(Vell::GameObject, LockBtn, "Views/LockBtn");

    void UpdateItemInfo(const WelfareListItem& item);

protected:
    void OnCollected() override;

private:
    WelfareListItem _item;
};

class SevenDayCelebrationViewLearnListAdapter
    : public Vell::Cloneable<
          SevenDayCelebrationViewLearnListAdapter,
          Vell::RecyclingListAdapter<LearnListItem, SevenDayCelebrationViewLearnItemViewsHolder>> {
protected:
    // Cells are reused for other rows while scrolling, so UpdateItemInfo must set again whatever
    // an earlier row may have changed.
    void UpdateViewsHolder(SevenDayCelebrationViewLearnItemViewsHolder& holder,
                           const LearnListItem& item) override {
        holder.UpdateItemInfo(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

class SevenDayCelebrationViewWelfareListAdapter
    : public Vell::Cloneable<
          SevenDayCelebrationViewWelfareListAdapter,
          Vell::RecyclingListAdapter<WelfareListItem, SevenDayCelebrationViewWelfareItemViewsHolder>> {
protected:
    // Follows the same reuse rule as the learn list: nothing shown for a former pack may survive
    // this call.
    void UpdateViewsHolder(SevenDayCelebrationViewWelfareItemViewsHolder& holder,
                           const WelfareListItem& item) override {
        holder.UpdateItemInfo(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

class SevenDayCelebrationViewController
    : public Oru::Core::UI::UIControllerOf<SevenDayCelebrationViewController> {
public:
    // The bar's own rectangle, bound apart from the mask inside it, so the full size and the
    // clipped part can be handled separately.
    ORU_WIDGET(Vell::RectTransform, NodeProcessMaskRect, "Panel/NodeBar");
    ORU_WIDGET(Vell::RectMask2D, NodeProcessMask, "Panel/NodeBar/Mask");
    ORU_WIDGET(Vell::Transform, NodeItemsRoot, "Panel/NodeBar/Nodes");
    ORU_WIDGET(Vell::Transform, DayItemRoot, "Panel/Days");
    ORU_WIDGET(Vell::Button, LearnBtn, "Panel/Tabs/LearnBtn");
    ORU_WIDGET(Vell::GameObject, LearnHighState, "Panel/Tabs/LearnBtn/High");
    ORU_WIDGET(Vell::GameObject, LearnNormalState, "Panel/Tabs/LearnBtn/Normal");
    ORU_WIDGET(Vell::Button, WelfareBtn, "Panel/Tabs/WelfareBtn");
    ORU_WIDGET(Vell::GameObject, WelfareHighState, "Panel/Tabs/WelfareBtn/High");
    ORU_WIDGET(Vell::GameObject, WelfareNormalState, "Panel/Tabs/WelfareBtn/Normal");
    ORU_WIDGET(Vell::Button, CloseBtn, "Panel/CloseBtn");
    ORU_WIDGET(SevenDayCelebrationViewLearnListAdapter, LearnListAdapter, "Panel/LearnList");
    ORU_WIDGET(SevenDayCelebrationViewWelfareListAdapter, WelfarreListAdapter, "Panel/WelfareList");
    ORU_WIDGET(Vell::UI::Text, ActivityTime, "Panel/ActivityTime");
    ORU_WIDGET(Vell::UI::Text, NodeProcessTxt, "Panel/NodeBar/Count");
    // Resolves the same node as LearnBtn but as another component type, so that one object has to
    // carry both; WelfareBtnRedDot does the same with WelfareBtn.
    ORU_WIDGET(Common::RedDotTipUI, TaskBtnRedDot, "Panel/Tabs/LearnBtn");
    ORU_WIDGET(Common::RedDotTipUI, WelfareBtnRedDot, "Panel/Tabs/WelfareBtn");
};

// The seven-day celebration: the time left, the progress bar with its node
// rewards, a tab per event day and each day's tasks or welfare packs.
class SevenDayCelebrationView : public Oru::Core::UI::UIViewOf<SevenDayCelebrationViewController> {
public:
    // Starts at 1, not 0, so callers should not use it as a list index unchanged.
    std::int32_t CurDay() const { return _curDay; }
    bool IsShowLearnScrollview() const { return _isShowLearnScrollview; }

protected:
    Vell::Task<void> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void RefreshNodes();
    void RefreshDayTabs();
    void RefreshSubTabStates();
    void RefreshSubTabDots();
    void RefreshList(bool reset);
    void SelectDay(std::int32_t index);
    void ShowLearn(bool learn);
    void Countdown();

    // Neither pointer is owned, and both are null until the view sets them.
    SevenDayCelebrationModel* _model = nullptr;
    SevenDayCelebrationSystem* _system = nullptr;
    bool _isNodeReddot = false;
    // A handle to an object that the UI can destroy, so test IsAlive before touching it.
    Vell::Ref<Vell::GameObject> _dayHighGme;
    bool _isShowLearnScrollview = true;
    std::int32_t _curDay = 1;
    Vell::Timer _timer;
    // The interval and the elapsed time start out equal, so the first interval counts as already
    // over.
    float _timeOffset = 1.0f;
    float _time = 1.0f;
    // The node states of the last node refresh, which the node buttons follow.
    std::vector<std::int32_t> _nodeStates;
    // The countdown's (days, hours, minutes) last written, so an unchanged one is not written again.
    std::int64_t _shownSpan[3] = {-1, -1, -1};
    bool _spanShown = false;
};

}  // namespace App::Runtime::Activities

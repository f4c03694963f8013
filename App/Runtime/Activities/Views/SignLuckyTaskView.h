/*
 * Declares the lucky sign task screen, its row data and its list, along with two text helpers for
 * its times. An opener picks the track through the view parameter, and the three tab handlers
 * change it later through one shared switch. Rows travel as plain data: each item carries its
 * texts, its numbers and two callbacks, the adapter hands it to a cell, and the cell keeps a copy
 * type of its own. The view keeps the shown track, a timer and the last written second as state
 * between refreshes.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Async/Timer.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Activities {

class OperationActivityModel;
class OperationActivitySystem;

// The lucky sign's period, "{month}/{day} {hour}:{minute}:{second}-" and the same of
// its end, local time without leading zeros.
std::string SignLuckyPeriodText(std::int64_t startUnix, std::int64_t endUnix);
// The time left in the local day at `secondsOfDay`, to 23:59:59: "h:m:s" without leading zeros.
std::string SignLuckyDayLeftText(std::int32_t secondsOfDay);

// The values are written out, and both the parameter and the row data start at Activity, so an
// opener that sets nothing asks for that track.
enum class SignLuckyTaskViewType : std::int32_t { Activity = 0, AccruedRechargeReward = 1, CostStick = 2 };

// Carries the wanted track into the screen. SignLuckyView::OpenTask fills it in before it calls
// OpenView.
class SignLuckyTaskViewParam : public Oru::Core::UI::UIViewParam {
public:
    SignLuckyTaskViewType ViewType = SignLuckyTaskViewType::Activity;
};

// One row, complete in itself: the cell needs nothing from the view except the two callbacks
// stored here. The reward pointers are not owned, so the design tables must outlive every copy of
// the row.
struct SignLuckyTaskItemData {
    std::string Name;
    // Both callbacks start empty, and calling an empty std::function throws, so a row needs its
    // callback set or tested before a button may run it.
    std::function<void()> ReceivedAct;
    std::function<void()> TodoAct;
    // Into the design data, which the screen reads again on every refresh.
    std::vector<const cfg::item::Simple*> Rewards;
    std::int32_t State = 0;
    std::int32_t Process = 0;
    std::int32_t Limit = 0;
    SignLuckyTaskViewType ViewType = SignLuckyTaskViewType::Activity;
};

class SignLuckyTaskViewListItemViewsHolder
    : public Oru::Core::UI::UICellOf<SignLuckyTaskViewListItemViewsHolder> {
public:
    ORU_WIDGET(Vell::UI::Text, Title1, "Views/Title1");
    ORU_WIDGET(Vell::UI::Text, Title2, "Views/Title2");
    ORU_WIDGET(Vell::Transform, Title3, "Views/Title3");
    ORU_WIDGET(Vell::Transform, Rewards, "Views/Rewards");
    ORU_WIDGET(Vell::GameObject, ReceivedState, "Views/ReceivedState");
    ORU_WIDGET(Vell::UI::Text, Process, "Views/Process");
    ORU_WIDGET(Vell::Button, ReceivedBtn, "Views/ReceivedBtn");
    ORU_WIDGET(Vell::Button, TodoBtn, "Views/TodoBtn");

    void UpdateItemInfo(const SignLuckyTaskItemData& item);

protected:
    void OnCollected() override;

private:
    // Held by value, so the texts and callbacks in it do not depend on the lifetime of the item
    // passed to UpdateItemInfo.
    SignLuckyTaskItemData _item;
};

class SignLuckyTaskViewListAdapter
    : public Vell::Cloneable<
          SignLuckyTaskViewListAdapter,
          Vell::RecyclingListAdapter<SignLuckyTaskItemData, SignLuckyTaskViewListItemViewsHolder>> {
protected:
    // A holder can be handed one item after another, so UpdateItemInfo has to set every widget for
    // the new item; anything it skips keeps the look of the previous row.
    void UpdateViewsHolder(SignLuckyTaskViewListItemViewsHolder& holder,
                           const SignLuckyTaskItemData& item) override {
        holder.UpdateItemInfo(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

class SignLuckyTaskViewController : public Oru::Core::UI::UIControllerOf<SignLuckyTaskViewController> {
public:
    ORU_WIDGET(SignLuckyTaskViewListAdapter, Adapter, "Panel/List");
    ORU_WIDGET(Vell::UI::Text, Title, "Panel/Title");
    // Each track has a tip block of its own, made of a root object, a text inside it and a button
    // inside it. The text and button paths run through the root, so hiding the root hides both.
    ORU_WIDGET(Vell::GameObject, ActivityTipGme, "Panel/ActivityTip");
    ORU_WIDGET(Vell::UI::Text, ActivityTip, "Panel/ActivityTip/Text");
    ORU_WIDGET(Vell::Button, ActivityTipBtn, "Panel/ActivityTip/TipBtn");
    ORU_WIDGET(Vell::GameObject, AccruedTipGme, "Panel/AccruedTip");
    ORU_WIDGET(Vell::UI::Text, AccruedTip, "Panel/AccruedTip/Text");
    ORU_WIDGET(Vell::Button, AccruedTipBtn, "Panel/AccruedTip/TipBtn");
    ORU_WIDGET(Vell::GameObject, CostTipGme, "Panel/CostTip");
    ORU_WIDGET(Vell::UI::Text, CostTip, "Panel/CostTip/Text");
    ORU_WIDGET(Vell::Button, CostTipBtn, "Panel/CostTip/TipBtn");
    ORU_WIDGET(Vell::Button, CloseBtn, "Panel/CloseBtn");
};

// One of the lucky sign's three reward tracks: the day's tasks, the recharge
// rewards or the stick-spending rewards, each row claimed or gone after.
class SignLuckyTaskView
    : public Oru::Core::UI::UIViewOf<SignLuckyTaskViewController, SignLuckyTaskViewParam> {
public:
    SignLuckyTaskViewType ShownType() const { return _viewType; }
    // The three tab handlers differ only in the track they pass, so whatever a change of track
    // requires belongs in Switch and not in the handlers.
    void ActivityBtnOnclick() { Switch(SignLuckyTaskViewType::Activity); }
    void AccruedBtnOnclick() { Switch(SignLuckyTaskViewType::AccruedRechargeReward); }
    void CostBtnOnclick() { Switch(SignLuckyTaskViewType::CostStick); }
    void ActivityTipBtnOnclick();
    void AccruedTipBtnOnclick();
    void CostTipBtnOnclick();
    void ReceivedTaskReward(std::int32_t TaskID);
    void ReceivedAccruedRechargeReward(std::int32_t RewardID);
    void ReceivedCostStickReward(std::int32_t RewardID);
    void TaskTodo(std::int32_t jumpid);
    void AccruedRechargeRewardTodo(std::int32_t RewardID);
    void CostStickRewardTodo(std::int32_t RewardID);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void RefreshView();
    void UpdateFunctionBtnState();
    void RefreshTime();
    void Switch(SignLuckyTaskViewType type);
    void ShopTodo(cfg::ShopTagType tag);

    // Raw pointers that own nothing and are null until they are assigned, so code that can run
    // before then has to test them.
    OperationActivityModel* _model = nullptr;
    OperationActivitySystem* _system = nullptr;
    SignLuckyTaskViewType _viewType = SignLuckyTaskViewType::Activity;
    Vell::Timer _timer;
    float _timeOffset = 1.0f;
    float _time = 1.0f;
    // The seconds of the day last written, so an unchanged second writes nothing.
    std::int32_t _shownSecond = -1;
};

}  // namespace App::Runtime::Activities

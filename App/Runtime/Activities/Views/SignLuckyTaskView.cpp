/*
 * Shows the lucky sign's three reward tracks in one list: activity tasks, accumulated recharge and
 * accumulated stick spending. RefreshView builds the rows of the track in _viewType, each with its
 * state, progress, rewards and two callbacks, and the adapter's cells paint them. Presses run from
 * the cell through a callback to the view, which calls the activity system, jumps to a task's
 * target or opens the shop. Model events cause a full rebuild, so claims never edit a row
 * directly. A separate timer writes the time left in the local day.
 */
#include "App/Runtime/Activities/Views/SignLuckyTaskView.h"

#include <algorithm>
#include <cmath>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/ActivityRules.h"
#include "App/Config/Rules/TaskRules.h"
#include "App/Runtime/Activities/OperationActivityEvents.h"
#include "App/Runtime/Activities/OperationActivityModel.h"
#include "App/Runtime/Activities/OperationActivitySystem.h"
#include "App/Runtime/Activities/Views/SignLuckyView.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/TaskQueries.h"
#include "App/Runtime/Common/Views/CommonButtomView.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"

namespace App::Runtime::Activities {
namespace {

using namespace Common::ViewKit;
using Type = SignLuckyTaskViewType;

// The item whose name the ad tasks show while ads are replaced by spending it.
constexpr std::int32_t kAdSkipItem = 100027;
// The quality that shows SSRSpine; higher values show URSpine instead.
constexpr int kSsr = 3;

// Null when the tables, the item table or the row is missing, so callers have to test the result.
const cfg::Items::ItemCfg* ItemRow(std::int32_t id) {
    const auto* t = Tables();
    return t && t->Item() ? t->Item()->GetOrDefault(id) : nullptr;
}

std::string Stamp(std::int64_t unixSeconds) {
    const auto d = Oru::Core::Utils::TimeUtil::ToLocalDateTime(static_cast<double>(unixSeconds));
    // Parts are not padded with zeros: five past nine on the fourth of March reads 3/4 9:5:0.
    return std::to_string(d.Month()) + "/" + std::to_string(d.Day()) + " " + std::to_string(d.Hour()) + ":" +
           std::to_string(d.Minute()) + ":" + std::to_string(d.Second());
}

std::string PeriodOf(const OperationActivityData* base) {
    // Without activity data the text is empty, which clears a period left over from before.
    return base ? SignLuckyPeriodText(base->StartTime, base->EndTime) : std::string();
}

// Claimable first, then unfinished, then claimed.
int Rank(std::int32_t state) {
    // Anything that is neither claimable nor unfinished ranks last, so an unexpected state sorts
    // with the claimed rows.
    return state == kClaimable ? 0 : state == kNotReached ? 1 : 2;
}

// Turns the table rows of a recharge or spending track into list items. Row only needs ID, Rewards
// and RechargeNum, and whatever differs between the tracks comes in as a function. Items are
// appended in table order and, unlike the activity tasks, are not sorted by state.
template <class Row>
void AppendTrack(std::vector<SignLuckyTaskItemData>& rows, const std::vector<const Row*>& table, Type type,
                 std::int64_t progress, const std::function<std::int32_t(std::int32_t)>& state,
                 const std::function<std::string(const Row&)>& name,
                 const std::function<void(std::int32_t)>& claim,
                 const std::function<void(std::int32_t)>& go) {
    for (const Row* row : table) {
        SignLuckyTaskItemData item;
        item.ViewType = type;
        item.Name = name(*row);
        // The state is read once while building, so the item is a snapshot until the next refresh.
        item.State = state(row->ID);
        // Stores the addresses of the table's own rewards, so the item must not be used after
        // those rows are gone. The loop variable has to be a reference, or the pointers would
        // refer to a temporary copy.
        for (const cfg::item::Simple& r : row->Rewards) item.Rewards.push_back(&r);
        // The running total has 64 bits and the item 32; clamping pins a total of 3,000,000,000 at
        // 2,147,483,647 instead of letting it wrap to a negative number.
        item.Process = static_cast<std::int32_t>(std::clamp<std::int64_t>(progress, INT32_MIN, INT32_MAX));
        item.Limit = row->RechargeNum;
        // The closures take the id by value together with their own copies of claim and go, as
        // they outlive this call.
        const std::int32_t id = row->ID;
        item.ReceivedAct = [claim, id] { claim(id); };
        item.TodoAct = [go, id] { go(id); };
        rows.push_back(std::move(item));
    }
}

}  // namespace

std::string SignLuckyPeriodText(std::int64_t startUnix, std::int64_t endUnix) {
    // Joins both stamps with a dash, as in 3/4 9:0:0-3/11 9:0:0, in local time.
    return Stamp(startUnix) + "-" + Stamp(endUnix);
}

std::string SignLuckyDayLeftText(std::int32_t secondsOfDay) {
    // Counts to 23:59:59 of the same day, so second 0 gives 23:59:59 and second 86,399 gives
    // 0:0:0. Second 3,661 leaves 82,738, shown as 22:58:58. Input outside the day is pulled to its
    // nearest end first.
    const std::int32_t left = std::max(0, 86'399 - std::clamp(secondsOfDay, 0, 86'399));
    return std::to_string(left / 3600) + ":" + std::to_string(left / 60 % 60) + ":" +
           std::to_string(left % 60);
}

ORU_REGISTER_VIEW(SignLuckyTaskView);
ORU_REGISTER_LIST(SignLuckyTaskViewListAdapter);

void SignLuckyTaskViewListAdapter::Remap(const Vell::RefRemap& remap) {
    // Moves the adapter's references over to the objects named by the map, which a cloned list
    // needs.
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

// --- the row ----------------------------------------------------------------

void SignLuckyTaskViewListItemViewsHolder::OnCollected() {
    // The list owns both the cell and this holder.
    StaticHelper::BtnAddlistener(ReceivedBtn, [this] {
        // Looks up the callback at press time, so one listener serves each row the cell comes to
        // show; an empty callback is ignored.
        if (_item.ReceivedAct) _item.ReceivedAct();
    });
    // Both listeners are wired once, while UpdateItemInfo decides which of the two buttons can be
    // reached.
    StaticHelper::BtnAddlistener(TodoBtn, [this] {
        if (_item.TodoAct) _item.TodoAct();
    });
}

void SignLuckyTaskViewListItemViewsHolder::UpdateItemInfo(const SignLuckyTaskItemData& item) {
    // Copied first, because the button listeners act on this copy and must match what is painted
    // below.
    _item = item;
    // Each track has a title node of its own. All three are switched on every update, since a
    // reused cell may come from another track.
    SetShown(Title1.IsAlive() ? Title1->gameObject() : Vell::Ref<Vell::GameObject>(),
             item.ViewType == Type::Activity);
    SetShown(Title2.IsAlive() ? Title2->gameObject() : Vell::Ref<Vell::GameObject>(),
             item.ViewType == Type::AccruedRechargeReward);
    SetShown(Title3.IsAlive() ? Title3->gameObject() : Vell::Ref<Vell::GameObject>(),
             item.ViewType == Type::CostStick);
    if (item.ViewType == Type::Activity) SetText(Title1, item.Name);
    if (item.ViewType == Type::AccruedRechargeReward) SetText(Title2, item.Name);
    // In this track the text is a child of the title node that bears the same name, so it has to
    // be looked up below Title3.
    if (item.ViewType == Type::CostStick && Title3.IsAlive())
        SetText(ChildAs<Vell::UI::Text>(Title3, "Title3"), item.Name);
    const bool claimed = item.State == kClaimed;
    if (Rewards.IsAlive()) {
        // The children are matched to the number of rewards, and the loop still checks the real
        // count before taking a child.
        StaticHelper::SetTranChild(Rewards, static_cast<std::int32_t>(item.Rewards.size()));
        for (std::size_t i = 0; i < item.Rewards.size() && static_cast<int>(i) < Rewards->childCount(); ++i) {
            const Vell::Ref<Vell::Transform> child = Rewards->GetChild(static_cast<int>(i));
            const cfg::item::Simple* reward = item.Rewards[i];
            if (reward == nullptr) continue;
            const cfg::Items::ItemCfg* row = ItemRow(reward->Id);
            if (row) {
                Common::ItemCfgEx::SetItemCubeBgKyeSprite(*row, ChildAs<Vell::Image>(child, "bg"));
                Common::ItemCfgEx::SetItemIconSprite(*row, ChildAs<Vell::Image>(child, "icon"));
            }
            SetText(ChildAs<Vell::UI::Text>(child, "num"),
                    StaticHelper::LongFormat(reward->Num, false, false));
            // An unknown item counts as quality 0 and therefore shows no spine.
            const int quality = row ? static_cast<int>(row->Quality) : 0;
            SetShown(ChildObject(child, "received"), claimed);
            // A claimed row shows the received mark instead of the spines, so the two never
            // overlap.
            SetShown(ChildObject(child, "SSRSpine"), !claimed && quality == kSsr);
            SetShown(ChildObject(child, "URSpine"), !claimed && quality > kSsr);
            // Finds the item row again at press time and gives up if it is gone; only the reward
            // pointer is kept from the update.
            StaticHelper::BtnAddlistener(child->gameObject()->GetComponent<Vell::Button>(), [reward] {
                const cfg::Items::ItemCfg* r = ItemRow(reward->Id);
                if (r == nullptr) return;
                std::vector<std::int32_t> special(reward->SpecialFuncIds.begin(),
                                                  reward->SpecialFuncIds.end());
                Common::ItemManager::Instance()->ShowItem(r->ID, r->Type, special, 1, true);
            });
        }
    }
    // Progress is not capped at the limit here, so a total of 120 against 100 reads 120/100.
    SetText(Process, std::to_string(item.Process) + "/" + std::to_string(item.Limit));
    if (Process.IsAlive()) {
        Process->gameObject()->SetActive(!claimed);
        // Set to white explicitly for the other states, otherwise a reused cell would keep the
        // green of a claimable row.
        Process->color(item.State == kClaimable
                           ? Oru::Core::Extensions::ColorExtension::HtmlStringToColor("#80DA3C")
                           : Vell::Color::white());
    }
    SetShown(ReceivedBtn.IsAlive() ? ReceivedBtn->gameObject() : Vell::Ref<Vell::GameObject>(),
             item.State == kClaimable);
    SetShown(TodoBtn.IsAlive() ? TodoBtn->gameObject() : Vell::Ref<Vell::GameObject>(),
             item.State == kNotReached);
    SetShown(ReceivedState, claimed);
}

// --- the screen -------------------------------------------------------------

void SignLuckyTaskView::OnCreate() {
    UIView::OnCreate();
    _model = ModelOf<OperationActivityModel>();
    _system = SystemOf<OperationActivitySystem>();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("SignLuckyTaskViewController is null");
        return;
    }
    // The subscriptions below end with this object.
    const Vell::Ref<Vell::GameObject> owner = c->gameObject();
    // Whatever track an event concerns, the one on display is rebuilt; the others are built from
    // the model when they are switched to.
    RegisterUntilDestroyed<UpdateLuckyDrawTaskDataEvent>(
        owner,
        BindWeak(this, [](SignLuckyTaskView& v, const UpdateLuckyDrawTaskDataEvent&) { v.RefreshView(); }));
    RegisterUntilDestroyed<UpdateNewDayDataEvent>(
        owner, BindWeak(this, [](SignLuckyTaskView& v, const UpdateNewDayDataEvent&) { v.RefreshView(); }));
    RegisterUntilDestroyed<AccruedRechargeNumChangeEvent>(
        owner,
        BindWeak(this, [](SignLuckyTaskView& v, const AccruedRechargeNumChangeEvent&) { v.RefreshView(); }));
    RegisterUntilDestroyed<ReceivedSignLuckyAccruedRechargeRewardEvent>(
        owner, BindWeak(this, [](SignLuckyTaskView& v, const ReceivedSignLuckyAccruedRechargeRewardEvent&) {
            v.RefreshView();
        }));
    RegisterUntilDestroyed<UpdateSignLuckyCostStickEvent>(
        owner,
        BindWeak(this, [](SignLuckyTaskView& v, const UpdateSignLuckyCostStickEvent&) { v.RefreshView(); }));
    RegisterUntilDestroyed<ReceivedSignLuckyCostStickRewardEvent>(
        owner, BindWeak(this, [](SignLuckyTaskView& v, const ReceivedSignLuckyCostStickRewardEvent&) {
            v.RefreshView();
        }));
    RegisterUntilDestroyed<OperationActivityResultEvent>(
        owner, BindWeak(this, [](SignLuckyTaskView& v, const OperationActivityResultEvent& e) {
            // Only a result that reports open triggers a rebuild; otherwise the rows stay on
            // screen.
            if (e.IsOpen) v.RefreshView();
        }));
    StaticHelper::BtnAddlistener(c->ActivityTipBtn,
                                 BindWeak(this, [](SignLuckyTaskView& v) { v.ActivityTipBtnOnclick(); }));
    StaticHelper::BtnAddlistener(c->AccruedTipBtn,
                                 BindWeak(this, [](SignLuckyTaskView& v) { v.AccruedTipBtnOnclick(); }));
    StaticHelper::BtnAddlistener(c->CostTipBtn,
                                 BindWeak(this, [](SignLuckyTaskView& v) { v.CostTipBtnOnclick(); }));
    StaticHelper::BtnAddlistener(c->CloseBtn, BindWeak(this, [](SignLuckyTaskView& v) { v.Close(); }));
    // With an interval of 0 the timer does not space the repaints; RefreshTime adds up frame time
    // and lets one through per _timeOffset. OnDestroy cancels it.
    _timer = Vell::Timer::Start(0, BindWeak(this, [](SignLuckyTaskView& v) { v.RefreshTime(); }),
                                Vell::TimerSettings().Loop().On(Vell::TimeKind::Realtime));
}

void SignLuckyTaskView::OnShow() {
    UIView::OnShow();
    // Opening without a parameter keeps the track held in _viewType.
    if (const auto p = param()) _viewType = p->ViewType;
    RefreshView();
}

void SignLuckyTaskView::OnDestroy() {
    // The timer loops without end, so it is stopped here before the base class tears the view
    // down.
    _timer.Cancel();
    UIView::OnDestroy();
}

void SignLuckyTaskView::Switch(SignLuckyTaskViewType type) {
    // Choosing the current track again does nothing, which saves a rebuild of the list.
    if (_viewType == type) return;
    _viewType = type;
    // Marks the interval as elapsed, so the next tick gets past the time check instead of waiting
    // out the rest.
    if (type == Type::Activity) _time = _timeOffset;
    RefreshView();
}

// Rebuilds the whole list for the current track. If that track has no activity data or table, the
// rows stay empty but title, tip and list are still updated, so nothing of the former track
// remains.
void SignLuckyTaskView::RefreshView() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || _model == nullptr || t == nullptr) return;
    std::vector<SignLuckyTaskItemData> rows;
    switch (_viewType) {
        case Type::Activity: {
            const auto& tasks = _model->ActivityTaskData;
            if (tasks.BaseData && t->ActivityTask()) {
                // Looked up once for all rows; if it is missing, the item name is simply left
                // blank in the text.
                const cfg::Items::ItemCfg* adItem = ItemRow(kAdSkipItem);
                for (const auto* row : cfg::Rules::RowsOfActivity(*t->ActivityTask(), tasks.BaseData->Id)) {
                    SignLuckyTaskItemData item;
                    item.ViewType = Type::Activity;
                    const std::int32_t target = tasks.GetTaskNum(row->ID);
                    const auto* condition = row->ConditionAndReward.Condition.get();
                    // When ads are replaced by spending an item, an ad task is worded as using
                    // that item target times. Other tasks, and ad tasks otherwise, take their text
                    // from the table's description.
                    if (StaticHelper::WatchADByCostItem() && condition &&
                        condition->GetTypeId() == cfg::Task::WatchAd::kTypeId)
                        item.Name = "使用" + (adItem ? std::string(adItem->Name) : std::string()) +
                                    std::to_string(target) + "次";
                    else
                        item.Name = cfg::Rules::TaskText(std::string(row->ConditionAndReward.Desc), target);
                    const auto [progress, claimed] = tasks.GetTaskState(row->ID);
                    // The claimed flag is tested first and wins over progress. Unclaimed, 2 of 3
                    // is unfinished and 3 of 3 is claimable.
                    item.State = claimed ? kClaimed : progress < target ? kNotReached : kClaimable;
                    item.Rewards.push_back(&row->ConditionAndReward.Reward);
                    item.Process = progress;
                    item.Limit = target;
                    // The id and the jump target are copied, so the callbacks do not hold on to
                    // the table row.
                    const std::int32_t id = row->ID;
                    const std::int32_t jump = row->JumpAction;
                    item.ReceivedAct =
                        BindWeak(this, [id](SignLuckyTaskView& v) { v.ReceivedTaskReward(id); });
                    item.TodoAct = BindWeak(this, [jump](SignLuckyTaskView& v) { v.TaskTodo(jump); });
                    rows.push_back(std::move(item));
                }
                // Stable, so rows of equal rank stay in table order: A claimed, B unfinished, C
                // claimable, D unfinished becomes C, B, D, A.
                std::stable_sort(rows.begin(), rows.end(),
                                 [](const auto& a, const auto& b) { return Rank(a.State) < Rank(b.State); });
            }
            SetText(c->Title, "签运任务");
            break;
        }
        case Type::AccruedRechargeReward: {
            // The state lambda below captures this reference, which is fine because AppendTrack
            // calls it while running and does not store it. The claim and go functions do live on
            // in the rows and are therefore bound with BindWeak.
            const auto& track = _model->ActivityAccruedRechargeData;
            if (track.BaseData && t->AccruedRechargeReward())
                AppendTrack<cfg::SignLucky::AccruedRechargeRewardCfg>(
                    rows, cfg::Rules::RowsOfActivity(*t->AccruedRechargeReward(), track.BaseData->Id),
                    _viewType, track.SignLuckyAccruedRecharge,
                    [&track](std::int32_t id) { return track.GetRewardState(id); },
                    [](const auto& row) {
                        return "活动期间\r\n累计充值" + std::to_string(row.RechargeNum) + "元";
                    },
                    BindWeak(this, [](SignLuckyTaskView& v,
                                      std::int32_t id) { v.ReceivedAccruedRechargeReward(id); }),
                    BindWeak(this,
                             [](SignLuckyTaskView& v, std::int32_t id) { v.AccruedRechargeRewardTodo(id); }));
            SetText(c->Title, "签运累积充值");
            SetText(c->AccruedTip, PeriodOf(track.BaseData));
            break;
        }
        case Type::CostStick: {
            // Works like the recharge track, except that the row's name is the bare threshold,
            // since Title3 carries the text in a child.
            const auto& track = _model->ActivityCostStickData;
            if (track.BaseData && t->CostStickReward())
                AppendTrack<cfg::SignLucky::CostStickRewardCfg>(
                    rows, cfg::Rules::RowsOfActivity(*t->CostStickReward(), track.BaseData->Id), _viewType,
                    track.CostStick, [&track](std::int32_t id) { return track.GetRewardState(id); },
                    [](const auto& row) { return std::to_string(row.RechargeNum); },
                    BindWeak(this,
                             [](SignLuckyTaskView& v, std::int32_t id) { v.ReceivedCostStickReward(id); }),
                    BindWeak(this, [](SignLuckyTaskView& v, std::int32_t id) { v.CostStickRewardTodo(id); }));
            SetText(c->Title, "签运累积消费");
            SetText(c->CostTip, PeriodOf(track.BaseData));
            break;
        }
        default:
            break;
    }
    // Reached for each track, with or without rows: an empty vector is what clears the list.
    if (c->Adapter.IsAlive()) c->Adapter->SetItems(std::move(rows));
    UpdateFunctionBtnState();
}

void SignLuckyTaskView::UpdateFunctionBtnState() {
    // Used without an IsAlive test, so call this only after checking the controller, as
    // RefreshView does.
    const auto& c = controller();
    SetShown(c->ActivityTipGme, _viewType == Type::Activity);
    SetShown(c->AccruedTipGme, _viewType == Type::AccruedRechargeReward);
    SetShown(c->CostTipGme, _viewType == Type::CostStick);
}

void SignLuckyTaskView::RefreshTime() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    const float dt = Vell::Time::deltaTime;
    // A NaN would stay in the sum for good and a negative step would delay the repaint, so both
    // count as no time passed.
    _time += std::isfinite(dt) && dt > 0 ? dt : 0.0f;
    if (_time < _timeOffset) return;
    // Keeps the remainder so that small overshoots do not add up. With an interval of 1, a sum of
    // 1.03 leaves 0.03, and a slow frame reaching 2.5 causes one repaint and leaves 0.5.
    _time = std::fmod(_time, _timeOffset);
    const auto now = Oru::Core::Utils::TimeUtil::LocalNow();
    const std::int32_t second = now.Hour() * 3600 + now.Minute() * 60 + now.Second();
    // The interval follows frame time and the text follows the clock, so two passes can fall in
    // the same second; the second one is skipped.
    if (second == _shownSecond) return;
    _shownSecond = second;
    // Derived from the clock on each pass rather than counted down, so a pause or a clock change
    // corrects itself.
    SetText(c->ActivityTip, SignLuckyDayLeftText(second));
}

void SignLuckyTaskView::ActivityTipBtnOnclick() {
    const cfg::Tables* t = Tables();
    // The rule text comes from the tables; while they are not available, the press does nothing.
    if (t && t->Vertical()) StaticHelper::ShowRuleView(std::string(t->Vertical()->SignLuckyActivityRule()));
}

void SignLuckyTaskView::AccruedTipBtnOnclick() {
    const cfg::Tables* t = Tables();
    if (t && t->Vertical())
        StaticHelper::ShowRuleView(std::string(t->Vertical()->SignLuckyAccruedRechargeRule()));
}

void SignLuckyTaskView::CostTipBtnOnclick() {
    const cfg::Tables* t = Tables();
    if (t && t->Vertical()) StaticHelper::ShowRuleView(std::string(t->Vertical()->SignLuckyCostStickRule()));
}

void SignLuckyTaskView::ReceivedTaskReward(std::int32_t TaskID) {
    // Hands over the request only; the row changes state when a registered event rebuilds the
    // list.
    if (_system) _system->ReceivedActivityTaskReward(TaskID);
}

void SignLuckyTaskView::ReceivedAccruedRechargeReward(std::int32_t RewardID) {
    if (_system) _system->ReceivedSignLuckyAccruedRechargeReward(RewardID);
}

void SignLuckyTaskView::ReceivedCostStickReward(std::int32_t RewardID) {
    if (_system) _system->ReceivedSignLuckyCostStickReward(RewardID);
}

// The reward id is ignored: each unfinished recharge row leads to the same shop tab. The parameter
// is there because AppendTrack passes the row's id to both callbacks.
void SignLuckyTaskView::AccruedRechargeRewardTodo(std::int32_t) {
    ShopTodo(cfg::ShopTagType::Res);
}

void SignLuckyTaskView::CostStickRewardTodo(std::int32_t) {
    // Differs from the recharge track only in the shop tab it opens.
    ShopTodo(cfg::ShopTagType::ChouKa);
}

void SignLuckyTaskView::TaskTodo(std::int32_t jumpid) {
    // Passes the types of this view and of SignLuckyView along with the jump target; without the
    // utility the press has no effect.
    if (auto* tasks = UtilityOf<Common::ITaskQueries>())
        tasks->JumpToTargetView(jumpid, {typeid(SignLuckyTaskView), typeid(SignLuckyView)});
}

void SignLuckyTaskView::ShopTodo(cfg::ShopTagType tag) {
    // Both lucky-sign views are closed before the event asks for the shop. From here on only the
    // tag argument is used and no member, so the rest does not depend on the closed view's state.
    Close();
    Oru::Core::UI::UIManager::Instance()->CloseView(typeid(SignLuckyView));
    GameArchitecture::Interface().SendEvent(Common::CommonButtonViewChangeEvent{
        .ViewType = Common::ViewType::Shop, .ShopTagType = tag, .CallBack = {}});
}

}  // namespace App::Runtime::Activities

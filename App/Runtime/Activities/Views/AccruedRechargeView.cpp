/*
 * Draws the cumulative recharge screen: a countdown and a list of reward tiers. The view takes the
 * tier ids from the model and hands them to the adapter, which passes each to a cell, and the cell
 * looks up its own table row. A claim leaves the cell as it is and sends a command; the success
 * event then rebuilds the list from the model. Changes of the recharged amount and of the activity
 * data take the same path, while the timer touches only the time text.
 */
#include "App/Runtime/Activities/Views/AccruedRechargeView.h"
#include "App/Runtime/Activities/Views/ActivityTimeLeftText.h"

#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/ActivityRules.h"
#include "App/Runtime/Activities/OperationActivityCommands.h"
#include "App/Runtime/Activities/OperationActivityEvents.h"
#include "App/Runtime/Activities/OperationActivityModel.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/UIEffects.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Activities {
namespace {

using namespace Common::ViewKit;

// Null stands both for tables that are not loaded and for an unknown id, so callers must test the
// result.
const cfg::AccruedRechargeCfg* TierRow(std::int32_t id) {
    const cfg::Tables* t = Tables();
    return t && t->AccruedRecharge() ? t->AccruedRecharge()->GetOrDefault(id) : nullptr;
}

}  // namespace

ORU_REGISTER_VIEW(AccruedRechargeView);
ORU_REGISTER_LIST(AccruedRechargeRewardListAdapter);

// ---- A tier ----

void AccruedRechargeItemViewsHolder::OnCollected() {
    _model = ModelOf<OperationActivityModel>();
    // The handler reads _tierId when clicked, not when bound, so a reused cell claims the tier it
    // shows at that moment.
    StaticHelper::BtnAddlistener(ReceiveBtn, [this] { OnReceive(); });
}

void AccruedRechargeItemViewsHolder::UpdateRewardInfo(std::int32_t id) {
    // Stored before the lookup, so that after a failed one a click finds no row either and sends
    // nothing, instead of claiming the cell's previous tier.
    _tierId = id;
    const cfg::AccruedRechargeCfg* row = TierRow(id);
    if (row == nullptr || _model == nullptr) {
        Vell::Log::Error("accrued recharge: no tier " + std::to_string(id));
        return;
    }
    // The table holds hundredths of the displayed amount, while the model's number is already in
    // the displayed unit: a row of 600 gives a target of 6. The division drops any remainder.
    const std::int32_t target = row->RechargeNum / 100;
    const std::int32_t current = _model->AccruedRechargeData.RechargeNum;
    const bool reached = cfg::Rules::AccruedRechargeReached(*row, current);
    SetText(Title, cfg::Rules::AccruedRechargeTitle(*row));
    // Only the current amount is coloured: at 3 of 6 the 3 is red and the rest keeps the text's
    // own colour; from 6 on it is green.
    SetText(RechargeNum, Vell::Lang::StringFormat::Format("<color=#{0}>{1}</color>/{2}",
                                                          reached ? "7FDA40" : "E53734", current, target));
    if (RewardRoot.IsAlive()) {
        const auto n = static_cast<std::int32_t>(row->Rewards.size());
        StaticHelper::SetTranChild(RewardRoot, n);
        // Bounded by the children as well as the rewards, so GetChild is not asked for an index
        // past the last child.
        for (std::int32_t i = 0; i < n && i < RewardRoot->childCount(); ++i) {
            const cfg::item::Simple& reward = row->Rewards[static_cast<std::size_t>(i)];
            const Vell::Ref<Vell::Transform> child = RewardRoot->GetChild(i);
            SetText(ChildAs<Vell::UI::Text>(child, "Num"),
                    Vell::Lang::StringFormat::Format("x{0}", reward.Num));
            const cfg::Items::ItemCfg* item = reward.Id_Ref;
            // Both badges are set before the null test, so a reused child whose item is unknown
            // does not keep an old badge. SSR needs that exact quality; anything above it shows
            // UR.
            SetShown(ChildObject(child, "SSR"), item && item->Quality == cfg::TypeQuality::SSR);
            SetShown(ChildObject(child, "UR"), item && item->Quality > cfg::TypeQuality::SSR);
            if (item == nullptr) {
                Vell::Log::Error("accrued recharge: no item " + std::to_string(reward.Id));
                continue;
            }
            Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item,
                                                      child->gameObject()->GetComponent<Vell::Image>());
            Common::ItemCfgEx::SetItemIconSprite(*item, ChildAs<Vell::Image>(child, "Icon"));
            // The click handler keeps copies of these two numbers and so does not depend on the
            // table row when it runs later.
            const std::int32_t itemId = item->ID;
            const std::int32_t type = item->Type;
            StaticHelper::BtnAddlistener(child->gameObject()->GetComponent<Vell::Button>(), [itemId, type] {
                Common::ItemManager::Instance()->ShowItem(itemId, type, {}, 1, true);
            });
        }
    }
    // A claimed tier shows its mark in place of the button. An unclaimed one shows the button,
    // grey until the amount is reached, then active and with the red dot.
    const bool claimed = _model->IsReceiveAccruedRechageReward(id);
    SetShown(ReceiveBtn, !claimed);
    SetShown(AlreadyReceive, claimed);
    if (!claimed) {
        SetText(ReceiveBtnDesc, reached ? "领取" : "未达成");
        // The token drops a load that finishes after the cell moved to another tier.
        Common::SetGrey(ReceiveBtnIcon, !reached, _grey);
    }
    SetShown(RedDot, reached && !claimed);
}

void AccruedRechargeItemViewsHolder::OnReceive() const {
    const cfg::AccruedRechargeCfg* row = TierRow(_tierId);
    // The conditions are tested again at the click, because greying changes the button's icon
    // while its handler stays bound. The target is divided by 100 here too, to match the model's
    // unit.
    if (row == nullptr || _model == nullptr || _model->IsReceiveAccruedRechageReward(_tierId) ||
        _model->AccruedRechargeData.RechargeNum < row->RechargeNum / 100)
        return;
    GameArchitecture::Interface().SendCommand(ReceiveAccruedRewardCommand{_tierId});
}

void AccruedRechargeRewardListAdapter::UpdateViewsHolder(AccruedRechargeItemViewsHolder& holder,
                                                         const std::int32_t& id) {
    holder.UpdateRewardInfo(id);
}

void AccruedRechargeRewardListAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

// ---- The screen ----

void AccruedRechargeView::OnCreate() {
    UIView::OnCreate();
    _model = ModelOf<OperationActivityModel>();
    // Room for the longest text, so that the seconds rewrite it in place.
    _timeText.reserve(160);
    const auto& c = controller();
    // Without a controller there is no object to tie the event registrations to, so neither they
    // nor the countdown are set up.
    if (!c.IsAlive()) {
        Vell::Log::Error("AccruedRechargeViewController is null");
        return;
    }
    const Vell::Ref<Vell::GameObject> owner = c->gameObject();
    RegisterUntilDestroyed<SuccessReceiveAccruedRechargeEvent>(
        owner, BindWeak(this, [](AccruedRechargeView& v, const SuccessReceiveAccruedRechargeEvent&) {
            v.RefreshList();
        }));
    RegisterUntilDestroyed<AccruedRechargeNumChangeEvent>(
        owner, BindWeak(this, [](AccruedRechargeView& v, const AccruedRechargeNumChangeEvent&) {
            v.RefreshList();
        }));
    RegisterUntilDestroyed<OperationActivityResultEvent>(
        owner,
        BindWeak(this, [](AccruedRechargeView& v, const OperationActivityResultEvent&) { v.RefreshList(); }));
    // Runs on real time, so a changed or stopped game time scale does not hold up the countdown.
    _timer = Vell::Timer::Start(1.0f, BindWeak(this, [](AccruedRechargeView& v) { v.Countdown(); }),
                                Vell::TimerSettings().Loop().On(Vell::TimeKind::Realtime));
}

void AccruedRechargeView::OnShow() {
    UIView::OnShow();
    // Forces the next Countdown to write the text even if the seconds left equal those of the last
    // showing.
    _shown = false;
    Countdown();
    RefreshList();
}

void AccruedRechargeView::OnDestroy() {
    _timer.Cancel();
    UIView::OnDestroy();
}

void AccruedRechargeView::Countdown() {
    const auto& c = controller();
    if (!c.IsAlive() || _model == nullptr) return;
    const OperationActivityData* base = _model->AccruedRechargeData.Base;
    // A missing activity record counts as already ended and shows zero time left.
    const std::int64_t end = base ? base->EndTime : 0;
    const auto now = static_cast<std::int64_t>(Oru::Core::Utils::TimeUtil::CurrentUnixTime());
    // Never negative: an end of 1000 leaves 60 at 940 and 0 at 1005. Once 0 is shown, later ticks
    // stop at the comparison below and leave the text alone.
    const std::int64_t left = end > now ? end - now : 0;
    if (_shown && left == _shownSeconds) return;
    _shown = true;
    _shownSeconds = left;
    ActivityTimeLeftText(left, _timeText);
    SetText(c->Time, _timeText);
}

// Hands over a whole new list each time, so cells read reached and claimed afresh from the model.
// Only ids are passed on, in the model's order, without null rows.
void AccruedRechargeView::RefreshList() {
    const auto& c = controller();
    if (!c.IsAlive() || !c->AccruedRechargeRewardListAdapter.IsAlive() || _model == nullptr) return;
    std::vector<std::int32_t> ids;
    for (const cfg::AccruedRechargeCfg* row : _model->AccruedRechargeData.AccruedRechargeCfgs())
        if (row) ids.push_back(row->Id);
    c->AccruedRechargeRewardListAdapter->SetItems(std::move(ids));
}

}  // namespace App::Runtime::Activities

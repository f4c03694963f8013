/*
 * Lists the recharge-day milestones with their rewards and lets the player claim those reached.
 * RefreshView hands the table's rows to the adapter, which binds each to a cell through
 * UpdateItemInfo; RechargeDayCountsOf works out the cell's state from the player's day count and
 * the claim data. A claim goes to the system, and the screen changes only when the reward event
 * arrives and RefreshView runs again.
 */
#include "App/Runtime/Activities/Views/RechargeDayView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/ActivityRules.h"
#include "App/Runtime/Activities/OperationActivityEvents.h"
#include "App/Runtime/Activities/OperationActivityModel.h"
#include "App/Runtime/Activities/OperationActivitySystem.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/UIEffects.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Activities {
namespace {

using namespace Common::ViewKit;

void ShowNode(const Vell::Ref<Vell::GameObject>& node, bool shown) {
    if (node.IsAlive()) node->SetActive(shown);
}

const cfg::Items::ItemCfg* ItemRow(std::int32_t id) {
    const auto* t = Tables();
    return t && t->Item() ? t->Item()->GetOrDefault(id) : nullptr;
}

}  // namespace

ORU_REGISTER_VIEW(RechargeDayView);
ORU_REGISTER_LIST(RechargeDayViewRewardListAdapter);

void RechargeDayViewRewardListAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

// --- the milestone ----------------------------------------------------------

void RechargeDayViewRewardItemViewsHolder::OnCollected() {
    // The list owns both the cell and this holder.
    StaticHelper::BtnAddlistener(ReceiveBtn, [this] { OnReceiveReward(); });
}

void RechargeDayViewRewardItemViewsHolder::OnReceiveReward() {
    // isArrive dates from the last bind. The claimed state is not tested here; UpdateItemInfo
    // hides the button for a claimed row.
    if (_rechargeDayCfg == nullptr || !isArrive) return;
    if (auto* system = SystemOf<OperationActivitySystem>())
        system->ReceiveRechargeDayReward(_rechargeDayCfg->RechargeDay);
}

void RechargeDayViewRewardItemViewsHolder::UpdateItemInfo(const cfg::RechargeDayCfg* row) {
    // Stored before the checks, so a null row also disarms the claim button through the null test
    // in OnReceiveReward. Cells are recycled, so the button, the claimed mark and the dot are set
    // both ways below.
    _rechargeDayCfg = row;
    const auto* model = ModelOf<OperationActivityModel>();
    if (row == nullptr || model == nullptr) return;
    // Without player queries the accumulated count is taken as 0.
    const auto* player = UtilityOf<Common::IPlayerQueries>();
    const RechargeDayCounts counts =
        RechargeDayCountsOf(*row, player ? player->AccumulatedDayCount() : 0, model->RechargeDayData);
    isArrive = counts.reached;
    SetText(Title, "累计充值" + std::to_string(row->RechargeDay) + "天");
    // The count is not capped at the goal: 5 days towards 7 reads 5/7 in the unreached colour, and
    // 9 days reads 9/7 in the reached one.
    SetText(RechargeNum, std::string("<color=#") + (counts.reached ? "7FDA40" : "E53734") + ">" +
                             std::to_string(counts.days) + "</color>/" + std::to_string(row->RechargeDay));

    if (RewardRoot.IsAlive()) {
        const auto count = static_cast<std::int32_t>(row->Rewards.size());
        StaticHelper::SetTranChild(RewardRoot, count);
        for (std::int32_t j = 0; j < count && j < RewardRoot->childCount(); ++j) {
            const Vell::Ref<Vell::Transform> child = RewardRoot->GetChild(j);
            const cfg::item::Simple& reward = row->Rewards[static_cast<std::size_t>(j)];
            const cfg::Items::ItemCfg* item = ItemRow(reward.Id);
            // An unknown item gets quality 0, which shows neither effect below.
            const int quality = item ? static_cast<int>(item->Quality) : 0;
            if (item) {
                Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item,
                                                          child->gameObject()->GetComponent<Vell::Image>());
                Common::ItemCfgEx::SetItemIconSprite(*item, ChildAs<Vell::Image>(child, "Icon"));
            } else {
                Vell::Log::Error("recharge days: no item " + std::to_string(reward.Id) + " for day " +
                                 std::to_string(row->RechargeDay));
            }
            SetText(ChildAs<Vell::UI::Text>(child, "Num"), "x" + std::to_string(reward.Num));
            // Quality 3 exactly shows the first effect and anything higher the second, so the two
            // are never on together.
            ShowNode(ChildObject(child, "SSRSpine"), quality == 3);
            ShowNode(ChildObject(child, "URSpine"), quality > 3);
            // Copied out so that the listener holds no pointer to the item row. Id 0 stands for an
            // unknown item, whose tap does nothing.
            const std::int32_t id = item ? item->ID : 0;
            const std::int32_t type = item ? item->Type : 0;
            StaticHelper::BtnAddlistener(child->gameObject()->GetComponent<Vell::Button>(), [id, type] {
                if (id != 0) Common::ItemManager::Instance()->ShowItem(id, type, {}, 1, true);
            });
        }
    }

    ShowNode(ReceiveBtn.IsAlive() ? ReceiveBtn->gameObject() : Vell::Ref<Vell::GameObject>(),
             !counts.claimed);
    ShowNode(AlreadyReceive, counts.claimed);
    // A claimed row has its button hidden, so the caption and grey look are left as they are.
    if (!counts.claimed) {
        SetText(ReceiveBtnDesc, counts.reached ? "领取" : "未达成");
        Common::SetGrey(ReceiveBtnIcon, !counts.reached, _grey);
    }
    // The dot marks only a reward that can be claimed now.
    ShowNode(RedDot, counts.reached && !counts.claimed);
}

RechargeDayCounts RechargeDayCountsOf(const cfg::RechargeDayCfg& row, std::int32_t accumulatedDayCount,
                                      const ActivityRechargeDayData& data) {
    RechargeDayCounts out;
    // Widened first so the subtraction is done in 64 bits. With 12 accumulated days and a count of
    // 5, days is 7: the 7-day row is reached and the 8-day row is not. A count above the
    // accumulated days gives a negative number, which the cell prints as it is.
    out.days = std::int64_t{accumulatedDayCount} - data.ReceiveRechargeDayRewardCount;
    out.reached = out.days >= row.RechargeDay;
    // The claim bit is looked up by the milestone's day number, not by the row's position in the
    // table.
    out.claimed = cfg::Rules::ClaimBit(data.ReceiveRechargeDayRewardData, row.RechargeDay);
    return out;
}

// --- the screen -------------------------------------------------------------

void RechargeDayView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("RechargeDayViewController is null");
        return;
    }
    // The event's content is not read; the refresh takes the claim state from the model again.
    RegisterUntilDestroyed<ReceiveRechargeDayRewardEvent>(
        c->gameObject(),
        BindWeak(this, [](RechargeDayView& v, const ReceiveRechargeDayRewardEvent&) { v.RefreshView(); }));
}

void RechargeDayView::OnShow() {
    UIView::OnShow();
    RefreshView();
}

void RechargeDayView::RefreshView() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !c->Adapter.IsAlive()) return;
    std::vector<const cfg::RechargeDayCfg*> rows;
    // A missing table leaves the vector empty, which empties the list. The entries are pointers to
    // the table's own rows, not copies, so they are valid only as long as the table is.
    if (t != nullptr && t->RechargeDay() != nullptr)
        for (const cfg::RechargeDayCfg* row : t->RechargeDay()->DataList()) rows.push_back(row);
    c->Adapter->SetItems(std::move(rows));
}

}  // namespace App::Runtime::Activities

/*
 * Fills the seven-day login popup from the model and the design tables. OnCreate finds the model
 * and wires buttons and events; OnShow paints the slots and the button. A press on the receive
 * button sends a command and changes nothing here: the success event then closes the popup. A new
 * day repaints slots and button together, because both depend on TodayIsReceived.
 */
#include "App/Runtime/Activities/Views/SevenDayLoginView.h"

#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Activities/SevenDayEvents.h"
#include "App/Runtime/Activities/SevenDayLoginCommands.h"
#include "App/Runtime/Activities/SevenDayLoginModel.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/PushGiftQueries.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/UIEffects.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Activities {
namespace {

using namespace Common::ViewKit;

void ShowNode(const Vell::Ref<Vell::Transform>& slot, const char* path, bool shown) {
    // A slot without this node is passed over, so an optional decoration may be absent from the
    // asset.
    if (const auto node = ChildObject(slot, path); node.IsAlive()) node->SetActive(shown);
}

}  // namespace

ORU_REGISTER_VIEW(SevenDayLoginView);

void SevenDayLoginView::OnCreate() {
    UIView::OnCreate();
    // Fetched before the controller check; the later methods test it for null, so without a model
    // the popup simply stays unpainted.
    _model = ModelOf<SevenDayLoginModel>();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("SevenDayLoginViewController is null");
        return;
    }
    // The listener refers to the view through BindWeak rather than through a captured raw pointer,
    // because the button may outlive it.
    StaticHelper::BtnAddlistener(c->CloseBtn, BindWeak(this, [](SevenDayLoginView& v) { v.Close(); }));
    StaticHelper::BtnAddlistener(c->ReceiveBtn, BindWeak(this, [](SevenDayLoginView& v) { v.OnReceive(); }));
    const Vell::Ref<Vell::GameObject> owner = c->gameObject();
    // The registrations are tied to the controller's game object and end with it, so there is no
    // matching unregister call.
    RegisterUntilDestroyed<SuccessReceiveSevenDayLoginEvent>(
        owner,
        BindWeak(this, [](SevenDayLoginView& v, const SuccessReceiveSevenDayLoginEvent&) { v.Close(); }));
    RegisterUntilDestroyed<SevenDayLoginEnterNewDayEvent>(
        owner, BindWeak(this, [](SevenDayLoginView& v, const SevenDayLoginEnterNewDayEvent&) {
            v.RefreshList();
            v.RefreshButton();
        }));
}

void SevenDayLoginView::OnShow() {
    UIView::OnShow();
    if (!controller().IsAlive()) return;
    RefreshList();
    RefreshButton();
}

void SevenDayLoginView::OnClose() {
    // Sent on closing whether or not a reward was claimed, since the success event ends in Close
    // as well.
    GameArchitecture::Interface().SendCommand(ExitSevenDayLoginCommand{});
    if (auto* gifts = UtilityOf<Common::IPushGiftPackQueries>()) gifts->ReducePopupNum();
    UIView::OnClose();
}

void SevenDayLoginView::OnReceive() {
    if (_model == nullptr) return;
    // RefreshButton greys the button but leaves its listener in place, so a press after today's
    // claim still arrives and is answered with a toast instead of a second command.
    if (_model->TodayIsReceived()) {
        StaticHelper::ShowToast("今日已领取过奖励！");
        return;
    }
    GameArchitecture::Interface().SendCommand(ReceiveSevenDayLoginRewardCommand{});
}

void SevenDayLoginView::RefreshList() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !c->RewardRoot.IsAlive() || _model == nullptr || t == nullptr || !t->SevenDayLogin())
        return;
    const auto rows = t->SevenDayLogin()->DataList();
    const Vell::Ref<Vell::Transform> root = c->RewardRoot->transform();
    // A table of another length than the asset's slots leaves the slots as they are.
    if (rows.size() == 0 || static_cast<std::size_t>(root->childCount()) != rows.size()) return;
    // Compared with the zero-based slot index below, while the label shows index + 1: slot 0 reads
    // as day 1.
    const std::int64_t today = _model->TodaySlot();
    const bool received = _model->TodayIsReceived();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        const Vell::Ref<Vell::Transform> slot = root->GetChild(index);
        SetText(ChildAs<Vell::UI::Text>(slot, "Day"), "第 " + std::to_string(index + 1) + " 天");
        const cfg::item::Simple& reward = rows[i]->Reward;
        const Vell::Ref<Vell::Transform> views = slot->Find("CommonRewardItem/Views");
        if (views.IsAlive()) {
            SetText(ChildAs<Vell::UI::Text>(views, "Num"), std::to_string(reward.Num));
            // Without an item row the slot keeps its former icon and listener, and the log names
            // the item id and the day.
            if (const cfg::Items::ItemCfg* item = reward.Id_Ref) {
                Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item,
                                                          views->gameObject()->GetComponent<Vell::Image>());
                Common::ItemCfgEx::SetItemIconSprite(*item, ChildAs<Vell::Image>(views, "Icon"));
                // Copied into the listener, so a later press does not depend on the table rows
                // still being at the same address.
                const std::int32_t id = item->ID;
                const std::int32_t type = item->Type;
                std::vector<std::int32_t> special(reward.SpecialFuncIds.begin(), reward.SpecialFuncIds.end());
                StaticHelper::BtnAddlistener(
                    views->gameObject()->GetComponent<Vell::Button>(), [id, type, special] {
                        Common::ItemManager::Instance()->ShowItem(id, type, special, 1, true);
                    });
            } else {
                Vell::Log::Error("seven-day login: no item " + std::to_string(reward.Id) + " for day " +
                                 std::to_string(index + 1));
            }
        }
        // With CurrReceiveDay 3, slots 0 to 2 get the mask and the received mark; if TodaySlot is
        // 3 and today is unclaimed, slot 3 alone gets the frame and the effect. After the claim no
        // slot is framed.
        const bool isToday = !received && index == today;
        ShowNode(slot, "Frame", isToday);
        if (const auto fx = ChildObject(slot, "CommonRewardItem/Effect"); fx.IsAlive()) {
            if (isToday)
                Common::PlayFx(fx, "PGFX_122");
            else
                fx->SetActive(false);
        }
        ShowNode(slot, "CommonRewardItem/Views/Mask", index < _model->CurrReceiveDay);
        ShowNode(slot, "CommonRewardItem/Views/AlreadyGet", index < _model->CurrReceiveDay);
    }
}

void SevenDayLoginView::RefreshButton() {
    const auto& c = controller();
    if (!c.IsAlive() || _model == nullptr) return;
    const bool received = _model->TodayIsReceived();
    // Icon and text each have their own token, so a newer request for one does not drop the
    // material still loading for the other.
    Common::SetGrey(c->ReceiveBtnIcon, received, _iconGrey);
    Common::SetGrey(c->ReceiveBtnDesc, received, _descGrey);
    SetText(c->ReceiveBtnDesc, received ? "已领取" : "领取");
}

}  // namespace App::Runtime::Activities

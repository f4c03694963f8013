/*
 * Draws a daily gift bundle screen and sends its purchases as commands. Showing the view, a
 * successful purchase and the refresh-time event lead to Refresh, which first settles the buy-all
 * button and then starts a coroutine that fills the rows in order. That coroutine can wait for a
 * material, so a shared counter numbers the refreshes and an outdated one quits after its wait.
 * The tap handlers leave the drawn state alone; rows change when an event brings the next refresh.
 */
#include "App/Runtime/Commerce/Views/EverydayGiftView.h"

#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/GiftRules.h"
#include "App/Runtime/Commerce/EverydayGiftCommands.h"
#include "App/Runtime/Commerce/EverydayGiftModel.h"
#include "App/Runtime/Commerce/EverydayGiftSystem.h"
#include "App/Runtime/Commerce/ShopSystem.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/PriceText.h"
#include "App/Runtime/Common/Queries/RebateQueries.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Log.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Commerce {
namespace {

using namespace Common::ViewKit;
using Oru::Core::Manager::ResManager;

// Null stands both for tables that are not there and for an id they lack, so callers need one
// check.
const cfg::Items::ItemCfg* ItemRow(std::int32_t id) {
    const auto* tables = Tables();
    return tables && tables->Item() ? tables->Item()->GetOrDefault(id) : nullptr;
}

// One reward slot: its item's art, its count and its tip.
void FillSlot(const Vell::Ref<Vell::Transform>& slot, const cfg::item::Simple& reward,
              const std::string& num) {
    // Shown and counted before the item is looked up, so a reward with an unknown id still appears
    // with its number while the log names the id.
    slot->gameObject()->SetActive(true);
    SetText(ChildAs<Vell::UI::Text>(slot, "Num"), num);
    const cfg::Items::ItemCfg* item = ItemRow(reward.Id);
    if (item == nullptr) {
        Vell::Log::Error("everyday gift: no item " + std::to_string(reward.Id) + " for a reward slot");
        return;
    }
    Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, slot->gameObject()->GetComponent<Vell::Image>());
    Common::ItemCfgEx::SetItemIconSprite(*item, ChildAs<Vell::Image>(slot, "Icon"));
    const auto quality = static_cast<int>(item->Quality);
    // Both effects are set on each fill because slots are reused: quality 3 shows SSRSpine, 4
    // turns it off and shows URSpine, 2 turns both off. A slot may lack either child.
    if (const auto ssr = ChildObject(slot, "SSRSpine"); ssr.IsAlive()) ssr->SetActive(quality == 3);
    if (const auto ur = ChildObject(slot, "URSpine"); ur.IsAlive()) ur->SetActive(quality > 3);
    // The tap handler keeps copies of the id, type and special ids instead of pointers into the
    // tables, since it can run long after this fill and the design data may have been reloaded by
    // then.
    const std::int32_t id = item->ID;
    const std::int32_t type = item->Type;
    StaticHelper::BtnAddlistener(
        slot->gameObject()->GetComponent<Vell::Button>(),
        [id, type,
         special = std::vector<std::int32_t>(reward.SpecialFuncIds.begin(), reward.SpecialFuncIds.end())] {
            Common::ItemManager::Instance()->ShowItem(id, type, special, 1, true);
        });
}

}  // namespace

ORU_REGISTER_VIEW(EverydayGiftView);

void EverydayGiftView::OnCreate() {
    UIView::OnCreate();
    _model = ModelOf<EverydayGiftModel>();
    _system = SystemOf<EverydayGiftSystem>();
    _shop = SystemOf<ShopSystem>();
    // Without a controller there are no widgets to bind, so creation stops before any listener or
    // event is registered. OnShow and the refresh methods make the same check themselves.
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("EverydayGiftViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->CloseBtn, BindWeak(this, [](EverydayGiftView& v) { v.Close(); }));
    StaticHelper::BtnAddlistener(c->BuyAllBtn, BindWeak(this, [](EverydayGiftView& v) { v.OnBuyAll(); }));
    const Vell::Ref<Vell::GameObject> owner = c->gameObject();
    RegisterUntilDestroyed<Common::SuccessBuyEverydayGiftEvent>(
        owner,
        BindWeak(this, [](EverydayGiftView& v, const Common::SuccessBuyEverydayGiftEvent&) { v.Refresh(); }));
    RegisterUntilDestroyed<Common::EverydayGiftRefreshTimeEvent>(
        owner, BindWeak(this, [](EverydayGiftView& v, const Common::EverydayGiftRefreshTimeEvent&) {
            v.Refresh();
        }));
}

void EverydayGiftView::OnShow() {
    UIView::OnShow();
    if (controller().IsAlive()) Refresh();
}

void EverydayGiftView::OnDestroy() {
    UIView::OnDestroy();
    // Sent whether or not OnCreate found its controller.
    GameArchitecture::Interface().SendCommand(ExitEverydayGiftCommand{});
}

void EverydayGiftView::Refresh() {
    RefreshBuyAll();
    if (!controller().IsAlive()) return;
    // The counter goes up before the new coroutine starts, which outdates the earlier ones. If
    // refresh 1 waits on a row when a purchase starts refresh 2, it wakes, finds 2 instead of 1
    // and stops.
    RefreshRows(std::static_pointer_cast<EverydayGiftView>(shared_from_this()), ++*_refreshes).Forget();
}

void EverydayGiftView::RefreshBuyAll() {
    const auto& c = controller();
    const cfg::EverydayGiftCfg* gift = EverydayGiftModel::GiftCfg();
    if (!c.IsAlive() || gift == nullptr || _model == nullptr) return;
    // Without its product the bundle's button keeps the state the asset gives it.
    if (gift->ProductId_Ref == nullptr) return;
    // A single bought child is enough to hide the bundle button; OnBuyAll tests the same condition
    // again.
    SetShown(c->BuyAllBtn, _model->AlreadyBuyChildGift.empty());
}

// A bought row waits for its grey material before its text, its button and every later row. A refresh
// that a later one overtook while it waited stops there: the later one writes every row from the start.
Vell::Task<void> EverydayGiftView::RefreshRows(std::weak_ptr<EverydayGiftView> weak, std::int32_t refresh) {
    // Gives the view back if it still exists, no newer refresh has begun, and its controller and
    // model are there; otherwise null, which ends the refresh.
    const auto current = [&weak, refresh] {
        auto v = weak.lock();
        return v && *v->_refreshes == refresh && v->controller().IsAlive() && v->_model ? v : nullptr;
    };
    // The loop has no bound of its own and ends through the checks inside. With 3 child gifts and
    // 5 prepared rows, i = 3 returns at the size check and the last two rows are not touched.
    for (int i = 0;; ++i) {
        auto self = current();
        if (!self) co_return;
        // Looked up again on each row: the design data may have been reloaded during a wait.
        const cfg::EverydayGiftCfg* gift = EverydayGiftModel::GiftCfg();
        const auto& c = self->controller();
        if (!c->GiftList.IsAlive() || gift == nullptr || i >= static_cast<int>(gift->ChildGiftContent.size()))
            co_return;
        const Vell::Ref<Vell::Transform> list = c->GiftList->transform();
        const cfg::EverydayGiftContent& child = gift->ChildGiftContent[i];
        if (i >= list->childCount()) {
            Vell::Log::Error("everyday gift: the screen has no row for child gift " +
                             std::to_string(child.ChildId));
            co_return;
        }
        const Vell::Ref<Vell::Transform> row = list->GetChild(i);
        self->FillRewards(row, child);
        // A child without its product ends the refresh: this and later rows stay as they were.
        if (child.ProductId_Ref == nullptr) co_return;
        // Whatever is needed after the wait is taken out here: the id, the finished text and the
        // widgets. The child row belongs to the design data and must not be read after the
        // co_await.
        const std::int32_t childId = child.ChildId;
        const bool bought = self->_model->IsBought(childId);
        const std::string text =
            bought ? std::string("已购买") : "￥" + Common::PriceText(child.ProductId_Ref->Cents);
        const Vell::Ref<Vell::Transform> buy = row->Find("BuyBtn");
        const Vell::Ref<Vell::Image> image =
            buy.IsAlive() ? buy->gameObject()->GetComponent<Vell::Image>() : Vell::Ref<Vell::Image>();
        if (bought) {
            // The strong pointer is let go for the wait, so the view can be destroyed meanwhile;
            // current() then returns it or ends the refresh.
            self.reset();
            const Vell::Ref<Vell::Material> grey =
                co_await ResManager::LoadAssetAsync<Vell::Material>("UIGreyMat");
            self = current();
            if (!self) co_return;
            if (image.IsAlive()) image->material = grey;
        } else if (image.IsAlive()) {
            // Takes off the grey that an earlier refresh may have left while this gift counted as
            // bought.
            image->material = {};
        }
        if (buy.IsAlive()) {
            // The exact price, as every paid screen writes it (650 cents are "￥6.5", not "￥6").
            SetText(ChildAs<Vell::UI::Text>(buy, "Text"), text);
            StaticHelper::BtnAddlistener(
                buy->gameObject()->GetComponent<Vell::Button>(),
                BindWeak(self.get(), [childId](EverydayGiftView& v) {
                    // Asked again at tap time, because the model may have recorded the purchase
                    // after the row was drawn. A bought row keeps its listener, and this test
                    // makes the tap do nothing.
                    if (v._model == nullptr || v._model->IsBought(childId)) return;
                    GameArchitecture::Interface().SendCommand(BuyChildGiftCommand{childId});
                }));
        }
        // Activated last, so a row that starts hidden appears with its rewards, price and button
        // already set.
        if (row.IsAlive()) row->gameObject()->SetActive(true);
    }
}

void EverydayGiftView::FillRewards(const Vell::Ref<Vell::Transform>& row,
                                   const cfg::EverydayGiftContent& child) {
    const Vell::Ref<Vell::Transform> slots = row->Find("Rewards");
    if (!slots.IsAlive()) return;
    const int n = static_cast<int>(child.ChildGift.size());
    // Hiding starts at n + 1 because slot n is meant for the VipExp reward below. With 3 rewards
    // and 6 slots, slots 0 to 2 take the rewards, slot 3 the VipExp, and 4 and 5 are hidden.
    for (int k = n + 1; k < slots->childCount(); ++k) slots->GetChild(k)->gameObject()->SetActive(false);
    for (int k = 0; k < n && k < slots->childCount(); ++k) {
        const cfg::item::Simple& reward = child.ChildGift[k].GiftContent;
        // The shop system works out the number to show; without it the table's own Num is used.
        const std::int64_t num = _shop ? _shop->GetRewardNumBySimple(reward) : reward.Num;
        FillSlot(slots->GetChild(k), reward, StaticHelper::LongFormat(num));
    }
    const auto* rewards = Tables() ? Tables()->EverydayGiftReward() : nullptr;
    const cfg::EverydayGiftRewardCfg* privilege =
        rewards ? rewards->GetOrDefault(std::string(child.PackageId)) : nullptr;
    // Needs both a privilege row for the package and a free slot: when the rewards already fill
    // every slot, the VipExp is left out.
    if (privilege != nullptr && n < slots->childCount())
        FillSlot(slots->GetChild(n), privilege->VipExp, StaticHelper::LongFormat(privilege->VipExp.Num));
}

void EverydayGiftView::OnBuyAll() {
    // Repeats the button's condition at tap time, since a child may have been bought after the
    // last refresh.
    if (_model != nullptr && _model->AlreadyBuyChildGift.empty())
        GameArchitecture::Interface().SendCommand(BuyAllGiftCommand{});
}

}  // namespace App::Runtime::Commerce

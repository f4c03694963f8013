/*
 * Asks whether to revive after a defeat and settles the answer at most once. OnShow takes the
 * param, pauses the battle under this view's type and binds the buttons that lead to Finish;
 * OnClose gives the pause back. Next to the question an optional offer sells a card, drawn by
 * RefreshAd and redrawn when a card event arrives. WatchADByCostItem picks between two parallel
 * variants throughout: paying with the item, or watching an ad, each with its own card.
 */
#include "App/Runtime/BattleScreens/BattleReviveView.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"

#include "App/Runtime/BattleScreens/BattleScreenHelpers.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/Image.h"

namespace App::Runtime::BattleScreens {
namespace {

Common::ICardOffers* Cards() {
    return UtilityOf<Common::ICardOffers>();
}

// An entry whose item has no config row hides its cell. The last line switches the cell on again,
// as it may still be hidden from an earlier fill.
void FillRewardCell(const Vell::Ref<Vell::Transform>& cell, const cfg::item::Simple& entry) {
    if (auto num = ChildComponent<Vell::UI::Text>(cell, "Views/Num"); num.IsSet())
        num->text("X" + std::to_string(entry.Num));
    const cfg::Items::ItemCfg* item = Common::ItemManager::Instance()->GetItemCfg(entry.Id);
    if (item == nullptr) {
        cell->gameObject()->SetActive(false);
        return;
    }
    Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, ChildComponent<Vell::Image>(cell, "Views"));
    Common::ItemCfgEx::SetItemIconSprite(*item, ChildComponent<Vell::Image>(cell, "Views/Icon"));
    const int q = static_cast<int>(item->Quality);
    SetShown(ChildAt(cell, "Views/SSRSpine"), item->Quality == cfg::TypeQuality::SSR);
    SetShown(ChildAt(cell, "Views/URSpine"), q > static_cast<int>(cfg::TypeQuality::SSR));
    // Only the ID is captured, so the handler holds no pointer into the config tables.
    const std::int32_t id = item->ID;
    StaticHelper::BtnAddlistener(ChildComponent<Vell::Button>(cell, "Views"),
                                 [id] { Common::ItemManager::Instance()->ShowItem(id, 1); });
    cell->gameObject()->SetActive(true);
}

}  // namespace

ORU_REGISTER_VIEW(BattleReviveView);

// With byItem false, left 2 and total 3 the text asks about watching an ad and ends in "2/3"
// inside the color tag.
std::string ReviveQuestion(bool byItem, std::int32_t left, std::int32_t total) {
    return std::string("战斗失败是否") + (byItem ? "消耗特许丹书" : "观看广告") +
           "复活？\n复活次数: <color=#7FDA40>" + std::to_string(left) + "/" + std::to_string(total) +
           "</color>";
}

void BattleReviveView::OnCreate() {
    UIView::OnCreate();
    // Either card event can change whether the offer is needed, so both lead to the same redraw.
    // They are registered before the widget check because RefreshAd makes that check itself.
    auto refresh = BindWeak(this, &BattleReviveView::RefreshAd);
    auto& game = Runtime::GameArchitecture::Interface();
    _subscriptions.Add(
        game.RegisterEvent<Common::FreeAdCardChangeEvent>([refresh](const auto&) { refresh(); }));
    _subscriptions.Add(
        game.RegisterEvent<Common::CharteredBookCardChangeEvent>([refresh](const auto&) { refresh(); }));
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->AdRechargeBtn, BindWeak(this, &BattleReviveView::BuyAdCard));
    // Where revives are paid with the item, the plain confirm button is hidden, which leaves the
    // button that checks the bag first.
    SetShown(c->btnConfirm, !StaticHelper::WatchADByCostItem());
}

void BattleReviveView::OnShow() {
    _param = std::dynamic_pointer_cast<BattleReviveParam>(Param);
    const auto& c = controller();
    if (!_param) {
        Vell::Log::Error("BattleReviveParam not found");
        return;
    }
    _battleSystem = _param->BattleSystem;
    // Reset on each show, so that a view shown again can settle its new offer.
    _settled = false;
    if (_battleSystem) _battleSystem->OpenNeedPauseView(typeid(BattleReviveView));
    if (!c.IsAlive()) return;
    // Makes a button handler with a fixed answer: true gives up, false revives.
    auto finish = [this](bool giveUp) {
        return BindWeak(this, [giveUp](BattleReviveView& v) { v.Finish(giveUp); });
    };
    // A close is a give-up: the battle waits on an answer to its offer.
    StaticHelper::BtnAddlistener(c->btnClose, finish(true));
    StaticHelper::BtnAddlistener(c->btnCancel, finish(true));
    StaticHelper::BtnAddlistener(c->btnConfirm, finish(false));
    StaticHelper::BtnAddlistener(
        c->WatchADCostItemBtn, BindWeak(this, [](BattleReviveView& v) {
            // Without the item the ad step only says so; the offer stays as it was, so the
            // player can retry once the bag holds one.
            if (!Common::ItemManager::Instance()->IsEnough(Common::ItemFlag::CharteredBook, 1)) {
                StaticHelper::WatchRewardAd({}, AdNameOf(cfg::ADInfoType::ADBattleRevive)).Forget();
                return;
            }
            v.Finish(false);
        }));
    const auto [left, total] = _battleSystem ? _battleSystem->GetReviveTimes() : std::pair{0, 0};
    if (c->Desc.IsAlive()) c->Desc->text(ReviveQuestion(StaticHelper::WatchADByCostItem(), left, total));
    if (_param->IsShowAd)
        RefreshAd();
    else
        SetShown(c->AdGme, false);
}

// The first answer wins. A double tap, or a close after a confirm, finds _settled true and runs no
// second callback.
void BattleReviveView::Finish(bool cancelled) {
    if (_settled) return;
    _settled = true;
    // A local copy keeps the param alive through Close, since the give-up callback is read after
    // it.
    const auto p = _param;
    // The revive's own pause is taken before this screen lets go of its pause.
    if (!cancelled && p && p->btnConfirmCallback) p->btnConfirmCallback();
    Close();
    if (cancelled && p && p->btnCancelCallback) p->btnCancelCallback();
}

void BattleReviveView::OnClose() {
    // The type must be the one OnShow opened the pause with, or the battle would not let go of it.
    if (_battleSystem) _battleSystem->CloseNeedPauseView(typeid(BattleReviveView));
    UIView::OnClose();
}

void BattleReviveView::RefreshAd() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    const bool byItem = StaticHelper::WatchADByCostItem();
    Common::ICardOffers* cards = Cards();
    const cfg::CardCfg* card =
        cards ? (byItem ? cards->CharteredBookCardCfg() : cards->FreeAdCardCfg()) : nullptr;
    const bool owned = cards && (byItem ? cards->IsHaveCharteredBookCard() : cards->IsHaveFreeAdCard());
    const cfg::Tables* t = Tables();
    // A missing card service, card, table or row all end in a null mall row and so in a hidden
    // offer. A row that is found also proves card and t non-null, which the lines below rely on.
    const auto* mall = card && t && t->MallItem() ? t->MallItem()->GetOrDefault(card->PackageId) : nullptr;
    // Without a card to sell there is no offer to show.
    if (owned || mall == nullptr) {
        SetShown(c->AdGme, false);
        return;
    }
    SetShown(c->AdGme, true);
    if (c->AdTitle.IsAlive()) c->AdTitle->text(card->Name);
    if (c->AdDes.IsAlive()) c->AdDes->text(card->Desc);
    std::vector<const cfg::item::Simple*> entries;
    for (const auto& e : mall->GiftContent) entries.push_back(&e);
    // The VIP experience follows the gifts as one more cell, so three gifts make four entries.
    entries.push_back(&mall->VipExp);
    // Asks for one child per entry; the loop still stops at the real child count in case there are
    // fewer.
    StaticHelper::SetTranChild(c->AdRewards, static_cast<std::int32_t>(entries.size()));
    if (c->AdRewards.IsAlive())
        for (int i = 0; i < static_cast<int>(entries.size()) && i < c->AdRewards->childCount(); ++i)
            FillRewardCell(c->AdRewards->GetChild(i), *entries[i]);
    const auto* product = t->Product() ? t->Product()->GetOrDefault(mall->ProductId) : nullptr;
    // The price is held in cents and shown in whole yuan: 3000 reads "30元", and a missing product
    // reads "0元".
    if (c->AdRechargeTxt.IsAlive())
        c->AdRechargeTxt->text(std::to_string((product ? product->Cents : 0) / 100) + "元");
}

// Buys the card that RefreshAd offers, as both choose by the same switch. The view is not updated
// here; the card events do that.
void BattleReviveView::BuyAdCard() {
    Common::ICardOffers* cards = Cards();
    if (cards == nullptr) return;
    if (StaticHelper::WatchADByCostItem())
        cards->BuyCharteredBookCard();
    else
        cards->BuyFreeAdCard();
}

}  // namespace App::Runtime::BattleScreens

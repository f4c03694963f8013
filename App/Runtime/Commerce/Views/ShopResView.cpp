/*
 * Runs the shop's resource page, with three free offers earned by watching ads and two groups of
 * packs for money. Free offers go from OnFreeOffer to ShopSystem, and pack buttons send a
 * BuyResCommand; neither changes the screen directly. The events registered in OnCreate redraw the
 * part concerned when a result arrives. OnShow redraws all of it and then rebuilds the layout. The
 * count of CharteredBook items is followed through a separate listener, which OnDestroy must
 * remove.
 */
#include "App/Runtime/Commerce/Views/ShopResView.h"

#include <string>

#include "App/Runtime/Commerce/ShopCommands.h"
#include "App/Runtime/Commerce/ShopEvents.h"
#include "App/Runtime/Commerce/ShopModel.h"
#include "App/Runtime/Commerce/ShopSystem.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/PriceText.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"
#include "Vell/UI/LayoutGroup.h"

namespace App::Runtime::Commerce {

using namespace Common::ViewKit;

ORU_REGISTER_VIEW(ShopResView);

namespace {

// Null when the tables, the item table or the row is missing.
const cfg::Items::ItemCfg* ItemOf(std::int32_t id) {
    const cfg::Tables* t = Tables();
    return t && t->Item() ? t->Item()->GetOrDefault(id) : nullptr;
}

// The pack's mall record; null, with a log, when the data give none or it grants nothing.
const cfg::MallItemCfg* MallOf(const cfg::ShopResCfg& res) {
    const cfg::Tables* t = Tables();
    const auto* mall =
        t && t->MallItem() ? t->MallItem()->GetOrDefault(std::string_view(res.PackageId)) : nullptr;
    // The check for an empty gift list is what allows both refresh methods to read GiftContent[0]
    // without a test of their own.
    if (!mall || mall->GiftContent.size() == 0) {
        Vell::Log::Error("ShopResView: resource pack " + std::to_string(res.Id) + " has no mall package " +
                         std::string(res.PackageId) + " with a gift");
        return nullptr;
    }
    return mall;
}

// A mall row without a linked product is priced from 0 cents.
std::string PriceOf(const cfg::MallItemCfg& mall) {
    return "￥" + Common::PriceText(mall.ProductId_Ref ? mall.ProductId_Ref->Cents : 0);
}

// Forces the layout now instead of waiting for the next layout pass.
void Rebuild(const Vell::Ref<Vell::RectTransform>& rect) {
    if (rect.IsAlive()) Vell::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void ShowNode(const Vell::Ref<Vell::Transform>& t, bool shown) {
    if (t.IsAlive()) SetShown(t->gameObject(), shown);
}

// Division rounded up: 7 cells at 3 per line give (7 + 2) / 3 = 3 lines, 6 give 2 and 0 give 0.
// perLine must not be 0.
std::int32_t LinesFor(std::size_t cells, std::size_t perLine) {
    return static_cast<std::int32_t>((cells + perLine - 1) / perLine);
}

// The handler captures just the pack id and no reference to the view or the cell, so it does not
// depend on either being alive.
void BindBuy(const Vell::Ref<Vell::Transform>& cell, std::int32_t id) {
    StaticHelper::BtnAddlistener(
        cell.IsAlive() ? cell->GetComponent<Vell::Button>() : Vell::Ref<Vell::Button>(), [id] {
            BuyResCommand command;
            command.Id = id;
            GameArchitecture::Interface().SendCommand(command);
        });
}

}  // namespace

void ShopResView::OnCreate() {
    UIView::OnCreate();
    // Fetched before the controller check. Both can be null, and the methods that use them test
    // for it.
    _shopModel = ModelOf<ShopModel>();
    _shopSystem = SystemOf<ShopSystem>();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // The three free offers share one handler and differ only in the ad type they pass.
    StaticHelper::BtnAddlistener(c->GetEnergyBtn, BindWeak(this, [](ShopResView& v) {
                                     v.OnFreeOffer(::App::ShopWatchAdType_Energy);
                                 }));
    StaticHelper::BtnAddlistener(
        c->GetGoldBtn, BindWeak(this, [](ShopResView& v) { v.OnFreeOffer(::App::ShopWatchAdType_Gold); }));
    StaticHelper::BtnAddlistener(
        c->GetStickBtn, BindWeak(this, [](ShopResView& v) { v.OnFreeOffer(::App::ShopWatchAdType_Stick); }));
    // Kept in a member because OnDestroy needs the same listener again to unregister it. It is
    // bound to this object directly, not through BindWeak.
    _onCharteredBook = Common::ItemHasEvent::ValueListener::Bind<&ShopResView::OnCharteredBook>(this);
    if (const auto items = Common::ItemManager::Instance())
        items->RegisterOnValueChangedWithInitValue(Common::ItemFlag::CharteredBook, _onCharteredBook);
    const Vell::Ref<Vell::GameObject> owner = c->gameObject();
    // A generic lambda, so the same redraw serves two event types whose contents are not needed.
    const auto free = [](ShopResView& v, const auto&) { v.RefreshWatchAdGetRes(); };
    RegisterUntilDestroyed<SuccessWatchResAdEvent>(owner, BindWeak(this, free));
    RegisterUntilDestroyed<ShopDataUpdateEvent>(owner, BindWeak(this, free));
    // A purchase redraws the paid groups only; the free offers have their own events above.
    RegisterUntilDestroyed<SuccessBuyResEvent>(owner,
                                               BindWeak(this, [](ShopResView& v, const SuccessBuyResEvent&) {
                                                   v.RefreshTopRechargeRes();
                                                   v.RefreshBottomRechargeRes();
                                               }));
    // Which cost icon is visible is decided here, once per creation; the refresh methods do not
    // touch it.
    SetWatchADCost();
}

void ShopResView::OnDestroy() {
    // Without this the item manager would keep a listener pointing at a destroyed view. The member
    // is cleared afterwards, so it cannot be unregistered twice.
    if (_onCharteredBook) {
        if (const auto items = Common::ItemManager::Instance())
            items->UnRegisterOnValueChanged(Common::ItemFlag::CharteredBook, _onCharteredBook);
        _onCharteredBook = {};
    }
    UIView::OnDestroy();
}

void ShopResView::OnShow() {
    UIView::OnShow();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    RefreshWatchAdGetRes();
    RefreshTopRechargeRes();
    RefreshBottomRechargeRes();
    // Comes after the three refreshes, because they add, remove and hide cells and the layout has
    // to be measured with the final set.
    for (const auto& rect : {c->Content, c->TopRect, c->ButtomRect, c->TopResRect, c->ButtomResRect})
        Rebuild(rect);
}

void ShopResView::SetWatchADCost() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // Chooses between two icon sets: the first when the ad itself is the cost, the second when an
    // item is spent instead. Each set is shown exactly when the other is hidden.
    const bool itemMode = StaticHelper::WatchADByCostItem();
    const Vell::Ref<Vell::Image> first[] = {c->EnergyCostIcon, c->GoldCostIcon, c->StickCostIcon};
    const Vell::Ref<Vell::Image> second[] = {c->EnergyCostIcon1, c->GoldCostIcon1, c->StickCostIcon1};
    for (const auto& icon : first)
        if (icon.IsAlive()) SetShown(icon->gameObject(), !itemMode);
    for (const auto& icon : second)
        if (icon.IsAlive()) SetShown(icon->gameObject(), itemMode);
    if (!itemMode) return;
    // Spending an item shows that item's icon and a fixed price of 1. If its row is missing, icons
    // and texts keep what they have.
    if (const auto* item = ItemOf(kAdCostItemId)) {
        for (const auto& icon : first) Common::ItemCfgEx::SetItemIconSprite(*item, icon);
        for (const auto& text : {c->EnergyCostTxt, c->GoldCostTxt, c->StickCostTxt}) SetText(text, "1");
    }
}

void ShopResView::OnCharteredBook(std::int64_t count) {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // Red warns that the item cannot be paid: a count of 0 is red, 1 is white. When ads are not
    // paid with the item, the text is white whatever the count.
    const Vell::Color color =
        count < 1 && StaticHelper::WatchADByCostItem() ? Vell::Color{1, 0, 0, 1} : Vell::Color{1, 1, 1, 1};
    for (const auto& text : {c->EnergyCostTxt, c->GoldCostTxt, c->StickCostTxt})
        if (text.IsAlive()) text->color(color);
}

void ShopResView::OnFreeOffer(::App::ShopWatchAdType type) {
    if (!_shopModel || !_shopSystem) return;
    // Checked before asking the system, so a used-up offer ends in a toast and no ad is requested.
    if (_shopModel->GetWatchAdNumByType(type) < 1) {
        StaticHelper::ShowToast("今日次数已用完！");
        return;
    }
    _shopSystem->WatchResAd(type);
}

void ShopResView::RefreshWatchAdGetRes() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    // The remaining numbers come from the model and the limits from config, so without either one
    // the texts stay as they are.
    if (!c.IsAlive() || !_shopModel || !t || !t->Vertical()) return;
    const auto& v = *t->Vertical();
    // With 2 left of 5 this gives "今日剩余：2/5".
    const auto remain = [](std::int32_t left, std::int32_t max) {
        return Vell::Lang::StringFormat::Format("今日剩余：{0}/{1}", left, max);
    };
    SetText(c->WatchAdGetEnergyNum, remain(_shopModel->WatchAdGetEnergyNum(), v.ShopWatchAdGetEnergyNum()));
    SetText(c->EnergyNum, Vell::Lang::StringFormat::Format("x{0}", v.ShopSellEnergy().Num));
    SetText(c->WatchAdGetGoldNum, remain(_shopModel->WatchAdGetGoldNum(), v.ShopWatchAdGetGoldNum()));
    // Gold is not a fixed amount: the hook supplies a rate, which is multiplied by the configured
    // Time. A rate of 1200 and a Time of 2 show 2400. An unset hook counts as a rate of 0.
    const std::int64_t rate = _shopSystem && _shopSystem->Hooks.ChapterHangUpGoldGainAndAdd
                                  ? _shopSystem->Hooks.ChapterHangUpGoldGainAndAdd()
                                  : 0;
    SetText(c->GoldNum, "x" + StaticHelper::LongFormat(rate * v.ShopSellGold().Time));
    SetText(c->WatchAdGetStickNum, remain(_shopModel->WatchAdGetStickNum(), v.ShopWatchAdGetStickNum()));
    SetText(c->StickNum, Vell::Lang::StringFormat::Format("x{0}", v.ShopSellStick().Num));
}

void ShopResView::RefreshTopRechargeRes() {
    const auto& c = controller();
    if (!c.IsAlive() || !_shopSystem) return;
    // Group 0 is the upper one. The config row is the second part of each record and may be null,
    // which is tested below.
    const auto records = _shopSystem->GetShopRes(0);
    // Shown again on every redraw: a group that was empty once may have packs now.
    ShowNode(c->TopLineList, !records.empty());
    ShowNode(c->TopResGroup, !records.empty());
    if (records.empty()) return;
    // One background line for every three packs, so 4 packs need 2 lines.
    StaticHelper::SetTranChild(c->TopLineList, LinesFor(records.size(), 3));
    StaticHelper::SetTranChild(c->TopResGroup, static_cast<std::int32_t>(records.size()));
    for (std::size_t i = 0; i < records.size() && c->TopResGroup.IsAlive(); ++i) {
        const cfg::ShopResCfg* res = records[i].second;
        const Vell::Ref<Vell::Transform> cell = c->TopResGroup->GetChild(static_cast<int>(i));
        const cfg::MallItemCfg* mall = res ? MallOf(*res) : nullptr;
        // A pack that cannot be sold hides its cell but keeps its place, so cell i still belongs
        // to record i and the gap is not filled by the next pack.
        ShowNode(cell, mall != nullptr);
        if (!mall) continue;
        // Only the first gift of the package is shown.
        const cfg::item::Simple& gift = mall->GiftContent[0];
        const auto* giftItem = ItemOf(gift.Id);
        // Two things call for conversion: the pack's own type, or a gift item carrying the
        // GoldGuaJi flag. The item manager then works out the amount to show; otherwise it is the
        // configured Num.
        const bool converted = res->ShopResType == cfg::ShopResType::NeedChangeReward ||
                               (giftItem && std::string_view(giftItem->Flag) == "GoldGuaJi");
        const std::int64_t amount =
            converted ? Common::ItemManager::Instance()->GetSpecialTypeNumBySimple(gift) : gift.Num;
        SetText(ChildAs<Vell::UI::Text>(cell, "Name"), std::string(res->Name));
        StaticHelper::SetImageSpriteByRes(ChildAs<Vell::Image>(cell, "Icon"), std::string(res->AltalsName),
                                          std::string(res->Icon));
        SetText(ChildAs<Vell::UI::Text>(cell, "Num"), "x" + StaticHelper::LongFormat(amount));
        SetText(ChildAs<Vell::UI::Text>(cell, "Text"), PriceOf(*mall));
        // Bound on every redraw, as the pack at this position may have changed.
        BindBuy(cell, res->Id);
    }
}

void ShopResView::RefreshBottomRechargeRes() {
    const auto& c = controller();
    if (!c.IsAlive() || !_shopSystem) return;
    // Group 1 is the lower one. Its cells are made from the ResItem template here, where the upper
    // group leaves that to SetTranChild.
    const auto records = _shopSystem->GetShopRes(1);
    ShowNode(c->LineList, !records.empty());
    ShowNode(c->ResGroup, !records.empty());
    if (records.empty() || !c->ResGroup.IsAlive()) return;
    // Two packs to a line here, so 3 packs need 2 lines.
    StaticHelper::SetTranChild(c->LineList, LinesFor(records.size(), 2));
    // Adds only the cells that are lacking and reuses the rest. The template is tested on each
    // pass because without it no child could be added and the loop would not end.
    while (static_cast<std::size_t>(c->ResGroup->childCount()) < records.size() && c->ResItem.IsAlive()) {
        const auto made = Vell::GameObject::Instantiate(c->ResItem, c->ResGroup);
        SetShown(made, true);
    }
    // Surplus cells are hidden and not destroyed, ready for a longer list later. With 5 children
    // and 3 records, cells 3 and 4 are hidden.
    for (int i = static_cast<int>(records.size()); i < c->ResGroup->childCount(); ++i)
        ShowNode(c->ResGroup->GetChild(i), false);
    // The second bound matters when the template was missing and fewer cells exist than records;
    // the extra records are then not drawn.
    for (std::size_t i = 0; i < records.size() && i < static_cast<std::size_t>(c->ResGroup->childCount());
         ++i) {
        const cfg::ShopResCfg* res = records[i].second;
        const Vell::Ref<Vell::Transform> cell = c->ResGroup->GetChild(static_cast<int>(i));
        const cfg::MallItemCfg* mall = res ? MallOf(*res) : nullptr;
        ShowNode(cell, mall != nullptr);
        if (!mall) continue;
        const cfg::item::Simple& gift = mall->GiftContent[0];
        SetText(ChildAs<Vell::UI::Text>(cell, "Name"), std::string(res->Name));
        StaticHelper::SetImageSpriteByRes(ChildAs<Vell::Image>(cell, "Icon"), std::string(res->AltalsName),
                                          std::string(res->Icon));
        SetText(ChildAs<Vell::UI::Text>(cell, "Num"), "x" + StaticHelper::LongFormat(gift.Num));
        // Without a model the pack counts as not yet bought, so the bonus is shown.
        const bool bought = _shopModel && _shopModel->ResHaveBought(res->Id);
        // Set in both directions, so the bonus disappears on the redraw that follows the first
        // purchase.
        SetShown(ChildObject(cell, "Give"), !bought);
        // The first purchase doubles the pack.
        if (!bought) SetText(ChildAs<Vell::UI::Text>(cell, "Give/Num"), StaticHelper::LongFormat(gift.Num));
        SetText(ChildAs<Vell::UI::Text>(cell, "GiveVipExp"),
                Vell::Lang::StringFormat::Format("送{0}特权点", mall->VipExp.Num));
        SetText(ChildAs<Vell::UI::Text>(cell, "Price"), PriceOf(*mall));
        BindBuy(cell, res->Id);
    }
}

}  // namespace App::Runtime::Commerce

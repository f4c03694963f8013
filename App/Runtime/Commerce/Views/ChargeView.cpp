/*
 * Shows one charge gift and starts its purchase. OnPreload copies the current gift data and loads
 * the background, OnCreate wires the buttons and places the picture, and OnShow fills in the
 * title, price and reward grid. The copied gift id is the key for the later steps: Refresh and
 * OnBuy look the config row up again by it and keep no row pointer between calls. Without gift
 * data or a matching row the texts and grid stay as they are and the buy button does nothing.
 */
#include "App/Runtime/Commerce/Views/ChargeView.h"

#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/MallPurchase.h"
#include "App/Runtime/Common/PriceText.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Commerce {
namespace {

using namespace Common::ViewKit;
using Oru::Core::Manager::ResManager;

// The entry keeps a pointer to the item's config, not a copy, so that config must outlive the
// entry. The special ids are copied into a vector of the entry's own.
Common::CommonGainRewardItem Entry(const cfg::item::Simple& reward, const cfg::Items::ItemCfg& item) {
    Common::CommonGainRewardItem entry;
    entry.Type = item.Type;
    entry.ShowTipID = reward.Id;
    entry.Cid = reward.Id;
    entry.Count = reward.Num;
    entry.ItemCfg = &item;
    entry.SpecialIds = std::vector<std::int32_t>(reward.SpecialFuncIds.begin(), reward.SpecialFuncIds.end());
    return entry;
}

}  // namespace

ORU_REGISTER_VIEW(ChargeView);

// The first row of the table with the id, in table order.
const cfg::ChargeGiftActivityCfg* ChargeView::RowOf(std::int32_t giftId) {
    // Null when the tables or this table are not there, as well as when no row matches; the
    // callers test for it.
    const cfg::Tables* t = Tables();
    if (!t || !t->ChargeGiftActivity()) return nullptr;
    for (const cfg::ChargeGiftActivityCfg* row : t->ChargeGiftActivity()->DataList())
        if (row->ChargeGiftId == giftId) return row;
    return nullptr;
}

// Keeps the order of the gift's contents and leaves out rewards whose item has no config. Two
// contents, one of them unknown, plus an experience reward give two entries, the experience last.
std::vector<Common::CommonGainRewardItem> ChargeView::RewardItems(const cfg::ChargeGiftActivityCfg& row) {
    std::vector<Common::CommonGainRewardItem> items;
    const auto bag = Common::ItemManager::Instance();
    if (!bag) return items;
    for (const cfg::item::Simple& reward : row.GiftContent)
        if (const cfg::Items::ItemCfg* item = bag->GetItemCfg(reward.Id))
            items.push_back(Entry(reward, *item));
    // An id of 0 means the gift gives no such experience.
    if (row.VipExp.Id != 0)
        if (const cfg::Items::ItemCfg* item = bag->GetItemCfg(row.VipExp.Id))
            items.push_back(Entry(row.VipExp, *item));
    return items;
}

// Everything of the view is read before the first wait; after it only the shared sprite slot is touched.
Vell::Task<void> ChargeView::OnPreload() {
    const auto* gifts = UtilityOf<Common::IChargeGiftQueries>();
    const ::Server::ChargeGiftData* data = gifts ? gifts->ChargeGiftData() : nullptr;
    // Copied by value, so the screen keeps the gift it was opened with even if the source changes
    // later.
    _data = data ? std::optional<::Server::ChargeGiftData>(*data) : std::nullopt;
    const cfg::ChargeGiftActivityCfg* row = _data ? RowOf(_data->giftid()) : nullptr;
    const std::string address = row ? std::string(row->BgRes) : std::string();
    // A local share of the slot lets the load finish and store its result even if the view is gone
    // by then.
    const std::shared_ptr<Vell::Ref<Vell::Sprite>> sprite = _bgSprite;
    co_await UIView::OnPreload();
    // With no row or no picture named there is nothing to load; the slot stays unset and OnCreate
    // leaves the background alone.
    if (address.empty()) co_return;
    *sprite = co_await ResManager::LoadAssetAsync<Vell::Sprite>(address);
}

void ChargeView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("CharacterController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->CloseBtn, BindWeak(this, [](ChargeView& v) { v.Close(); }));
    StaticHelper::BtnAddlistener(c->BuyBtn, BindWeak(this, [](ChargeView& v) { v.OnBuy(); }));
    if (c->Bg.IsAlive() && _bgSprite->IsAlive()) {
        // The sprite goes in first because SetNativeSize takes the size from the sprite in place.
        c->Bg->sprite(*_bgSprite);
        c->Bg->SetNativeSize();
    }
}

void ChargeView::OnShow() {
    UIView::OnShow();
    Refresh();
}

void ChargeView::Refresh() {
    const auto& c = controller();
    const cfg::ChargeGiftActivityCfg* first = _data ? RowOf(_data->giftid()) : nullptr;
    if (!c.IsAlive() || first == nullptr) return;
    // The title picture and text come from the first row in table order, the price and contents
    // below from the table's own lookup. Where several rows share a gift id, the two need not be
    // the same row.
    StaticHelper::SetImageSpriteByRes(c->BgTitleImage, kTitleAtlas, std::string(first->BgTitleRes));
    SetText(c->TitleText, std::string(first->Desc));
    const cfg::Tables* t = Tables();
    const cfg::ChargeGiftActivityCfg* row =
        t && t->ChargeGiftActivity() ? t->ChargeGiftActivity()->GetByChargeGiftId(_data->giftid()) : nullptr;
    if (row == nullptr) return;
    // A row without a linked product is priced at 0 cents.
    SetText(c->BuyBtnText, Common::PriceText(row->ProductId_Ref ? row->ProductId_Ref->Cents : 0) + "元购买");
    if (c->GridAdpter.IsAlive()) c->GridAdpter->SetItems(RewardItems(*row));
}

// The payment runs on after the screen has closed.
void ChargeView::OnBuy() {
    if (!_data) return;
    const cfg::Tables* t = Tables();
    const cfg::ChargeGiftActivityCfg* row =
        t && t->ChargeGiftActivity() ? t->ChargeGiftActivity()->GetByChargeGiftId(_data->giftid()) : nullptr;
    if (row == nullptr) return;
    // The package id is copied into its own string for the call, so the payment does not depend on
    // the row or on this view, which closes next.
    Common::PayBuyProduct(std::string(row->PackageId));
    Close();
}

}  // namespace App::Runtime::Commerce

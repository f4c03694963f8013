/*
 * Fills the scrolling list of push gifts and starts a purchase from a row. Refresh pulls the list
 * from PushGiftSystem and gives it to the scroll view, which passes single entries to PushGiftItem
 * through UpdateViewsHolder. It runs on each show and on each RefreshPushGiftEvent, so rows are
 * redrawn from the system's data and not edited in place. Listeners are bound in OnCreate, before
 * the first Refresh.
 */
#include "App/Runtime/Commerce/Views/PushGiftListView.h"

#include <string>
#include <vector>

#include "App/Runtime/Commerce/MallSystem.h"
#include "App/Runtime/Commerce/PushGiftSystem.h"
#include "App/Runtime/Common/PushGiftQueries.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Commerce {
namespace {

using namespace Common::ViewKit;

}  // namespace

ORU_REGISTER_LIST(PushGiftScrollView);
ORU_REGISTER_VIEW(PushGiftListView);

void PushGiftItem::OnCollected() {
    if (BuyBtn.IsAlive()) StaticHelper::BtnAddlistener(BuyBtn, [this] { Buy(); });
}

void PushGiftItem::UpdateViews(const PushGiftDataInfo& data) {
    // Kept as a copy so that Data() and Buy still have the gift after the call returns.
    _data = data;
    // Gift and Mall can each be null. The texts then become empty strings, which also wipes what a
    // recycled row showed before.
    _rows = PushGiftRowsOf(data);
    const cfg::PushGiftCfg* gift = _rows.Gift;
    SetText(TitleText, gift ? std::string(gift->Name) : std::string());
    SetText(DiscountText, gift ? std::string(gift->DiscountDesc) : std::string());
    SetText(BuyBtnText, PushGiftPriceText(_rows.Mall));
    SetText(TipsDesc, gift ? std::string(gift->TipsDesc) : std::string());
    // The alive check holds its own copy of the root reference, so it can be asked without reading
    // a member of the row.
    const Vell::Ref<Vell::RectTransform> owner = root;
    _countdown.Start(data.EndTime, TimeText, {this, [owner] { return owner.IsAlive(); }});
    FillPushGiftRewards(ItemContent, ItemTransform, _rows.Mall);
}

// The row stays as it is: the list follows the server's data reply.
void PushGiftItem::Buy() {
    // Without a mall row there is no PackageId to pay for, so the click does nothing.
    if (_rows.Mall == nullptr) return;
    if (auto* mall = SystemOf<MallSystem>()) mall->PayBuyProduct(std::string(_rows.Mall->PackageId));
}

void PushGiftScrollView::UpdateViewsHolder(PushGiftItem& holder, const PushGiftDataInfo& item) {
    holder.UpdateViews(item);
}

void PushGiftScrollView::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

void PushGiftListView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("PushGiftListViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->CloseBtn, BindWeak(this, [](PushGiftListView& v) { v.Close(); }));
    RegisterUntilDestroyed<Common::RefreshPushGiftEvent>(
        c->gameObject(),
        BindWeak(this, [](PushGiftListView& v, const Common::RefreshPushGiftEvent&) { v.Refresh(); }));
}

void PushGiftListView::OnShow() {
    UIView::OnShow();
    // Done before the controller check, so the status is cleared even when there is nothing to
    // draw on.
    if (auto* gifts = SystemOf<PushGiftSystem>()) gifts->SetStatus(false);
    if (!controller().IsAlive()) return;
    Refresh();
}

void PushGiftListView::Refresh() {
    const auto* gifts = SystemOf<PushGiftSystem>();
    std::vector<PushGiftDataInfo> list = gifts ? gifts->GetGiftDataList() : std::vector<PushGiftDataInfo>{};
    // A null system counts as an empty list and also closes the view. There is no return here: a
    // live scroll view still receives the empty list.
    if (list.empty()) Close();
    if (const auto& c = controller(); c.IsAlive() && c->ScrollView.IsAlive())
        c->ScrollView->SetItems(std::move(list));
}

}  // namespace App::Runtime::Commerce

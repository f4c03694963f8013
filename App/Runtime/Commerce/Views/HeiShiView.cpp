/*
 * Draws a grid of goods priced in a cost item, with the college badge balance above it, and starts
 * the exchange or advert a tap asks for. Grid rows come from ShopModel: the view copies them into
 * the adapter, each cell keeps its own record, and static data is looked up in the HeiShiRes table
 * by the record's id. A tap gathers facts for HeiShiExchange and leaves the decision to that flow.
 * Exchange and shop-data events and badge changes all lead back to RefreshResGrid, so the cells
 * are refilled from the model rather than edited in place.
 */
#include "App/Runtime/Commerce/Views/HeiShiView.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Commerce/ShopCommands.h"
#include "App/Runtime/Commerce/ShopEvents.h"
#include "App/Runtime/Commerce/ShopModel.h"
#include "App/Runtime/Commerce/Views/ShopStallFlow.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/PushGiftQueries.h"
#include "App/Runtime/Common/Views/CommonGetResView.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Commerce {
namespace {

using namespace Common::ViewKit;

ORU_REGISTER_LIST(HeiShiResGridAdapter);

// Gives null when the tables are not loaded or the id has no row, so each caller has to check
// before reading the good.
const cfg::Shop::HeiShiResCfg* GoodOf(const ::App::HeiShiResInfo& info) {
    const cfg::Tables* t = Tables();
    return t && t->HeiShiRes() ? t->HeiShiRes()->GetOrDefault(info.id()) : nullptr;
}

// A black-market good is a random pool; it counts as equipment when the pool's first entry is one. A good
// without a pool cannot be told apart, so it is let through and the server decides.
bool PoolStartsWithEquipment(const cfg::item::Simple& content) {
    const cfg::Tables* t = Tables();
    const cfg::Items::RandomItemPoolCfg* pool =
        t && t->RandomItemPool() ? t->RandomItemPool()->GetOrDefault(content.Id) : nullptr;
    // A missing pool and an empty one both answer false, which keeps BagFull false for that good
    // even when the equipment bag is full.
    if (!pool || pool->ItemPools.empty()) return false;
    const cfg::Items::ItemCfg* first = pool->ItemPools[0].ID_Ref;
    return first && first->Type == kEquipItemType;
}

}  // namespace

ORU_REGISTER_VIEW(HeiShiView);

void HeiShiResItemViewsHolder::OnCollected() {
    StaticHelper::BtnAddlistener(ExchangeBtn, [this] { OnExchangeRes(); });
    StaticHelper::BtnAddlistener(ShowTipsBtn, [this] { OnShowTips(); });
}

void HeiShiResItemViewsHolder::UpdateResInfo(const ::App::HeiShiResInfo& model) {
    // The record is stored before the lookup, because OnShowTips and OnExchangeRes find the good
    // again from ResInfo when tapped. If the lookup fails, the cell's drawing is left as it was.
    ResInfo = model;
    const cfg::Shop::HeiShiResCfg* good = GoodOf(model);
    if (!good) return;
    DrawStallCell(*this, good->ResContent, good->CostItem, model.purchasenum(), good->PurchaseLimit);
}

void HeiShiResItemViewsHolder::OnShowTips() const {
    if (const cfg::Shop::HeiShiResCfg* good = GoodOf(ResInfo)) ShowStallTip(good->ResContent);
}

void HeiShiResItemViewsHolder::OnExchangeRes() const {
    const cfg::Shop::HeiShiResCfg* good = GoodOf(ResInfo);
    if (!good) {
        Vell::Log::Error("HeiShiView: no black-market good " + std::to_string(ResInfo.id()));
        return;
    }
    const auto* equip = UtilityOf<Common::IEquipQueries>();
    StallGood facts;
    // With a limit of 3, a third purchase makes the good sold out; a count above the limit is
    // treated the same way.
    facts.SoldOut = ResInfo.purchasenum() >= good->PurchaseLimit;
    // The pool is looked at only when the equipment query exists and reports a full bag. Without
    // the query the bag counts as not full.
    facts.BagFull = equip && equip->EquipContentIsMax() && PoolStartsWithEquipment(good->ResContent);
    facts.Affordable = Common::ItemManager::Instance()->IsEnough(good->CostItem.Id, good->CostItem.Num);
    facts.CostItemId = good->CostItem.Id;
    facts.CostItemName = good->CostItem.Id_Ref ? std::string(good->CostItem.Id_Ref->Name) : std::string();
    StallActions act = BadgeStallActions();
    // The id is captured by value, not through the cell: the flow is started without being
    // awaited, and by the time it sends, the cell may hold another good.
    act.Send = [id = ResInfo.id()] {
        ExchangeHeiShiResCommand command;
        command.Id = id;
        GameArchitecture::Interface().SendCommand(command);
    };
    HeiShiExchange(std::move(facts), std::move(act)).Forget();
}

void HeiShiView::OnCreate() {
    UIView::OnCreate();
    // The model is fetched before any listener is registered, since the handlers end in
    // RefreshResGrid, which does nothing while _shopModel is null.
    _shopModel = ModelOf<ShopModel>();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("HeiShiViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->GetResBtn, BindWeak(this, [](HeiShiView& v) { v.OnGetRes(); }));
    const Vell::Ref<Vell::GameObject> owner = c->gameObject();
    RegisterUntilDestroyed<SuccessExchangeHeiShiResEvent>(
        owner,
        BindWeak(this, [](HeiShiView& v, const SuccessExchangeHeiShiResEvent&) { v.RefreshResGrid(); }));
    RegisterUntilDestroyed<SuccessWatchResAdEvent>(owner, [](const SuccessWatchResAdEvent&) {});
    RegisterUntilDestroyed<ShopDataUpdateEvent>(
        owner, BindWeak(this, [](HeiShiView& v, const ShopDataUpdateEvent&) { v.RefreshResGrid(); }));
    // The listener is kept in a member because OnDestroy must hand the same one back to unregister
    // it; unlike the events above, it is not registered against the owner object.
    _badgeListener = BindWeak(this, [](HeiShiView& v, std::int64_t count) { v.OnBadgeChanged(count); });
    Common::ItemManager::Instance()->RegisterOnValueChangedWithInitValue("CollegeBadge", _badgeListener);
}

void HeiShiView::OnShow() {
    UIView::OnShow();
    RefreshResGrid();
}

void HeiShiView::OnDestroy() {
    Common::ItemManager::Instance()->UnRegisterOnValueChanged("CollegeBadge", _badgeListener);
    UIView::OnDestroy();
}

void HeiShiView::RefreshResGrid() {
    const auto& c = controller();
    if (!c.IsAlive() || !c->ResGridAdapter.IsAlive() || !_shopModel) return;
    // The whole list is copied into a vector that the adapter takes over, so later changes in the
    // model show only after another refresh.
    const auto& goods = _shopModel->GetHeiShiRes();
    c->ResGridAdapter->SetItems(std::vector<::App::HeiShiResInfo>(goods.begin(), goods.end()));
}

void HeiShiView::OnBadgeChanged(std::int64_t count) {
    const auto& c = controller();
    const Common::Item* badge = Common::ItemManager::Instance()->GetItemByFlag("CollegeBadge");
    const cfg::Items::ItemCfg* item = badge ? badge->Cfg() : nullptr;
    // The count is shown only together with its icon, so a badge without a config row leaves the
    // top bar and the grid untouched.
    if (!c.IsAlive() || !item) return;
    Common::ItemCfgEx::SetItemIconSprite(*item, c->ResIcon);
    SetText(c->ResNum, StaticHelper::LongFormat(count));
    RefreshResGrid();
}

void HeiShiView::OnGetRes() {
    // A missing model counts as no adverts left and ends in the same toast as a used-up day.
    const std::int32_t left = _shopModel ? _shopModel->WatchAdGetCollegeBadgeNum() : 0;
    if (left < 1) {
        StaticHelper::ShowToast("今日次数已用完！");
        return;
    }
    const cfg::Tables* t = Tables();
    if (!t || !t->Vertical()) return;
    const cfg::item::Simple& grant = t->Vertical()->WatchAdGetCollegeBadge();
    auto p = std::make_shared<Common::CommonGetResViewParam>();
    // The title is the item's name followed by the suffix, or the suffix alone when the reference
    // is unresolved.
    p->Title = (grant.Id_Ref ? std::string(grant.Id_Ref->Name) : std::string()) + "免费获取";
    p->ResId = grant.Id;
    p->ResNum = grant.Num;
    p->Desc = Vell::Lang::StringFormat::Format("今日剩余次数：<color=#7AD048>{0}</color>", left);
    // The command goes out only when the opened view runs this action; opening the view does not
    // use up an advert. Nothing from this view is captured, so the action does not depend on its
    // lifetime.
    p->GetResAction = [] {
        WatchResAdCommand command;
        command.Type = ::App::ShopWatchAdType_CollegeBadge;
        GameArchitecture::Interface().SendCommand(command);
    };
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(Common::CommonGetResView), std::move(p)).Forget();
}

}  // namespace App::Runtime::Commerce

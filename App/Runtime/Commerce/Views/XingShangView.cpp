/*
 * Runs the merchant tab, from drawing its goods to sending the purchase and refresh commands. The
 * view copies the model's entries into the grid, and each cell resolves its entry to a config
 * record through GoodOf. A press gathers the facts and a Send callback and hands both to a flow,
 * which decides what happens next. The screen is redrawn when it is shown, when the shop events
 * arrive and when the badge count changes.
 */
#include "App/Runtime/Commerce/Views/XingShangView.h"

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
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Commerce {
namespace {

using namespace Common::ViewKit;

ORU_REGISTER_LIST(XingShangResGridAdapter);

// The good of a merchant slot; null when the table lacks its record or entry.
const cfg::Shop::XinShangResItem* GoodOf(const ::App::XingShangResInfo& info) {
    const cfg::Tables* t = Tables();
    // The entry is found in two steps: parentid picks the record, then id picks the good inside
    // that record's index.
    const cfg::Shop::XingShangResCfg* record =
        t && t->XingShangRes() ? t->XingShangRes()->GetOrDefault(info.parentid()) : nullptr;
    if (!record) return nullptr;
    const cfg::Shop::XinShangResItem* const* good = record->Res_Index.Find(info.id());
    // Find returns a pointer to the stored pointer, null when the id is absent, so it has to be
    // checked before it is dereferenced.
    return good ? *good : nullptr;
}

const cfg::item::Simple* RefreshCost() {
    const cfg::Tables* t = Tables();
    // The result points into the config tables and is null when they or the Vertical table are not
    // there; callers check it before use.
    return t && t->Vertical() ? &t->Vertical()->XingShangRefreshCost() : nullptr;
}

std::string NameOf(const cfg::item::Simple& s) {
    return s.Id_Ref ? std::string(s.Id_Ref->Name) : std::string();
}

bool Owns(const cfg::item::Simple& s) {
    return Common::ItemManager::Instance()->IsEnough(s.Id, s.Num);
}

}  // namespace

ORU_REGISTER_VIEW(XingShangView);

void XingShangResItemViewsHolder::OnCollected() {
    // Both handlers read ResInfo when pressed, so a cell redrawn with another entry acts on that
    // entry without being bound again.
    StaticHelper::BtnAddlistener(ExchangeBtn, [this] { OnExchangeRes(); });
    StaticHelper::BtnAddlistener(ShowTipsBtn, [this] { OnShowTips(); });
}

void XingShangResItemViewsHolder::UpdateResInfo(const ::App::XingShangResInfo& model) {
    // Stored before the lookup, so that a press on a good the table lacks can still report its
    // ids.
    ResInfo = model;
    const cfg::Shop::XinShangResItem* good = GoodOf(model);
    if (!good) return;
    DrawStallCell(*this, good->ResContent, good->CostItem, model.purchasenum(), good->PurchaseLimit);
}

void XingShangResItemViewsHolder::OnShowTips() const {
    if (const cfg::Shop::XinShangResItem* good = GoodOf(ResInfo)) ShowStallTip(good->ResContent);
}

void XingShangResItemViewsHolder::OnExchangeRes() const {
    const cfg::Shop::XinShangResItem* good = GoodOf(ResInfo);
    if (!good) {
        Vell::Log::Error("XingShangView: no merchant good " + std::to_string(ResInfo.id()) + " in record " +
                         std::to_string(ResInfo.parentid()));
        return;
    }
    const auto* equip = UtilityOf<Common::IEquipQueries>();
    const cfg::Items::ItemCfg* content = good->ResContent.Id_Ref;
    StallGood facts;
    // The same comparison DrawStallGood uses for the sold-out mark, so the flow and the cell
    // agree.
    facts.SoldOut = ResInfo.purchasenum() >= good->PurchaseLimit;
    // Only equipment can meet a full bag here; for other items, or with no equipment query
    // registered, this stays false.
    facts.BagFull = content && content->Type == kEquipItemType && equip && equip->EquipContentIsMax();
    facts.Affordable = Owns(good->CostItem);
    facts.CostItemId = good->CostItem.Id;
    facts.CostItemName = NameOf(good->CostItem);
    StallActions act = BadgeStallActions();
    // The ids are captured by value, so the command names the good that was pressed even if the
    // cell has been given another entry by the time Send runs.
    act.Send = [id = ResInfo.id(), parent = ResInfo.parentid()] {
        ExchangXingShangResCommand command;
        command.Id = id;
        command.ParentId = parent;
        GameArchitecture::Interface().SendCommand(command);
    };
    // The flow is started and not awaited; it owns the facts and callbacks moved into it.
    XingShangExchange(std::move(facts), std::move(act)).Forget();
}

void XingShangView::OnCreate() {
    UIView::OnCreate();
    // Set ahead of the listener below, because OnBadgeChanged redraws the goods and the button,
    // and both read the model.
    _shopModel = ModelOf<ShopModel>();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("XingShangViewController is null");
        return;
    }
    // Kept in a member because OnDestroy has to pass the same listener to unregister it.
    _badgeListener = BindWeak(this, [](XingShangView& v, std::int64_t count) { v.OnBadgeChanged(count); });
    Common::ItemManager::Instance()->RegisterOnValueChangedWithInitValue("CollegeBadge", _badgeListener);
    StaticHelper::BtnAddlistener(c->RefreshBtn, BindWeak(this, [](XingShangView& v) { v.OnRefreshRes(); }));
    const Vell::Ref<Vell::GameObject> owner = c->gameObject();
    // A purchase redraws the goods alone; the two events after it also redraw the refresh button,
    // whose count they can change.
    RegisterUntilDestroyed<SuccessExChangeXingShangResEvent>(
        owner, BindWeak(this, [](XingShangView& v, const SuccessExChangeXingShangResEvent&) {
            v.RefreshResGroup();
        }));
    RegisterUntilDestroyed<SuccessRefreshXingShangResEvent>(
        owner, BindWeak(this, [](XingShangView& v, const SuccessRefreshXingShangResEvent&) {
            v.RefreshResGroup();
            v.RefreshButton();
        }));
    RegisterUntilDestroyed<ShopDataUpdateEvent>(
        owner, BindWeak(this, [](XingShangView& v, const ShopDataUpdateEvent&) {
            v.RefreshResGroup();
            v.RefreshButton();
        }));
}

void XingShangView::OnShow() {
    UIView::OnShow();
    RefreshResGroup();
    RefreshButton();
}

void XingShangView::OnDestroy() {
    // Matches the registration in OnCreate and uses the same "CollegeBadge" key.
    Common::ItemManager::Instance()->UnRegisterOnValueChanged("CollegeBadge", _badgeListener);
    UIView::OnDestroy();
}

void XingShangView::RefreshResGroup() {
    const auto& c = controller();
    if (!c.IsAlive() || !c->ResGridAdapter.IsAlive() || !_shopModel) return;
    const auto& goods = _shopModel->GetXingShangResInfo();
    // The adapter takes its own vector, so the model's list is copied. SetItems also adds the line
    // decorations that new rows need.
    c->ResGridAdapter->SetItems(std::vector<::App::XingShangResInfo>(goods.begin(), goods.end()));
}

void XingShangView::RefreshButton() {
    const auto& c = controller();
    const cfg::item::Simple* cost = RefreshCost();
    if (!c.IsAlive() || !cost) return;
    if (cost->Id_Ref) Common::ItemCfgEx::SetItemIconSprite(*cost->Id_Ref, c->RefreshCostIcon);
    // The colour tag wraps the "x" as well: an affordable price of 50 becomes
    // "<color=#FFFFFF>x50</color>".
    SetText(c->RefreshCostNum, EnoughColored(cost->Id, cost->Num, "x" + std::to_string(cost->Num)));
    const cfg::Tables* t = Tables();
    const std::int32_t perDay = t && t->Vertical() ? t->Vertical()->XingShangRefreshNum() : 0;
    // The model's number stands before the slash and the table's after it, so 2 and 5 read "2/5";
    // a missing model or table shows as 0.
    SetText(c->CanRefreshNum,
            std::to_string(_shopModel ? _shopModel->XingShangRefreshNum : 0) + "/" + std::to_string(perDay));
}

void XingShangView::OnBadgeChanged(std::int64_t count) {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // The icon is that of the refresh price's item, while the number beside it is the count passed
    // in.
    if (const cfg::item::Simple* cost = RefreshCost(); cost && cost->Id_Ref)
        Common::ItemCfgEx::SetItemIconSprite(*cost->Id_Ref, c->ResIcon);
    SetText(c->ResNum, StaticHelper::LongFormat(count));
    // Price colours depend on what the player owns, so a new count means redrawing the goods and
    // the button too.
    RefreshResGroup();
    RefreshButton();
}

void XingShangView::OnRefreshRes() {
    const cfg::item::Simple* cost = RefreshCost();
    if (!cost) return;
    StallActions act = BadgeStallActions();
    act.Send = [] { GameArchitecture::Interface().SendCommand(RefreshXingShangResCommand{}); };
    // Ownership and the item's name are read at the press and passed as plain values, so the flow
    // needs no access to the view.
    XingShangRefresh(_shopModel ? _shopModel->XingShangRefreshNum : 0, Owns(*cost), NameOf(*cost),
                     std::move(act))
        .Forget();
}

}  // namespace App::Runtime::Commerce

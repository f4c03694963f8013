/*
 * Builds the list of daily welfare packs and passes purchases on to the activity system.
 * RefreshView turns the design rows of the current activity into items, each with its bought count
 * and a buy callback, and hands them to the adapter, whose cells paint themselves in
 * UpdateItemInfo. A press travels back from the cell through the callback to BuyWelfare. The list
 * is rebuilt on show, on new welfare data, on a new day and when an activity result reports open.
 */
#include "App/Runtime/Activities/Views/SignLuckyDayWelfareView.h"

#include <string>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/ActivityRules.h"
#include "App/Runtime/Activities/OperationActivityEvents.h"
#include "App/Runtime/Activities/OperationActivityModel.h"
#include "App/Runtime/Activities/OperationActivitySystem.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/PriceText.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/UIEffects.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Activities {
namespace {

using namespace Common::ViewKit;
// Quality 3 shows SSRSpine, anything above it URSpine, and lower values neither.
constexpr int kSsr = 3;

}  // namespace

ORU_REGISTER_VIEW(SignLuckyDayWelfareView);
ORU_REGISTER_LIST(SignLuckyDayWelfareViewListAdapter);

// Rewrites the references this adapter holds through the given map, so that a cloned list works
// with its own objects and not those of its source.
void SignLuckyDayWelfareViewListAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

// Wired once per cell: the listener reads _item at the moment of the press, so it follows the cell
// to whichever pack it shows. Both tests cover a cell that has not been filled yet.
void SignLuckyDayWelfareViewListItemViewsHolder::OnCollected() {
    StaticHelper::BtnAddlistener(Btn, [this] {
        if (_item.BuyBtn && _item.WelfareCfg) _item.BuyBtn(_item.WelfareCfg->Id);
    });
}

void SignLuckyDayWelfareViewListItemViewsHolder::UpdateItemInfo(const SignLuckyDayWelfareItemData& item) {
    // Stored before the early return, so a press acts on the new item even when nothing could be
    // painted.
    _item = item;
    const cfg::Tables* t = Tables();
    if (item.WelfareCfg == nullptr || t == nullptr) return;
    const cfg::SignLucky::DayWelfareCfg& row = *item.WelfareCfg;
    // Holds pointers into the table rows, used only during this call to treat both kinds of pack
    // alike.
    std::vector<const cfg::item::Simple*> rewards;
    // SetShown takes an object handle, so a missing text is turned into an empty handle here
    // instead of being dereferenced.
    const auto moneyText = MoneyText.IsAlive() ? MoneyText->gameObject() : Vell::Ref<Vell::GameObject>();
    if (row.IsCharge) {
        SetShown(Stick, false);
        SetShown(moneyText, true);
        // WelfareID is a key into one of two tables: the money packages when IsCharge is set, the
        // stick packages otherwise.
        const auto* money = t->SignLuckyDayWelfareMoneyPackage()
                                ? t->SignLuckyDayWelfareMoneyPackage()->GetById(row.WelfareID)
                                : nullptr;
        if (money != nullptr) {
            for (const auto& r : money->GiftContent) rewards.push_back(&r);
            // The VIP experience is listed as one more reward after the gifts, so a package with
            // three gifts shows four entries.
            rewards.push_back(&money->VipExp);
            const auto* product =
                t->Product() ? t->Product()->GetOrDefault(std::string(money->ProductId)) : nullptr;
            // Without a product row the price is cleared, so a reused cell does not go on showing
            // the price of another pack.
            SetText(MoneyText, product ? Common::PriceText(product->Cents) + "元" : std::string());
        } else {
            Vell::Log::Error("lucky-sign welfare: no money package " + std::to_string(row.WelfareID));
        }
    } else {
        const auto* pack =
            t->DayWelfareStickPackage() ? t->DayWelfareStickPackage()->GetOrDefault(row.WelfareID) : nullptr;
        const std::int32_t cost = pack ? pack->CostStick : 0;
        if (pack)
            for (const auto& r : pack->GiftContent) rewards.push_back(&r);
        // A cost of 5 shows the stick with "5"; a cost of 0 hides it and shows the free label
        // instead. Both texts are written either way, and visibility alone decides between them.
        SetShown(Stick, cost > 0);
        SetShown(moneyText, cost <= 0);
        SetText(StickText, std::to_string(cost));
        SetText(MoneyText, "免费");
    }
    SetText(Title, std::string(row.Name));
    // The first number is what can still be bought today: a limit of 3 with 1 bought reads 2/3.
    SetText(TipsDesc, "每日限购<color=#7AD34E>" + std::to_string(row.DayBuyCountLimit - item.BuyedCount) +
                          "</color>/" + std::to_string(row.DayBuyCountLimit));
    if (Content.IsAlive()) {
        StaticHelper::SetTranChild(Content, static_cast<std::int32_t>(rewards.size()));
        // Also bounded by the real child count, in case fewer children exist than were asked for.
        for (std::size_t i = 0; i < rewards.size() && static_cast<int>(i) < Content->childCount(); ++i) {
            const Vell::Ref<Vell::Transform> child = Content->GetChild(static_cast<int>(i));
            const cfg::item::Simple& reward = *rewards[i];
            // If the item is unknown, the count is still written, quality falls to 0 so that both
            // spines are hidden, and a press does nothing.
            const cfg::Items::ItemCfg* itemRow = t->Item() ? t->Item()->GetOrDefault(reward.Id) : nullptr;
            if (itemRow) {
                Common::ItemCfgEx::SetItemCubeBgKyeSprite(*itemRow, ChildAs<Vell::Image>(child, "Quality"));
                Common::ItemCfgEx::SetItemIconSprite(*itemRow, ChildAs<Vell::Image>(child, "Icon"));
            }
            SetText(ChildAs<Vell::UI::Text>(child, "Count"), "X" + std::to_string(reward.Num));
            const int quality = itemRow ? static_cast<int>(itemRow->Quality) : 0;
            SetShown(ChildObject(child, "SSRSpine"), quality == kSsr);
            SetShown(ChildObject(child, "URSpine"), quality > kSsr);
            // Set anew on each update, because the child may have shown another item before. The
            // row pointer is captured, so the row must stay loaded while the child can be pressed.
            StaticHelper::BtnAddlistener(child->gameObject()->GetComponent<Vell::Button>(), [itemRow] {
                if (itemRow)
                    Common::ItemManager::Instance()->ShowItem(itemRow->ID, itemRow->Type, {}, 1, true);
            });
        }
    }
    // Greyed at the limit but still clickable: the system refuses the purchase.
    Common::SetGrey(BtnImage, item.BuyedCount >= row.DayBuyCountLimit, _grey, "UIGray");
}

void SignLuckyDayWelfareView::OnCreate() {
    UIView::OnCreate();
    _model = ModelOf<OperationActivityModel>();
    _system = SystemOf<OperationActivitySystem>();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("SignLuckyDayWelfareViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->CloseBtn, BindWeak(this, [](SignLuckyDayWelfareView& v) { v.Close(); }));
    const Vell::Ref<Vell::GameObject> owner = c->gameObject();
    RegisterUntilDestroyed<UpdateDayWelfareInfoDataEvent>(
        owner, BindWeak(this, [](SignLuckyDayWelfareView& v, const UpdateDayWelfareInfoDataEvent&) {
            v.RefreshView();
        }));
    RegisterUntilDestroyed<UpdateNewDayDataEvent>(
        owner,
        BindWeak(this, [](SignLuckyDayWelfareView& v, const UpdateNewDayDataEvent&) { v.RefreshView(); }));
    RegisterUntilDestroyed<OperationActivityResultEvent>(
        owner, BindWeak(this, [](SignLuckyDayWelfareView& v, const OperationActivityResultEvent& e) {
            // A result that reports the activity as not open leaves the list as it is.
            if (e.IsOpen) v.RefreshView();
        }));
}

void SignLuckyDayWelfareView::OnShow() {
    UIView::OnShow();
    RefreshView();
}

void SignLuckyDayWelfareView::RefreshView() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || _model == nullptr || t == nullptr || !t->DayWelfare()) return;
    const auto& welfare = _model->ActivityWelfareData;
    std::vector<SignLuckyDayWelfareItemData> rows;
    // Without activity data the rows stay empty and are still handed over below, which clears the
    // list.
    if (welfare.BaseData != nullptr) {
        for (const auto* row :
             cfg::Rules::ShownDayWelfare(*t->DayWelfare(), welfare.BaseData->Id, StaticHelper::IsCanPay(),
                                         StaticHelper::IsAuditPassed())) {
            SignLuckyDayWelfareItemData item;
            item.WelfareCfg = row;
            // The state stored for a pack is used as the number bought, which the cell compares
            // with DayBuyCountLimit.
            item.BuyedCount = welfare.GetWelfareState(row->Id);
            // Items live on in the list and its cells, so the callback goes through BindWeak; the
            // id comes from the cell at press time.
            item.BuyBtn =
                BindWeak(this, [](SignLuckyDayWelfareView& v, std::int32_t id) { v.BuyWelfare(id); });
            rows.push_back(std::move(item));
        }
    }
    if (c->Adapter.IsAlive()) c->Adapter->SetItems(std::move(rows));
}

void SignLuckyDayWelfareView::BuyWelfare(std::int32_t Welfareid) {
    // Nothing is repainted here: the cells change when one of the events registered in OnCreate
    // arrives.
    if (_system) _system->BuyWelfare(Welfareid);
}

}  // namespace App::Runtime::Activities

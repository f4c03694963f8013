/*
 * Fills the daily gift list and the growth fund screen from the config tables and the vein model.
 * A gift row goes from Refresh to the list adapter and on to a cell, whose button sends the buy
 * command; the reward event then runs Refresh again. The fund screen hands its price and reward
 * lists to the shared panel once, in OnCreate, and afterwards only passes it fresh nodes. Neither
 * screen changes the model itself: they send commands or call the vein system and redraw when an
 * event arrives.
 */
#include "App/Runtime/Growth/Veins/Views/VeinGiftViews.h"

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/FundRules.h"
#include "App/Config/Rules/VeinRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/ViewEvents.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Growth/Veins/VeinCommands.h"
#include "App/Runtime/Growth/Veins/VeinEvents.h"
#include "App/Runtime/Growth/Veins/VeinModel.h"
#include "App/Runtime/Growth/Veins/VeinSystem.h"
#include "App/Runtime/Growth/Veins/Views/VeinViewHelpers.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Growth {
namespace {

using Common::ItemManager;
using namespace VeinViews;

ORU_REGISTER_LIST(VeinGiftListAdapter);

}  // namespace

ORU_REGISTER_VIEW(VeinGiftView);
ORU_REGISTER_VIEW(VeinGrowthFundView);

void VeinGiftListAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

// Caches the model and wires the buy button once per cell. SetData only swaps the gift the handler
// looks at.
void VeinGiftItemViewsHolder::OnCollected() {
    _veinModel = Model();
    StaticHelper::BtnAddlistener(BuyBtn, [this] {
        // _gift is read at click time, so a recycled cell buys the row it shows now, not the one
        // it showed when the handler was added. The bought count is checked again here because the
        // grey look alone does not block a click.
        const VeinModel* m = _veinModel;
        if (!_gift || !m || !cfg::Rules::VeinGiftTakable(m->GetGiftBoughtNum(_gift->Id))) return;
        GameArchitecture::Interface().SendCommand(BuyVeinGiftCommand(_gift->Id));
    });
}

void VeinGiftItemViewsHolder::SetData(const cfg::VeinEveryDayGiftCfg& gift) {
    // Keeps a pointer and no copy, so the config row has to outlive the cell.
    _gift = &gift;
    const VeinModel* m = _veinModel;
    const cfg::Tables* t = Tables();
    // Without a model the gift counts as not bought, but the click handler still refuses to send
    // anything.
    const std::int32_t bought = m ? m->GetGiftBoughtNum(gift.Id) : 0;
    SetText(Title, std::string(gift.Title));
    SetText(LimitNum, Vell::Lang::StringFormat::Format("限购<color=#79CD46>{0}</color>/{1}次", bought,
                                                       gift.EverdayLimitCount));
    std::vector<cfg::item::Simple> rewards;
    for (const auto& item : gift.GiftContent) rewards.push_back(Common::CopySimple(item));
    const cfg::VeinGiftRewardCfg* reward =
        t && t->VeinGiftReward() ? t->VeinGiftReward()->GetOrDefault(gift.PackageId) : nullptr;
    // Paid gifts also list the VIP experience of their package. A paid gift with two content items
    // and a reward row shows three cells, while a free one with the same content shows two.
    if (!gift.IsFree && reward) rewards.push_back(Common::CopySimple(reward->VipExp));
    if (Rewards.IsAlive()) {
        StaticHelper::SetTranChild(Rewards, static_cast<std::int32_t>(rewards.size()));
        // Bounded by both the rewards and the children actually present, so a container with fewer
        // children drops the surplus instead of indexing past its end.
        for (std::size_t i = 0; i < rewards.size() && static_cast<int>(i) < Rewards->childCount(); ++i) {
            const auto entry = Rewards->GetChild(static_cast<int>(i));
            Common::FillItemCell(entry, rewards[i]);
            // The id is copied into the handler because the rewards vector is gone once SetData
            // returns.
            const std::int32_t id = rewards[i].Id;
            StaticHelper::BtnAddlistener(entry->gameObject()->GetComponent<Vell::Button>(), [id] {
                const cfg::Items::ItemCfg* item = ItemManager::Instance()->GetItemCfg(id);
                if (item) ItemManager::Instance()->ShowItem(id, item->Type, {}, 1, true);
            });
        }
    }
    // Only a free gift not yet taken gets the dot: with bought at 0 it shows, at 1 it is hidden,
    // and a paid gift never has one.
    SetShown(RedDot, gift.IsFree && bought == 0);
    if (Price.IsAlive()) {
        // The price text needs both the reward and the product table; if either is absent the text
        // is cleared, so a recycled cell does not keep an old price.
        Price->text(t && t->VeinGiftReward() && t->Product()
                        ? cfg::Rules::VeinGiftPriceText(gift, bought, *t->VeinGiftReward(), *t->Product())
                        : std::string());
        Price->color(Html(bought >= 1 ? "#525252" : "#A54901"));
    }
    SetGrey(ButtonGraphic(BuyBtn), bought >= 1);
}

void VeinGiftView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->CloseBtn, BindWeak(this, [](VeinGiftView& v) { v.Close(); }));
    const auto owner = c->gameObject();
    // Redraws after a gift is received and when the refresh time event comes, so the bought counts
    // on screen follow the model while the view stays open.
    RegisterUntilDestroyed<ReceiveVeinGiftRewardEvent>(
        owner, BindWeak(this, [](VeinGiftView& v, const ReceiveVeinGiftRewardEvent&) { v.Refresh(); }));
    RegisterUntilDestroyed<VeinRefreshTimeEvent>(
        owner, BindWeak(this, [](VeinGiftView& v, const VeinRefreshTimeEvent&) { v.Refresh(); }));
}

void VeinGiftView::OnShow() {
    UIView::OnShow();
    Refresh();
}

void VeinGiftView::Refresh() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !c->VeinGiftListAdapter.IsAlive()) return;
    std::vector<const cfg::VeinEveryDayGiftCfg*> gifts;
    // With no table the list is still set, to an empty one, so no earlier rows remain.
    if (t && t->VeinEveryDayGift())
        for (const auto* row : t->VeinEveryDayGift()->DataList()) gifts.push_back(row);
    c->VeinGiftListAdapter->SetItems(std::move(gifts));
}

// Builds the nodes anew from the table and the model on each call, in table order. The result is
// empty when the tables, the model or the reward table is not there.
std::vector<Common::CommonBattleTokenData> VeinGrowthFundView::Nodes() {
    std::vector<Common::CommonBattleTokenData> out;
    const cfg::Tables* t = Tables();
    const VeinModel* m = Model();
    if (!t || !m || !t->VeinGrowthFundReward()) return out;
    for (const auto* r : t->VeinGrowthFundReward()->DataList()) {
        // The flag is true once the dantian level reaches the row's level: at level 5 the rows for
        // 5 and below pass true, a row for 6 passes false.
        out.push_back(Common::GrowthFundNode(*r, *m, m->PubicRegionLevel >= r->Level,
                                             [](std::int32_t id, std::int32_t index) {
                                                 // The system is looked up when a reward is claimed,
                                                 // so the stored callback holds no pointer to it.
                                                 if (auto* s = System()) s->ReceiveTokenReward(id, index);
                                             }));
    }
    return out;
}

void VeinGrowthFundView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->BackBtn, BindWeak(this, [](VeinGrowthFundView& v) { v.Close(); }));
    const auto owner = c->gameObject();
    RegisterUntilDestroyed<ReceiveVeinGrothFundRewardEvent>(
        owner,
        BindWeak(this, [](VeinGrowthFundView& v, const ReceiveVeinGrothFundRewardEvent&) { v.Refresh(); }));
    RegisterUntilDestroyed<BuyVeinGrowthFundEvent>(
        owner, BindWeak(this, [](VeinGrowthFundView& v, const BuyVeinGrowthFundEvent&) { v.Refresh(); }));
    const cfg::Tables* t = Tables();
    // Only the first row of the fund table is used; an empty table leaves fund null.
    const cfg::VeinGrowthFundCfg* fund = t && t->VeinGrowthFund() && !t->VeinGrowthFund()->DataList().empty()
                                             ? t->VeinGrowthFund()->DataList().front()
                                             : nullptr;
    if (!c->CommonGrowthFundView.IsAlive() || !fund) return;
    std::vector<cfg::item::Simple> recharge;
    // This list joins the paid rewards of all nodes, the gift content and the VIP experience.
    // Equal items are not merged: three nodes with one paid reward each plus two gift items give 3
    // + 2 + 1 = 6 entries.
    if (t->VeinGrowthFundReward())
        for (const auto* r : t->VeinGrowthFundReward()->DataList())
            for (const auto& item : r->PaidReward) recharge.push_back(Common::CopySimple(item));
    for (const auto& item : fund->GiftContent) recharge.push_back(Common::CopySimple(item));
    recharge.push_back(Common::CopySimple(fund->VipExp));
    // The shorter list leaves out the node rewards, so the same example gives 2 + 1 = 3 entries.
    std::vector<cfg::item::Simple> top;
    for (const auto& item : fund->GiftContent) top.push_back(Common::CopySimple(item));
    top.push_back(Common::CopySimple(fund->VipExp));
    VeinSystem* s = System();
    c->CommonGrowthFundView->PayBuyProduct = [](const std::string& packageId) {
        // Does nothing when the system is gone or no payment hook has been set.
        if (VeinSystem* system = System(); system && system->Hooks.PayBuyProduct)
            system->Hooks.PayBuyProduct(packageId);
    };
    // t needs no check here, since a non-null fund can only have come from it. Both lists are
    // moved and must not be used after this call.
    c->CommonGrowthFundView->Init(s, Model(), cfg::Rules::FundPrice(t->Product(), fund->ProductId),
                                  std::string(fund->Name), std::string(fund->PackageId), std::move(top),
                                  std::move(recharge));
}

void VeinGrowthFundView::OnShow() {
    UIView::OnShow();
    Refresh();
}

void VeinGrowthFundView::Refresh() {
    const auto& c = controller();
    if (c.IsAlive() && c->CommonGrowthFundView.IsAlive()) c->CommonGrowthFundView->RefreshView(Nodes());
}

}  // namespace App::Runtime::Growth

/*
 * Feeds the shared growth fund panel with this tower's data. The price, name and gift lists are
 * handed over once, when the screen is created, while the node list is built again on each show
 * and after each claim or purchase event. A claim leaves through the callback stored in a node and
 * goes to the dungeon system. Nothing here changes the model; the screen only reads it.
 */
#include "App/Runtime/Dungeons/Views/GodWarDungeonGrowthFundView.h"

#include <optional>
#include <string>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/FundRules.h"
#include "App/Runtime/Common/MallPurchase.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Dungeons/GodWarDungeonEvents.h"
#include "App/Runtime/Dungeons/GodWarDungeonModel.h"
#include "App/Runtime/Dungeons/GodWarDungeonSystem.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Dungeons {
namespace {

using namespace Common::ViewKit;

ORU_REGISTER_VIEW(GodWarDungeonGrowthFundView);

}  // namespace

// Builds one panel node per reward row, in table order. A node counts as reached once the highest
// passed level is at least its own: with level 30 passed, the node for 30 is reached and the one
// for 31 is not.
std::vector<Common::CommonBattleTokenData> GodWarDungeonGrowthFundView::Nodes(
    const cfg::GodWarGrowthFundReward& nodes, const GodWarDungeonModel& model) {
    std::vector<Common::CommonBattleTokenData> out;
    const GodWarDungeonModel* m = &model;
    for (const auto* r : nodes.DataList()) {
        // The callback captures nothing and looks the system up at the time of the claim, so node
        // data kept by the panel holds no pointer that could go stale.
        out.push_back(Common::GrowthFundNode(*r, *m, m->PassHighestLevel >= r->Level,
                                             [](std::int32_t id, std::int32_t index) {
                                                 if (auto* s = SystemOf<GodWarDungeonSystem>())
                                                     s->ReceiveTokenReward(id, index);
                                             }));
    }
    return out;
}

// Entries are appended without merging, so an item granted by two nodes is listed twice. Two nodes
// with 2 paid items each and 3 fund gifts give 4 + 3 + 1 = 8 entries, the last being the VIP
// experience.
std::vector<cfg::item::Simple> GodWarDungeonGrowthFundView::PurchaseRewards(
    const cfg::GodWarGrowthFundReward& nodes, const cfg::GodWarGrowthFundCfg& fund) {
    std::vector<cfg::item::Simple> out;
    for (const auto* r : nodes.DataList())
        for (const auto& item : r->PaidReward) out.push_back(Common::CopySimple(item));
    for (const auto& item : fund.GiftContent) out.push_back(Common::CopySimple(item));
    out.push_back(Common::CopySimple(fund.VipExp));
    return out;
}

void GodWarDungeonGrowthFundView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    const auto owner = c->gameObject();
    // Both subscriptions are tied to the screen's game object and reach the view through a weak
    // binding, so an event does not need the view to be alive.
    RegisterUntilDestroyed<ReceiveGodwarDungeonGrothFundRewardEvent>(
        owner, BindWeak(this, [](GodWarDungeonGrowthFundView& v,
                                 const ReceiveGodwarDungeonGrothFundRewardEvent&) { v.RefreshView(); }));
    RegisterUntilDestroyed<BuyGodwarDungeonGrowthFundRewardEvent>(
        owner, BindWeak(this, [](GodWarDungeonGrowthFundView& v,
                                 const BuyGodwarDungeonGrowthFundRewardEvent&) { v.RefreshView(); }));
    StaticHelper::BtnAddlistener(c->BackBtn,
                                 BindWeak(this, [](GodWarDungeonGrowthFundView& v) { v.Close(); }));
    if (!c->CommonGrowthFundView.IsAlive()) return;
    const cfg::Tables* t = Tables();
    auto* system = SystemOf<GodWarDungeonSystem>();
    const GodWarDungeonModel* model = ModelOf<GodWarDungeonModel>();
    // The first row of the table is the one on sale; a missing table and an empty one both end as
    // null.
    const cfg::GodWarGrowthFundCfg* fund =
        t && t->GodWarGrowthFund() && !t->GodWarGrowthFund()->DataList().empty()
            ? t->GodWarGrowthFund()->DataList().front()
            : nullptr;
    if (!fund) {
        // The nodes' free rewards can still be claimed; there is just nothing to buy.
        Vell::Log::Warning("god-war growth fund: the fund table has no row; nothing is offered for sale");
        c->CommonGrowthFundView->Init(system, model, std::nullopt, std::string(), std::string(), {}, {});
        return;
    }
    std::vector<cfg::item::Simple> purchase;
    // A missing reward table leaves this list empty but does not stop the sale.
    if (t->GodWarGrowthFundReward()) purchase = PurchaseRewards(*t->GodWarGrowthFundReward(), *fund);
    // The top list holds just the fund's own gifts and VIP experience; the purchase list holds
    // these as well, after the nodes' paid items.
    std::vector<cfg::item::Simple> top;
    for (const auto& item : fund->GiftContent) top.push_back(Common::CopySimple(item));
    top.push_back(Common::CopySimple(fund->VipExp));
    // Set on this path alone, as the branch without a fund row has nothing to sell.
    c->CommonGrowthFundView->PayBuyProduct = &Common::PayBuyProduct;
    // Priced as the fund rules say, a missing product included.
    c->CommonGrowthFundView->Init(
        system, model,
        t->Product() ? cfg::Rules::FundPriceText(*t->Product(), fund->ProductId) : std::nullopt,
        std::string(fund->Name), std::string(fund->PackageId), std::move(top), std::move(purchase));
}

void GodWarDungeonGrowthFundView::OnShow() {
    UIView::OnShow();
    RefreshView();
}

// Passes a complete new node list each time, so reached and claimed states follow the model. If a
// table, the model or the panel is absent, the panel keeps what it last showed.
void GodWarDungeonGrowthFundView::RefreshView() {
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    const GodWarDungeonModel* model = ModelOf<GodWarDungeonModel>();
    if (!c.IsAlive() || !c->CommonGrowthFundView.IsAlive() || !t || !t->GodWarGrowthFundReward() || !model)
        return;
    c->CommonGrowthFundView->RefreshView(Nodes(*t->GodWarGrowthFundReward(), *model));
}

}  // namespace App::Runtime::Dungeons

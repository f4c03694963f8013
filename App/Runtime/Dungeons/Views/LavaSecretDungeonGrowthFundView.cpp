/*
 * Feeds the shared growth fund panel with the lava tower's data. OnCreate hands the panel its
 * one-time setup: price, names and the reward lists of the purchase. Nodes builds the per-level
 * rows from the reward table and the model, and RefreshView passes them on at every show and after
 * each claim or purchase event. The view keeps no copy of the progress, so a refresh always starts
 * from the model.
 */
#include "App/Runtime/Dungeons/Views/LavaSecretDungeonGrowthFundView.h"

#include <optional>
#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/FundRules.h"
#include "App/Runtime/Common/MallPurchase.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonEvents.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonModel.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonSystem.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Dungeons {
namespace {

using namespace Common::ViewKit;

}  // namespace

ORU_REGISTER_VIEW(LavaSecretDungeonGrowthFundView);

// Gives one node per row of the reward table, in table order, or an empty list while the tables,
// the model or the reward table are missing. A node counts as reached once the highest passed
// level equals or exceeds the row's level: with 20 passed, a row at 20 is reached and one at 21 is
// not.
std::vector<Common::CommonBattleTokenData> LavaSecretDungeonGrowthFundView::Nodes() {
    std::vector<Common::CommonBattleTokenData> out;
    const cfg::Tables* t = Tables();
    const auto* m = ModelOf<LavaSecretDungeonModel>();
    if (!t || !m || !t->LavaSecretGrowthFundReward()) return out;
    for (const auto* r : t->LavaSecretGrowthFundReward()->DataList()) {
        // The claim callback captures nothing and looks the system up when it runs, so a node may
        // outlive this view.
        out.push_back(Common::GrowthFundNode(*r, *m, m->PassHighestLevel >= r->Level,
                                             [](std::int32_t id, std::int32_t index) {
                                                 if (auto* s = SystemOf<LavaSecretDungeonSystem>())
                                                     s->ReceiveTokenReward(id, index);
                                             }));
    }
    return out;
}

void LavaSecretDungeonGrowthFundView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("LavaSecretDungeonGrowthFundViewController is null");
        return;
    }
    // The event registrations are tied to the controller's game object, and the handlers hold the
    // view weakly, so an event arriving late does not keep the view alive.
    const auto owner = c->gameObject();
    RegisterUntilDestroyed<ReceiveLavaSecretDungeonGrothFundRewardEvent>(
        owner, BindWeak(this, [](LavaSecretDungeonGrowthFundView& v,
                                 const ReceiveLavaSecretDungeonGrothFundRewardEvent&) { v.RefreshView(); }));
    RegisterUntilDestroyed<BuyLavaSecretDungeonGrowthFundRewardEvent>(
        owner, BindWeak(this, [](LavaSecretDungeonGrowthFundView& v,
                                 const BuyLavaSecretDungeonGrowthFundRewardEvent&) { v.RefreshView(); }));
    StaticHelper::BtnAddlistener(c->BackBtn,
                                 BindWeak(this, [](LavaSecretDungeonGrowthFundView& v) { v.Close(); }));
    // The back button is wired before this check, so the screen can still be closed when the panel
    // is absent.
    if (!c->CommonGrowthFundView.IsAlive()) return;
    const cfg::Tables* t = Tables();
    // Without a fund row there is nothing to sell: the free rewards stay claimable and the buy action is
    // hidden.
    const cfg::LavaSecretGrowthFundCfg* fund =
        t && t->LavaSecretGrowthFund() && !t->LavaSecretGrowthFund()->DataList().empty()
            ? t->LavaSecretGrowthFund()->DataList().front()
            : nullptr;
    if (!fund) Vell::Log::Warning("lava: the growth fund has no row; it is not offered for sale");
    // Everything a buyer can gain in total: the paid rewards of all levels first, then the items
    // granted by the purchase itself.
    std::vector<cfg::item::Simple> recharge;
    if (t && t->LavaSecretGrowthFundReward())
        for (const auto* r : t->LavaSecretGrowthFundReward()->DataList())
            for (const auto& item : r->PaidReward) recharge.push_back(Common::CopySimple(item));
    std::vector<cfg::item::Simple> top;
    if (fund) {
        for (const auto& item : fund->GiftContent) top.push_back(Common::CopySimple(item));
        top.push_back(Common::CopySimple(fund->VipExp));
    }
    // Has to run before Init, which moves `top` away.
    for (const auto& item : top) recharge.push_back(Common::CopySimple(item));
    // Priced as the fund rules say, a missing product included.
    std::optional<std::string> price =
        fund && t->Product() ? cfg::Rules::FundPriceText(*t->Product(), fund->ProductId) : std::nullopt;
    c->CommonGrowthFundView->PayBuyProduct = &Common::PayBuyProduct;
    c->CommonGrowthFundView->Init(SystemOf<LavaSecretDungeonSystem>(), ModelOf<LavaSecretDungeonModel>(),
                                  std::move(price), fund ? std::string(fund->Name) : std::string(),
                                  fund ? std::string(fund->PackageId) : std::string(), std::move(top),
                                  std::move(recharge));
}

void LavaSecretDungeonGrowthFundView::OnShow() {
    UIView::OnShow();
    RefreshView();
}

// Nodes is rebuilt on each call, which brings newly reached levels and claimed rewards to the
// panel.
void LavaSecretDungeonGrowthFundView::RefreshView() {
    const auto& c = controller();
    if (c.IsAlive() && c->CommonGrowthFundView.IsAlive()) c->CommonGrowthFundView->RefreshView(Nodes());
}

}  // namespace App::Runtime::Dungeons

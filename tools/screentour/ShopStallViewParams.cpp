/*
 * Seeds the shop and two item balances through the same kinds of message the server sends, then
 * returns the parameter for the merchant, black-market, energy or treasure-token screen. The first
 * three share one seeded state and a plain parameter; the token screen needs just its own Cid.
 * FillReplacePetGrid stands apart and writes rows straight into a grid that already exists.
 */
#include "tools/screentour/ShopStallViewParams.h"

#include <memory>
#include <string>
#include <vector>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Commerce/ShopSystem.h"
#include "App/Runtime/Commerce/Views/ReplacePetGridAdapter.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Views/ShopViewParams.h"

namespace ScreenTour {
namespace {

namespace Commerce = App::Runtime::Commerce;

// Wraps one item in an update message and hands it to the item manager, so the balance takes the
// game's own update path.
void Hold(std::int32_t id, std::int64_t num) {
    ::Server::UpdateItemData u;
    ::App::ItemInfoData* i = u.add_items();
    i->set_id(id);
    i->set_num(num);
    App::Runtime::Common::ItemManager::Instance()->OnUpdateItemData(u);
}

// The shop a player holds in the afternoon: the merchant's slot with one good sold out, the black market
// untouched, one energy purchase and two badge adverts left.
void SeedShop() {
    auto* shop = App::Runtime::GameArchitecture::Interface().GetSystem<Commerce::ShopSystem>();
    if (!shop) return;
    ::Server::GetShopDataResponse r;
    ::App::ShopInfoData* d = r.mutable_shopdata();
    for (std::int32_t id = 1; id <= 6; ++id) {
        ::App::XingShangResInfo* g = d->add_xingshangreslist();
        g->set_id(id);
        g->set_parentid(1);
        // Good 3 alone gets a purchase, which sets its row apart from the other five.
        g->set_purchasenum(id == 3 ? 1 : 0);
    }
    for (std::int32_t id = 1; id <= 4; ++id) {
        ::App::HeiShiResInfo* g = d->add_heishireslist();
        g->set_id(id);
        g->set_purchasenum(id == 4 ? 1 : 0);
    }
    d->set_xingshangrefreshnum(2);
    d->set_watchadgetcollegebadgenum(2);
    d->set_todayalreadybuyenergytimes(1);
    d->set_watchadgetenergynum(3);
    d->set_todayisenterbuyenergy(true);
    shop->OnUpdateShopData(&r);
    // The balances go in after the shop data, and are skipped with it when there is no shop
    // system.
    Hold(11, 35);
    Hold(2, 260);
}

}  // namespace

std::shared_ptr<Oru::Core::UI::UIViewParam> ShopStallParamFor(const std::string& viewName) {
    if (viewName == "XingShangView" || viewName == "HeiShiView" || viewName == "BuyEnergyView") {
        SeedShop();
        return std::make_shared<Oru::Core::UI::UIViewParam>();
    }
    if (viewName == "BuyTreasureTokenView") {
        auto p = std::make_shared<App::Runtime::Common::BuyTreasureTokenViewParams>();
        p->Cid = 11002;
        return p;
    }
    return nullptr;
}

void FillReplacePetGrid(const Vell::Ref<Vell::GameObject>& block) {
    const auto grid = block->GetComponent<Commerce::ReplacePetGridAdapter>();
    // A block without the adapter is left untouched.
    if (!grid.IsAlive()) return;
    grid->CurrSelectItem = 3001;
    grid->SetItems({{3001, 0, 0, false}, {3001, 3, 2, true}, {3001, 3, 3, true}, {3001, 10, 4, true}});
}

}  // namespace ScreenTour

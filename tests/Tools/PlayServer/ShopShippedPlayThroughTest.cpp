// The client's shop system against the play server over the shipped design
// data, from login: each box's free draw, a paid single and a ten draw, a
// merchant and a black-market exchange and an energy purchase, each granted
// and applied to the bag and the shop's model.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Commerce/ShopModel.h"
#include "App/Runtime/Commerce/ShopSystem.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "Oru/App/Api/UserApi.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Records.h"

namespace App::Runtime::Test {
namespace {

using Commerce::ShopModel;
using Commerce::ShopSystem;
using Pool = cfg::CardPoolType;

// Shipped items: diamonds (the Stick currency), gold, energy, the college badge.
constexpr std::int32_t kStick = 2, kGold = 100001, kEnergy = 3, kBadge = 100003;
constexpr std::int64_t kStickHeld = 5000, kBadgeHeld = 500;

class ShopShippedPlayThrough : public Progression::Test::ProgressionFixture {
protected:
    std::int64_t Sum(std::initializer_list<std::int32_t> ids) const {
        std::int64_t n = 0;
        for (const std::int32_t id : ids) n += Count(id);
        return n;
    }
    static const cfg::Tables& Tables() { return *Oru::App::Config::ConfigManager::Tables(); }
    static std::int32_t TypeOf(std::int32_t item) {
        const auto* row = Tables().Item()->GetOrDefault(item);
        return row ? row->Type : -1;
    }
};

TEST_F(ShopShippedPlayThrough, FromLoginEveryBoxDrawsAndEveryStallSells) {
    prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
        // The pet box opens after chapter 2.
        ::Server::ChapterDataResponse chapters;
        chapters.set_passhighestchapter(2);
        store.Save(userId, PlayServer::Records::kChapters, chapters);
        store.Grant(userId, {{kStick, kStickHeld}, {kGold, 50000}, {kBadge, kBadgeHeld}});
    };
    Login();
    ASSERT_TRUE(Answered());
    auto& game = GameArchitecture::Interface();
    auto* shop = game.GetSystem<ShopSystem>();
    auto* model = game.GetModel<ShopModel>();
    ASSERT_TRUE(shop && model);
    const auto login = Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetShopDataResponse>();
    ASSERT_TRUE(login);
    model->UpdateShopData(login.get());
    for (const Pool p : {Pool::EquipPool, Pool::CheatsPool, Pool::PetPool})
        ASSERT_EQ(model->GetFreeLotteryNumByType(p), model->GetDefaultFreeLotteryNumByType(p))
            << static_cast<int>(p);
    ASSERT_FALSE(model->GetXingShangResInfo().empty());
    ASSERT_FALSE(model->GetHeiShiRes().empty());

    // The free draws of the cheats and pet boxes play the shop's advert first.
    std::vector<std::string> adverts;
    shop->Hooks.WatchRewardAd = [&adverts](const std::string& name, std::function<void(bool)> done) {
        adverts.push_back(name);
        done(true);
    };
    // The privilege model comes with the mall; a new player is at level 0.
    shop->Hooks.CurPrivilegeCfg = [] { return Tables().Privilege()->GetOrDefault(0); };

    const std::initializer_list<std::int32_t> cheats = {30001, 30002, 30003, 30004, 30005, 30006};
    const std::initializer_list<std::int32_t> pets = {104, 3001};
    const std::int64_t cheatsBefore = Sum(cheats), petsBefore = Sum(pets);
    for (const Pool p : {Pool::EquipPool, Pool::CheatsPool, Pool::PetPool}) {
        shop->SingleLottery(p);
        ASSERT_TRUE(Until([&] { return model->GetFreeLotteryNumByType(p) == 0; })) << static_cast<int>(p);
    }
    ASSERT_TRUE(Answered());
    EXPECT_EQ(adverts, (std::vector<std::string>{"shop_single_draw", "shop_single_draw"}));
    EXPECT_EQ(Count(kStick), kStickHeld);
    EXPECT_EQ(Sum(cheats), cheatsBefore + 1);
    EXPECT_EQ(Sum(pets), petsBefore + 1);

    // Paid: the equipment box's single at the elite step's diamond price (no tokens
    // held), then ten cheats draws.
    shop->SingleLottery(Pool::EquipPool);
    ASSERT_TRUE(Until([&] { return Count(kStick) == kStickHeld - 100; }));
    shop->SetLotteryStatus(cfg::LotteryType::TenLottery);
    shop->MultipleLottery(Pool::CheatsPool);
    ASSERT_TRUE(Until([&] { return Count(kStick) == kStickHeld - 100 - 900; }));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Sum(cheats), cheatsBefore + 11);

    // The first merchant good that lands in the bag (equipment becomes pieces).
    const ::App::XingShangResInfo* offer = nullptr;
    const cfg::Shop::XinShangResItem* good = nullptr;
    for (const ::App::XingShangResInfo& info : model->GetXingShangResInfo()) {
        const auto* slot = Tables().XingShangRes()->GetOrDefault(info.parentid());
        const auto* const* found = slot ? slot->Res_Index.Find(info.id()) : nullptr;
        ASSERT_TRUE(found && *found) << info.parentid() << "/" << info.id();
        if (TypeOf((*found)->ResContent.Id) != 6 && !offer) {
            offer = &info;
            good = *found;
        }
    }
    ASSERT_TRUE(offer);
    const std::int32_t parent = offer->parentid(), id = offer->id();
    const std::int64_t goods = Count(good->ResContent.Id), price = Count(good->CostItem.Id);
    shop->ExchangeXingShangRes(parent, id);
    ASSERT_TRUE(Until([&] {
        const auto* now = model->GetXingShangResById(id);
        return now && now->purchasenum() == 1;
    }));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Count(good->ResContent.Id), goods + good->ResContent.Num);
    EXPECT_EQ(Count(good->CostItem.Id), price - good->CostItem.Num);

    // Black-market good 3: five star stones for a hundred badges.
    const std::int64_t stones = Count(102);
    shop->ExchangeHeiShiRes(3);
    ASSERT_TRUE(Until([&] {
        const auto* now = model->GetHeiShiResById(3);
        return now && now->purchasenum() == 1;
    }));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Count(102), stones + 5);
    EXPECT_EQ(Count(kBadge), kBadgeHeld - 100);

    const std::int64_t energy = Count(kEnergy), sticks = Count(kStick);
    const auto* level0 = Tables().Privilege()->GetOrDefault(0);
    shop->BuyEnergy();
    ASSERT_TRUE(Until([&] { return model->TodayAlreadyBuyEnergyTimes == 1; }));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Count(kEnergy), energy + Tables().Vertical()->SellEnergy().Num);
    EXPECT_EQ(Count(kStick), sticks - level0->BuyEnergyCost.Num);
}

}  // namespace
}  // namespace App::Runtime::Test

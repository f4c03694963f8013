// The hero screen over the shipped design data and the play server: the
// level-up cost it shows counts the bag's own items, the ones the level costs.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Heroes/HeroModel.h"
#include "App/Runtime/Heroes/HeroSystem.h"
#include "App/Runtime/Heroes/Views/HeroMainView.h"
#include "Oru/Core/Extensions/RichTextExtension.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"

namespace App::Runtime::Heroes::Test {
namespace {

// Adds nothing to the side screen fixture; it only gives these tests a suite name of their own.
class HeroCostCountsTest : public Progression::Test::SideScreensFixture {};

TEST_F(HeroCostCountsTest, TheLevelUpCostReadsTheBagsCountsOfTheItemsTheNextLevelCosts) {
    Login();
    Hero* hero = GameArchitecture::Interface().GetSystem<HeroSystem>()->GetIsGoIntoBattle();
    ASSERT_NE(hero, nullptr);
    const std::span<const cfg::item::Simple> cost = hero->GetUpNextLevelExpend();
    // Exactly two costs are required, because the code below indexes both and the screen has two
    // text fields to compare.
    ASSERT_EQ(cost.size(), 2u);
    // Half the first item's price and more than the second's.
    ::Server::GetItemInfoDataListResponse bag;
    // With prices of 100 and 10, for example, the bag would hold 50 and 15: the first is too few
    // and the second enough, so both colours are covered.
    for (const auto& [id, num] :
         {std::pair{cost[0].Id, cost[0].Num / 2}, std::pair{cost[1].Id, cost[1].Num + 5}}) {
        ::App::ItemInfoData* r = bag.add_iteminfodatalist();
        r->set_id(id);
        r->set_num(num);
        // The flag is taken from the item's own row where there is one, so the record matches the
        // design data.
        if (const auto* c = Common::ItemManager::Instance()->GetItemCfg(id)) r->set_flag(c->Flag);
    }
    // The bag is filled before the screen opens, so the counts are already there when it first
    // draws them.
    Common::ItemManager::Instance()->OnItemInfoDataList(bag);

    const auto view = Open<HeroMainView>();
    ASSERT_TRUE(view);
    const char* texts[] = {"UpLevelContent/MaterialContent/Materials/First/Text",
                           "UpLevelContent/MaterialContent/Materials/Second/Text"};
    for (std::size_t i = 0; i < 2; ++i) {
        const Common::Item* held = Common::ItemManager::Instance()->GetItem(cost[i].Id);
        ASSERT_NE(held, nullptr) << cost[i].Id;
        // The comparison is strict: holding exactly the price counts as enough and is shown in
        // white.
        const char* colour = held->LeftNum() < cost[i].Num ? "#FF0000" : "#FFFFFF";
        EXPECT_EQ(TextAt(view, texts[i]), Oru::Core::Extensions::RichTextExtension::Color(
                                              fmt::format("{}/{}", held->LeftNum(), cost[i].Num), colour))
            << "cost item " << cost[i].Id;
    }
}

}  // namespace
}  // namespace App::Runtime::Heroes::Test

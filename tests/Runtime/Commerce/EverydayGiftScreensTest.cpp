/*
 * Drives the daily gift screen and the main screen's button for it through real purchases, from
 * the click to the server's grant and the redrawn rows. The model's AlreadyBuyChildGift is the
 * state they share: it lists the child gifts bought, or 100 for the whole bundle, and the rows,
 * the bundle button and the main screen's entry follow it. The tests wait for that list first and
 * for Paid second, then let frames pass before reading the screens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Commerce/EverydayGiftModel.h"
#include "App/Runtime/Commerce/EverydayGiftSystem.h"
#include "App/Runtime/Commerce/Views/EverydayGiftView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/MallPurchase.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "Oru/App/Net/ApiManager.h"
#include "Vell/Core/Log.h"
#include "tests/Runtime/Commerce/PaidScreensFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"

namespace App::Runtime::Commerce::Test {
namespace {

// The two items whose balances show what was granted.
constexpr std::int32_t kGold = 100001, kStick = 2;

// Starts the game with one chapter passed and takes the gift model from the game's architecture,
// which owns it; the fixture only borrows the pointer.
class EverydayGiftScreensTest : public PaidScreensFixture {
protected:
    void SetUp() override {
        PaidScreensFixture::SetUp();
        PassChapters(1);
        Start();
        model = GameArchitecture::Interface().GetModel<EverydayGiftModel>();
        ASSERT_TRUE(model);
    }
    EverydayGiftModel* model = nullptr;
};

// A child gift and the bundle exclude each other: one child bought hides the bundle button, and
// the server refuses the bundle even when the screen is bypassed.
TEST_F(EverydayGiftScreensTest, AChildGiftBoughtFromTheMainScreenShowsBoughtAndTheBundleIsThenRefused) {
    const auto main = Open<Progression::MainView>();
    ASSERT_TRUE(main);
    ASSERT_TRUE(Shown(main, "Left/Row/EverydayGiftBtn"));
    Click(main, "Left/Row/EverydayGiftBtn");
    Frames(20);
    const auto view = Singleton<EverydayGiftView>();
    ASSERT_TRUE(view);
    // The exact prices from cents.
    EXPECT_EQ(TextAt(view, "Panel/GiftList/Gift1/BuyBtn/Text"), "￥6.48");
    EXPECT_EQ(TextAt(view, "Panel/GiftList/Gift2/BuyBtn/Text"), "￥12");
    EXPECT_EQ(TextAt(view, "Panel/GiftList/Gift3/BuyBtn/Text"), "￥30");
    // Two rewards, then the privilege slot, then a spare slot hidden.
    EXPECT_EQ(TextAt(view, "Panel/GiftList/Gift1/Rewards/Slot0/Num"), "60");
    // Gift1 has two rewards, so its privilege amount lands in Slot2 and Slot3 stays hidden. Gift3
    // fills one slot more, which shows that the count is worked out per row.
    EXPECT_EQ(TextAt(view, "Panel/GiftList/Gift1/Rewards/Slot2/Num"), "65");
    EXPECT_FALSE(Shown(view, "Panel/GiftList/Gift1/Rewards/Slot3"));
    EXPECT_TRUE(Shown(view, "Panel/GiftList/Gift3/Rewards/Slot3"));
    EXPECT_TRUE(Shown(view, "Panel/BuyAllBtn"));

    // Taken before the click, so the sums below measure this purchase alone.
    const std::int64_t sticks = Count(kStick), gold = Count(kGold);
    Click(view, "Panel/GiftList/Gift1/BuyBtn");
    // The list filling up proves that the purchase took effect; Paid alone could pass before the
    // payment has started.
    ASSERT_TRUE(Until([&] { return !model->AlreadyBuyChildGift.empty(); }));
    ASSERT_TRUE(Paid());
    Frames(2);
    EXPECT_EQ(model->AlreadyBuyChildGift, std::vector<std::int32_t>{1});
    EXPECT_EQ(Count(kStick), sticks + 60);
    EXPECT_EQ(Count(kGold), gold + 5000);
    EXPECT_EQ(TextAt(view, "Panel/GiftList/Gift1/BuyBtn/Text"), "已购买");
    EXPECT_EQ(TextAt(view, "Panel/GiftList/Gift2/BuyBtn/Text"), "￥12");
    // One child bought is enough to take the bundle off the screen, though Gift2 can still be
    // bought.
    EXPECT_FALSE(Shown(view, "Panel/BuyAllBtn"));

    // A second tap on the bought row starts nothing.
    Click(view, "Panel/GiftList/Gift1/BuyBtn");
    // Checked right after the click, with no frames between, since a payment once started would
    // show up in this list.
    EXPECT_TRUE(pm->Transactions().empty());

    // Asked for anyway, the bundle's order is refused by the server, and nothing is granted.
    Vell::Log::ClearEntries();
    // Calls the purchase directly, because the bundle's button is hidden. The balance and the list
    // have to stay as they were after the first purchase.
    Common::PayBuyProduct("mall.everyday.bundle");
    ASSERT_TRUE(Paid());
    EXPECT_EQ(Count(kStick), sticks + 60);
    EXPECT_EQ(model->AlreadyBuyChildGift, std::vector<std::int32_t>{1});
    Vell::Log::ClearEntries();

    // Idle with the screen open: nothing allocates once warm.
    ASSERT_TRUE(Settled());
    Frames(60);
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";

    Click(view, "Panel/CloseBtn");
    Frames(20);
    EXPECT_FALSE(IsOpen<EverydayGiftView>());
    EXPECT_FALSE(GameArchitecture::Interface().GetSystem<EverydayGiftSystem>()->IsTimerRunning())
        << "the day check stops with the screen";
}

// The rows are redrawn one after another, and a bought row holds up those behind it until its grey
// material has loaded. A change to that order shows up here as a text that is new too early.
TEST_F(EverydayGiftScreensTest, ABoughtRowWaitsForItsGreyMaterialBeforeItsTextAndTheRowsAfterIt) {
    const auto view = Open<EverydayGiftView>();
    ASSERT_TRUE(view);
    auto reply = std::make_shared<::Server::ServerMessage>();
    // The reply is made by hand, with no purchase behind it, so the moment it is applied is known
    // exactly.
    reply->mutable_buyeverydaygiftresponse()->add_alreadybuygift(1);
    reply->mutable_buyeverydaygiftresponse()->add_alreadybuygift(2);
    Oru::App::ApiManager::SendProtoMsg(reply);
    // No frame has run since the message, so the first row is still waiting and keeps its old
    // price, and the second has not been reached.
    EXPECT_EQ(TextAt(view, "Panel/GiftList/Gift1/BuyBtn/Text"), "￥6.48") << "the grey material is loading";
    EXPECT_EQ(TextAt(view, "Panel/GiftList/Gift2/BuyBtn/Text"), "￥12");
    EXPECT_FALSE(Shown(view, "Panel/BuyAllBtn")) << "the bundle's button does not wait";
    // Time for the material to load and for the rows to finish. Gift3 is not in the list and keeps
    // its price.
    Frames(5);
    EXPECT_EQ(TextAt(view, "Panel/GiftList/Gift1/BuyBtn/Text"), "已购买");
    EXPECT_EQ(TextAt(view, "Panel/GiftList/Gift2/BuyBtn/Text"), "已购买");
    EXPECT_EQ(TextAt(view, "Panel/GiftList/Gift3/BuyBtn/Text"), "￥30");
    EXPECT_EQ(Find(view, "Panel/GiftList/Gift1/BuyBtn")->GetComponent<Vell::Image>()->materialName(),
              "UIGreyMat");
}

TEST_F(EverydayGiftScreensTest, ARewardSlotsTipNamesTheRewardsSpecialFunctions) {
    const cfg::EverydayGiftCfg* gift = EverydayGiftModel::GiftCfg();
    ASSERT_TRUE(gift && !gift->ChildGiftContent.empty() && !gift->ChildGiftContent[0].ChildGift.empty());
    // The row belongs to the loaded tables that the whole game reads, so its ids are changed in
    // place and have to be put back.
    auto& reward = const_cast<cfg::item::Simple&>(gift->ChildGiftContent[0].ChildGift[0].GiftContent);
    const cfg::List<std::int32_t> shipped = reward.SpecialFuncIds;
    reward.SpecialFuncIds = {7, 9};
    const auto* item = Common::ItemManager::Instance()->GetItemCfg(reward.Id);
    ASSERT_TRUE(item);
    std::vector<std::vector<std::int32_t>> tips;
    // Records the special ids of each tip and shows nothing. It writes to the local list tips, so
    // it must not stay registered after this test.
    const Common::ItemManager::ShowAction tip([&](std::int32_t, std::int64_t,
                                                  const std::vector<std::int32_t>& special,
                                                  bool) { tips.push_back(special); });
    Common::ItemManager::Instance()->RegisterItemTypeShowAction(item->Type, tip);

    // Opened after the row was changed, so the slot is filled with the two ids set above.
    const auto view = Open<EverydayGiftView>();
    ASSERT_TRUE(view);
    Click(view, "Panel/GiftList/Gift1/Rewards/Slot0");
    // The same action object is given as at registration. The action and the row are restored
    // before the comparison, so a mismatch there leaves nothing changed behind.
    Common::ItemManager::Instance()->UnRegisterItemTypeShowAction(item->Type, tip);
    reward.SpecialFuncIds = shipped;
    // A single entry with both ids: one click shows one tip, and the ids keep their order.
    EXPECT_EQ(tips, (std::vector<std::vector<std::int32_t>>{{7, 9}}));
}

TEST_F(EverydayGiftScreensTest, TheBundleBoughtWholeHidesTheMainScreensEntry) {
    const auto main = Open<Progression::MainView>();
    ASSERT_TRUE(main);
    // The timer runs before the gift screen has been opened at all, so the main screen alone is
    // enough to start it.
    EXPECT_TRUE(GameArchitecture::Interface().GetSystem<EverydayGiftSystem>()->IsTimerRunning())
        << "the main screen's show starts the day check";
    const auto view = Open<EverydayGiftView>();
    ASSERT_TRUE(view);
    const std::int64_t sticks = Count(kStick);
    Click(view, "Panel/BuyAllBtn");
    ASSERT_TRUE(Until([&] { return !model->AlreadyBuyChildGift.empty(); }));
    ASSERT_TRUE(Paid());
    Frames(2);
    // The bundle is recorded as the one id 100, not as the ids of its children, so code that asks
    // for a single child has to allow for it.
    EXPECT_EQ(model->AlreadyBuyChildGift, std::vector<std::int32_t>{100});
    EXPECT_EQ(Count(kStick), sticks + 480);
    // The bundle counts as every child bought: no row can be bought more today.
    Vell::Log::ClearEntries();
    // Asks for the second child past the screen. The unchanged balance shows that owning the
    // bundle blocks it.
    Common::PayBuyProduct("mall.everyday.2");
    ASSERT_TRUE(Paid());
    EXPECT_EQ(Count(kStick), sticks + 480);
    Vell::Log::ClearEntries();
    // With nothing left to buy today the entry goes away, whereas in the first test a single child
    // bought leaves other rows on sale.
    EXPECT_FALSE(Shown(main, "Left/Row/EverydayGiftBtn"));
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test

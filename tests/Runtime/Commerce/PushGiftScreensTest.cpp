// The push gifts from login over the play server and the local channel: a
// shortage in the hero growth pops the offer up, the list screen shows it,
// its purchase reaches the bag and the list and the dot clear.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Runtime/Commerce/MallSystem.h"
#include "App/Runtime/Commerce/PushGiftSystem.h"
#include "App/Runtime/Commerce/Views/PushGiftListView.h"
#include "App/Runtime/Commerce/Views/PushGiftPopupView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/PushGiftCheck.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/CommonView.h"
#include "App/Runtime/Heroes/Views/HeroMainView.h"
#include "Oru/App/IAP/PaymentManager.h"
#include "Oru/App/Pay/LocalQuickChannel.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/Core/RedDot/RedDotMananger.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Platform/Native/FakeNativeHost.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tools/playserver/PlayerStore.h"

namespace App::Runtime::Commerce::Test {
namespace {

using Common::StaticHelper;
using Oru::App::IAP::PaymentManager;
using Oru::App::Pay::LocalQuickChannel;
using Oru::Core::UI::UIManager;

constexpr std::int32_t kHeroItem = 100008, kGold = 100001, kStick = 2;

class PushGiftScreensTest : public Progression::Test::SideScreensFixture {
protected:
    void SetUp() override {
        SideScreensFixture::SetUp();
        StaticHelper::IsCanPay() = true;
        StaticHelper::IsAuditPassed() = true;
        channel = std::make_shared<LocalQuickChannel>();
        auto host = std::make_unique<Vell::FakeNativeHost>();
        host->SetResult(Oru::App::Stats::Settings().nativePlayerClass, "currentActivity",
                        std::shared_ptr<Vell::INativeObject>(channel));
        Vell::Native::SetHost(std::move(host));
        // Today's daily offer is bought already, so only a shortage offers a gift.
        prepare = [this](PlayServer::PlayerStore& store, std::int64_t userId) {
            ::Server::GetAlreadyPushGiftDataResponse gifts;
            ::Server::PushGiftData* daily = gifts.add_pushgiftdatalist();
            daily->set_giftid(3);
            daily->set_rewardid(3);
            daily->set_count(1);
            daily->set_activateunixtime(static_cast<double>(now.load()));
            daily->set_isbuy(true);
            store.SaveRecord(userId, "pushGifts", gifts.SerializeAsString());
        };
        Login();
        ASSERT_TRUE(Answered());
        pm = PaymentManager::Instance();
        pm->Initialize(std::to_string(account->userId), "");
        Vell::Task<bool> loaded = pm->UpdateProducts();
        ASSERT_TRUE(Until([&] { return loaded.IsCompleted(); }));
        auto* mall = GameArchitecture::Interface().GetSystem<MallSystem>();
        ASSERT_NE(mall, nullptr);
        mall->Hooks.Toast = [this](const std::string& text) { toasts.push_back(text); };
        mall->Hooks.ShowWaiting = [](float, float) {};
        mall->Hooks.CloseWaiting = [] {};
        mall->Hooks.UserId = [this] { return std::optional<std::int64_t>(account->userId); };
        mall->Hooks.IsGuest = [] { return false; };
        mall->Hooks.IsAuditPassed = [] { return true; };
        gifts = GameArchitecture::Interface().GetSystem<PushGiftSystem>();
        ASSERT_NE(gifts, nullptr);
        // Popups wait for the common frame.
        ASSERT_TRUE(Open<Common::CommonView>());
    }

    static std::shared_ptr<PushGiftPopupView> Popup() {
        const auto* views = UIManager::Instance()->GetViews(typeid(PushGiftPopupView));
        return views && !views->empty() ? std::dynamic_pointer_cast<PushGiftPopupView>(views->back())
                                        : nullptr;
    }
    static int Dot() {
        return Oru::RedDot::Runtime::RedDotMananger::Instance()->GetValue(Common::RedDotSystem::PushGift());
    }

    std::shared_ptr<LocalQuickChannel> channel;
    Vell::Ref<PaymentManager> pm;
    PushGiftSystem* gifts = nullptr;
    std::vector<std::string> toasts;
};

TEST_F(PushGiftScreensTest, AHeroShortOfItsLevelItemIsOfferedAGiftThatIsBoughtAndApplied) {
    // The hero's level-up, short of its item.
    ASSERT_EQ(Count(kHeroItem), 0);
    const auto hero = Open<Heroes::HeroMainView>();
    ASSERT_TRUE(hero);
    Click(hero, "UpLevelContent/MaterialContent/UpLevelBtn");
    ASSERT_TRUE(Until([&] { return Popup() != nullptr; })) << "the offer pops up";
    Frames(2);
    const auto popup = Popup();
    EXPECT_EQ(TextAt(popup, "TitleText"), "玄元不足？限时特惠助你升级！");
    EXPECT_EQ(TextAt(popup, "Btn/BtnText"), "6元");
    EXPECT_EQ(TextAt(popup, "Discount/DiscountTxt"), "超值300%");
    // Two hours from the check, less the frames since.
    const std::string left = TextAt(popup, "TimeText");
    EXPECT_TRUE(left == "02:00:00后消失" || left == "01:59:59后消失") << left;
    // The contents, then the privilege experience.
    const auto cells = Find(popup, "Rewards/ItemContent");
    ASSERT_TRUE(cells.IsSet());
    ASSERT_EQ(cells->transform()->childCount(), 3);
    EXPECT_EQ(TextAt(popup, "Rewards/ItemContent/ItemObj(Clone)/Count"), StaticHelper::LongFormat(2000));
    EXPECT_TRUE(gifts->IsHasNewGift());
    EXPECT_EQ(Dot(), 1);
    EXPECT_TRUE(gifts->IsPopupIng());

    // Dismissed: the queue goes on, the gift stays on offer in the list.
    Click(popup, "CloseBtn");
    Frames(3);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(gifts->IsPopupIng());
    const auto list = Open<PushGiftListView>();
    ASSERT_TRUE(list);
    EXPECT_FALSE(gifts->IsHasNewGift());
    EXPECT_EQ(Dot(), 0) << "showing the list clears the dot";
    const auto scrollNode = Find(list, "Panel/ScrollView");
    ASSERT_TRUE(scrollNode.IsSet());
    const auto scroll = scrollNode->GetComponent<PushGiftScrollView>();
    ASSERT_TRUE(scroll.IsSet());
    ASSERT_EQ(scroll->visibleHolders().size(), 1u);
    const Vell::ViewsHolder& row = *scroll->visibleHolders()[0];
    EXPECT_EQ(TextAt(row, "Views/Title"), "玄元特惠礼包");
    EXPECT_EQ(TextAt(row, "Views/Discount/Desc"), "超值300%");
    EXPECT_EQ(TextAt(row, "Views/TipsDesc"), "英雄升级必备，限时超值");
    EXPECT_EQ(TextAt(row, "Views/Btn/Text"), "6元");
    EXPECT_EQ(TextAt(row, "Views/TimeText").substr(0, 5), "01:59");

    // Idle with both screens' countdowns running.
    Frames(30);
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(20), 0);

    // Bought through the local channel: the bag gets the contents, the list empties and closes.
    const std::int64_t sticks = Count(kStick);
    Click(row, "Views/Btn");
    ASSERT_TRUE(Until([&] { return Count(kHeroItem) == 2000; }));
    ASSERT_TRUE(Until([&] { return pm->Transactions().empty(); }));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Count(kStick), sticks + 60);
    EXPECT_TRUE(gifts->GetGiftDataList().empty());
    Frames(3);
    EXPECT_FALSE(IsOpen<PushGiftListView>());
    EXPECT_EQ(Dot(), 0);
}

TEST_F(PushGiftScreensTest, APopupBoughtWithItsButtonClosesAndTheNextFollows) {
    int followUps = 0;
    Common::CheckPushGifts(
        {kHeroItem, kGold}, [&] { ++followUps; }, true);
    ASSERT_TRUE(Until([&] { return Popup() != nullptr; }));
    // The check ends 100 ms of game time after it sent, whenever the answer comes; here the
    // offers are already up, so the step is handed to the popups.
    Frames(10, 0.02f);
    EXPECT_EQ(followUps, 0) << "the step waits for the popups";
    const auto first = Popup();
    const auto shown = std::dynamic_pointer_cast<PushGiftPopupViewParam>(first->Param);
    ASSERT_TRUE(shown && shown->Data);
    Click(first, "Btn");
    Frames(1);
    EXPECT_EQ(Popup(), nullptr) << "closed at once, the purchase goes on without it";
    ASSERT_TRUE(Until([&] { return Popup() != nullptr; })) << "the next on a later frame";
    EXPECT_NE(Popup(), first);
    Click(Popup(), "CloseBtn");
    ASSERT_TRUE(Until([&] { return followUps == 1; }));
    EXPECT_FALSE(gifts->IsPopupIng());
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test

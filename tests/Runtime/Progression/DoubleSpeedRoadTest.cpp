#include <gtest/gtest.h>

#include <algorithm>

#include "App/Runtime/BattleModes/CombatApi.h"
#include "App/Runtime/Commerce/CardModel.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/CombatPrepareModel.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/IAP/PaymentManager.h"
#include "Oru/App/Pay/LocalQuickChannel.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Vell/Platform/Native/FakeNativeHost.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"

namespace App::Runtime::Progression::Test {
namespace {

using Oru::App::IAP::PaymentManager;

constexpr const char* kCardProduct = "oru.permanentcard";

CombatPrepareSystem* Combat() {
    return GameArchitecture::Interface().GetSystem<CombatPrepareSystem>();
}
const Commerce::CardModel* Cards() {
    return GameArchitecture::Interface().GetModel<Commerce::CardModel>();
}

// From login to a chapter result at double speed: the permanent card bought
// through the payment road, the speed switched on, and the server admitting
// battle time at the speed the player is allowed.
class DoubleSpeedRoadTest : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        channel = std::make_shared<Oru::App::Pay::LocalQuickChannel>();
        auto host = std::make_unique<Vell::FakeNativeHost>();
        host->SetResult(Oru::App::Stats::Settings().nativePlayerClass, "currentActivity",
                        std::shared_ptr<Vell::INativeObject>(channel));
        Vell::Native::SetHost(std::move(host));
    }

    // Pays for the permanent card on the local channel, as the card's
    // purchase does; true once the server's change has reached the model.
    bool BuyPermanentCard() {
        Vell::Ref<PaymentManager> pm = PaymentManager::Instance();
        pm->Initialize(std::to_string(account->userId), "");
        Vell::Task<bool> loaded = pm->UpdateProducts();
        if (!Until([&] { return loaded.IsCompleted(); }) || !loaded.Result()) return false;
        const auto product = std::find_if(pm->Payouts.begin(), pm->Payouts.end(),
                                          [](const auto& i) { return i.productId == kCardProduct; });
        if (product == pm->Payouts.end()) return false;
        pm->ChangeProvider(::Oru::PayChannel_QuickAndroidPay);
        pm->PurchaseOffer(account->userId, kCardProduct, "mall.permanentcard", "", product->cents);
        return Until([&] { return Cards()->IsHavePermanentCard() && pm->Transactions().empty(); });
    }

    // The battle seconds the server records for chapter 1 reported as
    // `claimed` after `wall` seconds of the server's clock.
    std::int32_t RecordedSeconds(std::int32_t claimed, std::int64_t wall) {
        std::int32_t admitted = 0;
        Combat()->ChapterChallenge(1, [&](std::int32_t id) { admitted = id; });
        if (!Until([&] { return admitted == 1; })) return -1;
        now += wall;
        std::int32_t recorded = -1;
        api.ChapterChallengeResult(1, false, claimed, 0, [&](const Oru::App::ReplyPtr& r) {
            recorded =
                r && r->result().errcode() == 0 ? r->chapterchallengeresultresponse().processstate() : -2;
        });
        return Until([&] { return recorded != -1; }) ? recorded : -1;
    }

    BattleModes::CombatApi api;
    std::shared_ptr<Oru::App::Pay::LocalQuickChannel> channel;
};

TEST_F(DoubleSpeedRoadTest, TheBoughtPermanentCardTurnsDoubleSpeedOnAndItsBattleTimeIsAdmitted) {
    Login();
    ASSERT_FALSE(Cards()->IsHavePermanentCard());
    int toggled = 0;
    Combat()->SetDoubleSpeedBattle([&] { ++toggled; });
    ASSERT_TRUE(Answered());
    EXPECT_EQ(toggled, 0) << "no card: nothing is sent";

    ASSERT_TRUE(BuyPermanentCard());
    Combat()->SetDoubleSpeedBattle([&] { ++toggled; });
    ASSERT_TRUE(Answered());
    EXPECT_EQ(toggled, 1);
    EXPECT_TRUE(Combat()->IsDoubleSpeedBattleState());
    // Twice the wall clock is admitted, and no more.
    EXPECT_EQ(RecordedSeconds(200, 60), 120);

    // The next session starts with the card and the choice the server kept.
    ::Oru::LoginReq req;
    req.set_authsource(::Oru::AuthSource_Visitor);
    req.set_authid("progression");
    auto again = Oru::App::Api::UserApi::Instance().Login(req);
    ASSERT_TRUE(Until([&] { return again.IsCompleted(); }));
    auto card = std::make_shared<Commerce::CardModel>();
    card->LoadData(
        Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetCardDataResponse>().get());
    EXPECT_TRUE(card->IsHavePermanentCard());
}

TEST_F(DoubleSpeedRoadTest, WithoutTheCardBattleTimeRunsNoFasterThanTheWallClock) {
    Login();
    EXPECT_EQ(RecordedSeconds(120, 60), 60);
}

TEST_F(DoubleSpeedRoadTest, TheCardIsSoldOnce) {
    Login();
    ASSERT_TRUE(BuyPermanentCard());
    ::Oru::BuyProductReq again;
    again.set_productid(kCardProduct);
    again.set_packageid("pack.permanentcard");
    again.set_channel(::Oru::PayChannel_QuickAndroidPay);
    std::int32_t code = 99;
    Oru::App::ApiManager::Send("api/v1/Payment/BuyProduct", again,
                               [&](const Oru::App::ReplyPtr& r) { code = r ? r->result().errcode() : 98; });
    ASSERT_TRUE(Until([&] { return code != 99; }));
    EXPECT_NE(code, ::Oru::ErrorCode_Success);
}

}  // namespace
}  // namespace App::Runtime::Progression::Test

#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "App/Runtime/Commerce/MallSystem.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Oru/App/IAP/PaymentManager.h"
#include "Oru/App/Pay/LocalQuickChannel.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Platform/Native/FakeNativeHost.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"

namespace App::Runtime::Commerce::Test {

// The shipped screens over the play server with payments allowed and the
// desktop's local channel paying every order, as the game scene sets the
// payment manager up after the login.
class PaidScreensFixture : public Progression::Test::SideScreensFixture {
protected:
    void SetUp() override {
        SideScreensFixture::SetUp();
        Common::StaticHelper::IsCanPay() = true;
        Common::StaticHelper::IsAuditPassed() = true;
        channel = std::make_shared<Oru::App::Pay::LocalQuickChannel>();
        auto host = std::make_unique<Vell::FakeNativeHost>();
        host->SetResult(Oru::App::Stats::Settings().nativePlayerClass, "currentActivity",
                        std::shared_ptr<Vell::INativeObject>(channel));
        Vell::Native::SetHost(std::move(host));
    }
    // Logs in and loads the server's product list.
    void Start() {
        Login();
        pm = Oru::App::IAP::PaymentManager::Instance();
        pm->Initialize(std::to_string(account->userId), "");
        Vell::Task<bool> loaded = pm->UpdateProducts();
        ASSERT_TRUE(Until([&] { return loaded.IsCompleted(); }));
        ASSERT_TRUE(loaded.Result());
        // A bound account, as the game scene's login gives the mall.
        auto* mall = GameArchitecture::Interface().GetSystem<MallSystem>();
        ASSERT_TRUE(mall);
        mall->Hooks.UserId = [this] { return std::optional<std::int64_t>(account->userId); };
        mall->Hooks.IsGuest = [] { return false; };
        ASSERT_TRUE(Answered());
    }
    // The purchase is over on the client: nothing pending, nothing in flight.
    bool Paid() {
        return Until([&] { return pm->Transactions().empty(); }) && Answered();
    }
    template <class T>
    static std::shared_ptr<T> Singleton() {
        return Oru::Core::UI::UIManager::Instance()->GetSingletonView<T>();
    }

    std::shared_ptr<Oru::App::Pay::LocalQuickChannel> channel;
    Vell::Ref<Oru::App::IAP::PaymentManager> pm;
};

}  // namespace App::Runtime::Commerce::Test

#include <gtest/gtest.h>

#include "Oru/App/Native/AntiAddictionService.h"
#include "Oru/App/Native/JavaObjectWrapper.h"
#include "Oru/App/Native/PluginBridgeService.h"
#include "Vell/Platform/Application.h"
#include "Vell/Platform/Native/FakeNativeHost.h"
#include "tests/Oru/App/Startup/StartupFixture.h"

namespace Oru::App::Test {
namespace {

class NativeBridgeTest : public Vell::Test::EngineTest {
protected:
    Vell::FakeNativeHost* InstallHost() {
        auto host = std::make_unique<Vell::FakeNativeHost>();
        Vell::FakeNativeHost* raw = host.get();
        Vell::Native::SetHost(std::move(host));
        return raw;
    }
};

TEST_F(NativeBridgeTest, TheChannelTextIsParsedOnceCaseSensitivelyOrAsANumber) {
    struct Case {
        const char* text;
        ::Oru::GameChannel want;
    };
    const Case cases[] = {{"TapTap", ::Oru::GameChannel_TapTap},
                          {"taptap", ::Oru::GameChannel_None},
                          {"8", ::Oru::GameChannel_TapTap},
                          {"Default", ::Oru::GameChannel_Default},
                          {"junk", ::Oru::GameChannel_None},
                          {"", ::Oru::GameChannel_None},
                          {"GameChannel_TapTap", ::Oru::GameChannel_None}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PluginBridgeService::ParseChannel(c.text), c.want);
    }

    Vell::FakeNativeHost* host = InstallHost();
    host->SetResult(PluginBridgeService::kAndroidUtil, "getChannel", std::string("junk"));
    EXPECT_EQ(PluginBridgeService::GetChannel(), ::Oru::GameChannel_None);
    host->SetResult(PluginBridgeService::kAndroidUtil, "getChannel", std::string("TapTap"));
    EXPECT_EQ(PluginBridgeService::GetChannel(), ::Oru::GameChannel_None);  // not read again
    int getChannelCalls = 0;
    for (const auto& call : host->Calls())
        if (call.member == "getChannel") ++getChannelCalls;
    EXPECT_EQ(getChannelCalls, 1);
    EXPECT_EQ(PluginBridgeService::ChannelName(::Oru::GameChannel_TapTap), "TapTap");
    EXPECT_EQ(PluginBridgeService::ChannelName(static_cast<::Oru::GameChannel>(99)), "99");
}

TEST_F(NativeBridgeTest, TheVersionSettingOverridesTheApplicationsOwnUnlessBlank) {
    Vell::Application::version("3.4.5");
    nlohmann::json j = TestPreferences();
    j["general"]["appVersion"] = "2.0.0";
    InstallPreferences(j);
    EXPECT_EQ(PluginBridgeService::GetVersion(), "2.0.0");
    j["general"]["appVersion"] = "  ";
    InstallPreferences(j);
    EXPECT_EQ(PluginBridgeService::GetVersion(), "3.4.5");
}

TEST_F(NativeBridgeTest, JoiningTheGroupPassesTheKeyAndAnswersTheNativeResult) {
    Vell::FakeNativeHost* host = InstallHost();
    host->SetResult(PluginBridgeService::kAndroidUtil, "joinQQGroup", true);
    EXPECT_TRUE(PluginBridgeService::JoinQQGroup("KEY1", "uid-not-passed"));
    const auto& last = host->Calls().back();
    EXPECT_EQ(last.member, "joinQQGroup");
    ASSERT_EQ(last.args.size(), 2u);
    EXPECT_EQ(std::get<std::string>(last.args[1]), "KEY1");
    host->SetFailure(PluginBridgeService::kAndroidUtil, "joinQQGroup", "no such method");
    EXPECT_THROW(PluginBridgeService::JoinQQGroup("KEY1", ""), Vell::NativeCallError);
}

TEST_F(NativeBridgeTest, WrappedArgumentsCrossAsTheirNativeObjects) {
    Vell::FakeNativeHost* host = InstallHost();
    auto wrapper = std::make_shared<Core::Native::JavaObjectWrapper>("oru.stats.OceanEngineStats",
                                                                     std::span<const Vell::NativeValue>{});
    ASSERT_NE(wrapper->JavaObject, nullptr);
    std::vector<Core::Native::JavaArg> args;
    args.emplace_back(wrapper);
    args.emplace_back(std::in_place_type<Vell::NativeValue>, std::string("x"));
    args.emplace_back(std::in_place_type<Vell::NativeValue>);
    const auto converted = Core::Native::JavaObjectWrapper::AsAutoParams(args);
    ASSERT_EQ(converted.size(), 3u);
    EXPECT_EQ(std::get<std::shared_ptr<Vell::INativeObject>>(converted[0]), wrapper->JavaObject);
    EXPECT_EQ(std::get<std::string>(converted[1]), "x");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(converted[2]));

    wrapper->Call("init", args);
    const auto& last = host->Calls().back();
    EXPECT_EQ(last.member, "init");
    EXPECT_EQ(std::get<std::shared_ptr<Vell::INativeObject>>(last.args[0]), wrapper->JavaObject);
}

TEST_F(NativeBridgeTest, QuitQrCodeAndTheLimiterHooks) {
    auto qr = PluginBridgeService::GenQRCode("https://pay.example/qr", 16, Vell::QrErrorCorrection::Q);
    ASSERT_TRUE(qr.IsSet());
    int modules = 0;
    Vell::QrCode::Modules("https://pay.example/qr", Vell::QrErrorCorrection::Q, modules);
    EXPECT_EQ(qr->width(), modules * 16);

    bool started = false;
    AntiAddictionService::Instance().Startup("1", false, [&] { started = true; });
    EXPECT_TRUE(started);
    AntiAddictionService::Instance().Startup("1", false, nullptr);
    EXPECT_EQ(AntiAddictionService::Instance().RemainingTime(), 0.0f);

    auto check = PluginBridgeService::SensitiveWordCheck("anything", "");
    EXPECT_FALSE(check.IsCompleted());
    ASSERT_TRUE(RunUntilDone(check));
    EXPECT_TRUE(check.Result().first);

    PluginBridgeService::ExitGame();
    EXPECT_TRUE(Vell::Application::isQuitting());
}

}  // namespace
}  // namespace Oru::App::Test

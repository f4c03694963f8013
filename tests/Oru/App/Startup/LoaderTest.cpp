/*
 * Runs the whole start-up, from building the Loader scene to showing the entry screen, with a
 * loopback server answering the version and server-list requests. The fixture prepares preferences
 * and replies, a test changes them and then calls Start, and engine frames are stepped until a
 * panel, an alert or the entry screen appears. Two counters, one for the start event and one for
 * the entry screen, tell how far the start-up has come. Content updates use directories on disk in
 * place of the fake asset provider, and the splash is tested by itself at the end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "App/Protobuf/Server.pb.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Startup/Loader.h"
#include "Oru/App/Startup/StartupEvents.h"
#include "Oru/App/Stats/StatsService.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/Storage/PlayerPrefs.h"
#include "Vell/Core/Crypto/Md5.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Application.h"
#include "Vell/Platform/EngineSettings.h"
#include "Vell/Platform/Files.h"
#include "Vell/Platform/Native/FakeNativeHost.h"
#include "Vell/Platform/Native/UrlOpener.h"
#include "Vell/Platform/Net/Reachability.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/ImmediateGui.h"
#include "tests/Oru/App/Startup/StartupFixture.h"
#include "tests/Support/Http/LoopbackHttpServer.h"

namespace Oru::App::Test {
namespace {

using Vell::Test::ScriptedReply;

// The OK button text is a single blank, which the loader must treat as no text at all: the update
// test expects its default label.
std::string VersionReply(const std::string& version, const std::string& minVersion,
                         const std::string& content = "",
                         const std::string& url = "https://store.example/app") {
    ::Server::ServerMessage sm;
    sm.mutable_result()->set_errcode(::Oru::ErrorCode_Success);
    auto* info = sm.mutable_getversionreply()->mutable_info();
    info->set_version(version);
    info->set_minversion(minVersion);
    info->set_content(content);
    info->set_url(url);
    info->set_btnoktext(" ");
    return sm.SerializeAsString();
}

// The key is the name under which the loader looks up its entry: the channel in lower case, or
// "default".
std::string ServerList(const std::string& key, const std::string& url, bool maintenance) {
    nlohmann::json j;
    j[key] = {{"comment", "c"},
              {"api", {{"url", url}}},
              {"maintenance", {{"state", maintenance}, {"title", "维护"}, {"message", "停服维护中"}}}};
    return j.dump();
}

class LoaderTest : public Vell::Test::EngineTest {
protected:
    // Runs more than once in some tests, after an engine reset, and so puts the counters back to
    // zero and replaces the dialogs and preferences. The loopback server is not rebuilt: it keeps
    // its address across such a restart.
    void SetUp() override {
        EngineTest::SetUp();
        dialogs = std::make_shared<RecordingAppDialogs>();
        AppDialogs::Set(dialogs);
        Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
        auto host = std::make_unique<Vell::FakeNativeHost>();
        // The channel name ends up in the version label with its capitals, as in TapTap_1.2.3,
        // while the server list is searched for it in lower case.
        host->SetResult("oru.utils.AndroidUtil", "getChannel", std::string("TapTap"));
        Vell::Native::SetHost(std::move(host));
        Stats::Settings().stateLogUrl = server.Url("/log");
        Vell::Screen::SetSize(1080, 2160);
        prefs = TestPreferences();
        prefs["server"]["stgServerUrl"] = server.Url("/stg");
        prefs["server"]["prodServerUrl"] = server.Url("/prod");
        server.On("POST", "/prod/api/v1/version/get", ScriptedReply::Ok(VersionReply("1.2.3", "1.0.0")));
        server.On("POST", "/dyn/api/v1/version/get", ScriptedReply::Ok(VersionReply("1.2.3", "1.0.0")));
        Core::EventSystems::TypeEventSystem::Global().Register<GameStartEvent>(
            [this](const GameStartEvent&) { ++gameStarts; });
        gameStarts = 0;
        entryShown = 0;
        StartupScreens::Current().showEntry = [this] { ++entryShown; };
    }

    // The settings asset served by the catalog, then the Loader scene built.
    Vell::Ref<Loader> Start() {
        // The asset is filled from prefs at this point, so a test has to make its changes to prefs
        // before it calls Start.
        auto asset = Vell::MakeRef<Settings::AppPreferences>();
        asset->FromJson(prefs);
        Vell::FakeAssetProvider::Item item;
        item.key = "AppPreferences";
        item.object = asset;
        item.kind = "settings";
        Vell::FakeAssetProvider::Install({item});
        return Loader::BuildScene();
    }

    bool Until(const std::function<bool()>& done) { return Vell::Test::StepFramesUntil(done); }

    // Gives method and path without the query. A path with no question mark is kept whole, because
    // find then returns npos.
    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (const auto& r : server.Requests())
            out.push_back(r.method + " " + r.path.substr(0, r.path.find('?')));
        return out;
    }

    Vell::Test::LoopbackHttpServer server;
    std::shared_ptr<RecordingAppDialogs> dialogs;
    nlohmann::json prefs;
    int gameStarts = 0;
    int entryShown = 0;
};

TEST_F(LoaderTest, AnAcceptedAgreementRunsTheStepsInOrderToTheEntryScreen) {
    Core::Storage::PlayerPrefs::SetInt("Oru.Agreement", 1);
    // Differs from the 1.2.3 expected in the label below, which shows that the label does not take
    // its version from here.
    Vell::Application::version("9.9.9");
    auto loader = Start();
    ASSERT_TRUE(Until([this] { return entryShown == 1; }));
    EXPECT_EQ(gameStarts, 1);
    EXPECT_EQ(loader->_txtVersion->text(), "TapTap_1.2.3");
    EXPECT_FALSE(loader->_slider->gameObject()->activeSelf());
    EXPECT_FALSE(loader->_confirmView->activeSelf());
    EXPECT_EQ(ApiManager::BaseAddress(), server.Url("/prod"));
    EXPECT_EQ(Vell::EngineSettings::sleepTimeout(), Vell::EngineSettings::kNeverSleep);
    EXPECT_TRUE(Vell::EngineSettings::runInBackground());
    const auto paths = Paths();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "POST /prod/api/v1/version/get"), 1);
    // No list is asked for while the dynamic list is off.
    for (const auto& p : paths) EXPECT_EQ(p.find(".json"), std::string::npos) << p;
}

TEST_F(LoaderTest, TheAgreementHoldsTheStartUpUntilAcceptedAndRefusingQuits) {
    std::function<void()> confirm, cancel;
    StartupScreens::Current().showAgreement = [&](std::function<void()> ok,
                                                  std::function<void()> no) -> Vell::Task<void> {
        // The screen's task ends at once and only the callbacks are kept, so what holds the
        // start-up is the missing answer and not an unfinished task.
        confirm = std::move(ok);
        cancel = std::move(no);
        co_return;
    };
    Start();
    ASSERT_TRUE(Until([&] { return static_cast<bool>(confirm); }));
    // Frames of zero length: the loader gets its turns but no time passes, so waiting alone must
    // not carry it on.
    Frames(5, 0.0f);
    EXPECT_EQ(gameStarts, 0);
    confirm();
    ASSERT_TRUE(Until([this] { return entryShown == 1; }));
    EXPECT_EQ(gameStarts, 1);
    EXPECT_EQ(Core::Storage::PlayerPrefs::GetInt("Oru.Agreement"), 1);
    EXPECT_FALSE(Vell::Application::isQuitting());
    // Pressed after the start-up is over, just to show that this callback quits the application.
    cancel();
    EXPECT_TRUE(Vell::Application::isQuitting());
}

// Without the analytics service the agreement cannot be read as given: the
// start-up shows it and waits until the service is there and agreed.
TEST_F(LoaderTest, WithoutTheAnalyticsServiceTheStartUpWaitsAtTheAgreement) {
    Core::Storage::PlayerPrefs::SetInt("Oru.Agreement", 1);
    // The stored answer says yes, but with the service marked as gone it must not be used.
    Stats::StatsService::IsApplicationQuit(true);
    bool shown = false;
    StartupScreens::Current().showAgreement = [&](std::function<void()>,
                                                  std::function<void()>) -> Vell::Task<void> {
        shown = true;
        co_return;
    };
    Start();
    ASSERT_TRUE(Until([&] { return shown; }));
    Frames(5, 0.0f);
    EXPECT_EQ(gameStarts, 0);
    // Nobody presses a button here. The loader has to notice by itself that the service is back
    // and the stored agreement counts again.
    Stats::StatsService::IsApplicationQuit(false);
    ASSERT_TRUE(Until([this] { return entryShown == 1; }));
    EXPECT_EQ(gameStarts, 1);
}

TEST_F(LoaderTest, TheDynamicServerListChoosesTheAddressOrFallsBack) {
    struct Case {
        const char* name;
        std::optional<ScriptedReply> list;  // none: unscripted (404)
        const char* wantBase;               // "/dyn" or "/prod"
        bool maintenanceAlert;
    };
    const std::string dyn = server.Url("/dyn");
    // An entry is searched by the lower-case channel name and then by "default". Names are
    // compared exactly, so "TapTap" is not found. An unusable list, or an address that is not a
    // web address, leads back to the production server, and so does maintenance, which also raises
    // an alert.
    const Case cases[] = {
        {"channel key", ScriptedReply::Ok(ServerList("taptap", dyn, false)), "/dyn", false},
        {"default key", ScriptedReply::Ok(ServerList("default", dyn, false)), "/dyn", false},
        {"neither key", ScriptedReply::Ok(ServerList("douyin", dyn, false)), "/prod", false},
        {"member name case", ScriptedReply::Ok(ServerList("TapTap", dyn, false)), "/prod", false},
        {"not found", std::nullopt, "/prod", false},
        {"malformed", ScriptedReply::Ok("{\"taptap\": [1,"), "/prod", false},
        {"wrong layout", ScriptedReply::Ok(R"({"taptap":{"api":{"url":5}}})"), "/prod", false},
        {"not a web address", ScriptedReply::Ok(ServerList("taptap", "file:///etc/passwd", false)), "/prod",
         false},
        {"maintenance", ScriptedReply::Ok(ServerList("taptap", dyn, true)), "/prod", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh engine but uses the same server, so the test relies on a later
        // On for the same path taking the place of the earlier one.
        Vell::Engine::ResetForTest();
        server.On("GET", "/list/1.2.3.json", c.list.value_or(ScriptedReply::Status(404, "")));
        SetUp();
        Core::Storage::PlayerPrefs::SetInt("Oru.Agreement", 1);
        // Set after SetUp, which assigns prefs anew and would wipe out the change.
        prefs["server"]["enableDynamicServer"] = true;
        prefs["server"]["dynamicServerlUrl"] = server.Url("/list");
        Start();
        // The entry screen is reached even in the maintenance case; the alert does not hold the
        // start-up.
        ASSERT_TRUE(Until([this] { return entryShown == 1; }));
        EXPECT_EQ(ApiManager::BaseAddress(), server.Url(c.wantBase));
        EXPECT_EQ(dialogs->alerts.size(), c.maintenanceAlert ? 1u : 0u);
        if (c.maintenanceAlert) {
            const AlertParam& a = dialogs->alerts[0];
            EXPECT_EQ(a.title, "维护");
            EXPECT_EQ(a.content, "停服维护中");
            EXPECT_TRUE(a.onlyOneButton);
            EXPECT_EQ(a.btnConfirmIcon, "CommonAtlas/Common_Btn_1_1_M");
            a.btnConfirmCallback();
            EXPECT_TRUE(Vell::Application::isQuitting());
        }
    }
}

TEST_F(LoaderTest, TheListAddressGetsOneSlashBeforeBackslashesAreReplaced) {
    EXPECT_EQ(Loader::DynamicServerListUrl("http://h/list/", "1.2.3"), "http://h/list/1.2.3.json");
    EXPECT_EQ(Loader::DynamicServerListUrl("http://h/list", "1.2.3"), "http://h/list/1.2.3.json");
    // The address ends in a backslash, so a slash is added first, and only then do the backslashes
    // become slashes. That is why two slashes stand before the version here. An empty address, as
    // below, gets no slash.
    EXPECT_EQ(Loader::DynamicServerListUrl("http://h\\list\\", "1.2.3"), "http://h/list//1.2.3.json");
    EXPECT_EQ(Loader::DynamicServerListUrl("", "1.2.3"), "1.2.3.json");
}

TEST_F(LoaderTest, AnOptionalUpdateGoesOnAfterSkipAndAForcedOneHoldsForGood) {
    Core::Storage::PlayerPrefs::SetInt("Oru.Agreement", 1);
    auto opener = std::make_unique<Vell::DesktopUrlOpener>();
    // The opener is handed over on the next line, so this pointer is only borrowed. It is not used
    // after the engine reset further down.
    Vell::DesktopUrlOpener* urls = opener.get();
    Vell::UrlOpener::SetCurrent(std::move(opener));
    // The app is at 1.2.3, which is below the offered 1.3.0 but not below the minimum 1.0.0, so
    // the update is optional. The blank content makes the loader use its own text.
    server.On("POST", "/prod/api/v1/version/get", ScriptedReply::Ok(VersionReply("1.3.0", "1.0.0", " ")));
    auto loader = Start();
    ASSERT_TRUE(Until([&] { return loader->_confirmView->activeSelf(); }));
    EXPECT_EQ(loader->_txtConfirmContent->text(), "发现新版本，赶快下载吧！");
    EXPECT_EQ(loader->_btnConfirmOk->gameObject()->GetComponentInChildren<Vell::UI::Text>(true)->text(),
              "更新");
    EXPECT_EQ(loader->_btnConfirmCancel->gameObject()->GetComponentInChildren<Vell::UI::Text>(true)->text(),
              "跳过");
    EXPECT_TRUE(loader->_btnConfirmCancel->gameObject()->activeSelf());
    loader->_btnConfirmOk->onClick.Invoke();
    ASSERT_EQ(urls->Opened().size(), 1u);
    EXPECT_EQ(urls->Opened()[0], "https://store.example/app");
    // Opening the download page does not answer the question: the panel stays and the start-up
    // waits until the player skips.
    EXPECT_TRUE(loader->_confirmView->activeSelf());
    Frames(3, 0.0f);
    EXPECT_EQ(entryShown, 0);
    loader->_btnConfirmCancel->onClick.Invoke();
    EXPECT_FALSE(loader->_confirmView->activeSelf());
    ASSERT_TRUE(Until([this] { return entryShown == 1; }));

    Vell::Engine::ResetForTest();
    SetUp();
    Core::Storage::PlayerPrefs::SetInt("Oru.Agreement", 1);
    // Scripted after SetUp, which gives the same path a reply of its own. The minimum 2.0.0 is
    // above 1.2.3, so the update is forced and there is no skip button.
    server.On("POST", "/prod/api/v1/version/get",
              ScriptedReply::Ok(VersionReply("2.0.0", "2.0.0", "请更新", "javascript:alert(1)")));
    auto forced = Start();
    ASSERT_TRUE(Until([&] { return forced->_confirmView->activeSelf(); }));
    EXPECT_EQ(forced->_txtConfirmContent->text(), "请更新");
    EXPECT_FALSE(forced->_btnConfirmCancel->gameObject()->activeSelf());
    forced->_btnConfirmOk->onClick.Invoke();  // an address that is not a web page is refused
    // Neither the refused address nor twenty more frames may let the player past a forced update.
    Frames(20, 0.0f);
    EXPECT_EQ(entryShown, 0);
}

TEST_F(LoaderTest, TheDebugOverlayMarksOnlyARunOffProduction) {
    // Switches the base address to the staging one, whose version request has to be scripted too,
    // since SetUp does so only for the other two.
    prefs["server"]["enableProdServer"] = false;
    Core::Storage::PlayerPrefs::SetInt("Oru.Agreement", 1);
    server.On("POST", "/stg/api/v1/version/get", ScriptedReply::Ok(VersionReply("1.2.3", "1.0.0")));
    auto loader = Start();
    ASSERT_TRUE(Until([this] { return entryShown == 1; }));
    EXPECT_EQ(ApiManager::BaseAddress(), server.Url("/stg"));
    auto debug = loader->gameObject()->GetComponent<LoaderDebug>();
    Frames(1, 0.0f);
    ASSERT_EQ(Vell::GUI::Labels().size(), 1u);  // one a frame, not piling up
    const Vell::GUI::LabelDraw& label = Vell::GUI::Labels()[0];
    EXPECT_EQ(label.text, "当前不是生产环境");
    EXPECT_EQ(debug->_fontSize, 135);
    EXPECT_EQ(label.style.fontSize, 135);
    EXPECT_EQ(label.style.textColor, Vell::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(label.position.x, 0.0f);
    // The strip is centred on the screen: the middle is 2160 / 2 = 1080, and half of 135 in whole
    // numbers is 67, so it starts at 1013.
    EXPECT_FLOAT_EQ(label.position.y, 1080.0f - 67.0f);
    EXPECT_FLOAT_EQ(label.position.width, 1080.0f);
    EXPECT_FLOAT_EQ(label.position.height, 135.0f);
}

// Creates missing directories and replaces an existing file, so Publish can be run again over its
// own output.
void Write(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// New remote content of 1.5 MB beside a local catalog that holds the settings.
class ContentUpdateTest : public LoaderTest {
protected:
    // Writes a local catalog, version 1, with the settings, and a remote one, version 2, that adds
    // the pack. With goodHash false the listed digest does not belong to the body, so the download
    // fails. Each call registers the two event handlers again, so after a second call an event
    // would be listed twice; the retry test, which calls it twice, does not read the list.
    void Publish(bool goodHash) {
        const auto root = Vell::Files::persistentDataPath() / "content",
                   cdn = Vell::Files::persistentDataPath() / "cdn";
        Write(root / "AppPreferences.json", prefs.dump());
        Write(root / "catalog.json", nlohmann::json{{"version", "1"},
                                                    {"entries",
                                                     {{{"address", "AppPreferences"},
                                                       {"kind", "settings"},
                                                       {"class", "AppPreferences"},
                                                       {"file", "AppPreferences.json"}}}}}
                                         .dump());
        // 3 * 1048576 / 2 = 1572864 bytes, which the panel shows as 1.50MB.
        const std::string body(3 * 1048576 / 2, 'x');
        Write(cdn / "pack.bin", body);
        Write(cdn / "catalog.json",
              nlohmann::json{{"version", "2"},
                             {"entries",
                              {{{"address", "Pack"},
                                {"file", "pack.bin"},
                                {"kind", "bytes"},
                                {"remote", true},
                                {"hash", goodHash ? Vell::Md5::Hex(body) : std::string(32, '0')},
                                {"size", body.size()}}}}}
                  .dump());
        Vell::Assets::UseDirectory(root);
        Vell::RemoteContentSource source;
        source.folder = cdn;
        Vell::Assets::SetRemoteSource(source);
        Core::Storage::PlayerPrefs::SetInt("Oru.Agreement", 1);
        auto& bus = Core::EventSystems::TypeEventSystem::Global();
        bus.Register<ResUpdateStartEvent>([this](const ResUpdateStartEvent&) { events.push_back("start"); });
        bus.Register<ResUpdateDoneEvent>([this](const ResUpdateDoneEvent&) { events.push_back("done"); });
    }
    std::vector<std::string> events;
};

TEST_F(ContentUpdateTest, OnMobileDataThePanelAsksFirstAndTheStartUpWaitsForTheDownload) {
    Publish(true);
    Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::CarrierData);
    // Built directly and not through Start, which would install the fake asset provider and so get
    // in the way of the directory catalogs made by Publish.
    auto loader = Loader::BuildScene();
    ASSERT_TRUE(Until([&] { return loader->_confirmView->activeSelf(); }));
    EXPECT_EQ(loader->_txtConfirmContent->text(), "发现新资源，即将下载的资源大小为 1.50MB");
    // There is no way to decline: the player can only start the download, and until then the entry
    // screen stays away.
    EXPECT_FALSE(loader->_btnConfirmCancel->gameObject()->activeSelf());
    EXPECT_TRUE(loader->_slider->gameObject()->activeSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"start", "done"}));  // done before the player answers
    Frames(5, 0.0f);
    EXPECT_EQ(entryShown, 0);
    loader->_btnConfirmOk->onClick.Invoke();
    EXPECT_FALSE(loader->_confirmView->activeSelf());
    ASSERT_TRUE(Until([this] { return entryShown == 1; }));
    EXPECT_FALSE(loader->_slider->gameObject()->activeSelf());
}

TEST_F(ContentUpdateTest, AFailedDownloadOffersARetryInsteadOfWaitingForGood) {
    Publish(false);
    auto loader = Loader::BuildScene();
    ASSERT_TRUE(Until([this] { return !dialogs->alerts.empty(); }));
    EXPECT_EQ(dialogs->alerts[0].content, "资源下载失败，请检查网络后重试");
    EXPECT_EQ(dialogs->alerts[0].btnConfirmText, "重试");
    EXPECT_EQ(entryShown, 0);
    // Puts the right digest into the remote catalog before the retry is pressed. SetUp left the
    // device on a local network, so the second attempt goes through without asking about mobile
    // data.
    Publish(true);
    dialogs->alerts[0].btnConfirmCallback();
    ASSERT_TRUE(Until([this] { return entryShown == 1; }));
}

TEST_F(LoaderTest, TheSplashWaitsItsTimeThenLoadsTheLoaderScene) {
    Vell::Resources::SetRoot(RepoRoot() / "assets");
    RegisterStartupScenes();
    Vell::SceneManager::LoadScene("Splash");
    // A frame of zero length lets the scene load without using up any of the splash time.
    Frames(1, 0.0f);
    // 11 frames of 0.25 s make 2.75 s, with the splash still up. Two more bring it to 3.25 s, so
    // the change of scene has to fall between these times.
    Frames(11, 0.25f);
    EXPECT_EQ(Vell::SceneManager::GetActiveScene().name(), "Splash");
    Frames(2, 0.25f);
    EXPECT_EQ(Vell::SceneManager::GetActiveScene().name(), "Loader");
}

}  // namespace
}  // namespace Oru::App::Test

/*
 * Drives StaticHelper through its public calls and checks what ends up on screen, in the log or
 * with the URL opener. The fixture installs prefab files, a text asset, a loopback server and the
 * agreement links; a test then scripts its replies, makes a call, steps frames until the expected
 * view or toast is there, and reads its texts. Replies must be scripted before the call that
 * fetches them. Tests that loop over cases reset the engine and run SetUp again for each case,
 * while the server and the list of opened addresses stay with the fixture. The last test swaps in
 * a fake ad, player and card system to follow a rewarded ad along each route.
 */
#include "App/Runtime/Common/StaticHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/WXReport.h"
#include "Oru/App/Ads/IAd.h"
#include "Oru/App/Events/AppEvents.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Startup/StartupEvents.h"
#include "Oru/App/Views/EntryViews.h"
#include "Oru/App/Views/MessageViews.h"
#include "Oru/App/Views/WaitingView.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Assets/TextAsset.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Platform/Native/UrlOpener.h"
#include "Vell/Platform/Net/Reachability.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/PrefabLoader.h"
#include "Vell/UI/Text.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/Http/LoopbackHttpServer.h"
#include "tests/Support/ToastTexts.h"

namespace App::Runtime::Test {
namespace {

using Common::StaticHelper;
using Oru::Core::UI::UIManager;
using Vell::Test::ScriptedReply;
namespace Views = Oru::App::Views;

// ORU_ROOT names the checkout; without it the tests must be started from the repository root,
// because the prefab files are looked up below this path.
std::filesystem::path RepoRoot() {
    const char* root = std::getenv("ORU_ROOT");
    return root ? std::filesystem::path(root) : std::filesystem::current_path();
}

// Writes into the fixture's vector through a reference, so the test can read the addresses after
// ownership of the opener has passed to UrlOpener. The vector must outlive the opener.
class RecordingOpener final : public Vell::IUrlOpener {
public:
    explicit RecordingOpener(std::vector<std::string>& opened) : opened_(opened) {}
    void Open(const std::string& url) override { opened_.push_back(url); }

private:
    std::vector<std::string>& opened_;
};

// Builds a serialized reply body. The cast lets a test pass a plain number such as -1. Without a
// fill the message carries just the result code, so Reply(0) is a success that holds no notice or
// agreement.
std::string Reply(int errCode, const std::function<void(::Server::ServerMessage&)>& fill = {}) {
    ::Server::ServerMessage sm;
    sm.mutable_result()->set_errcode(static_cast<::Oru::ErrorCode>(errCode));
    if (fill) fill(sm);
    return sm.SerializeAsString();
}

// The notice and the agreements from a scripted server, shown in the shipped
// popup and drawer.
class StaticHelperTest : public Vell::Test::EngineTest {
protected:
    // Also called by the looping tests after Engine::ResetForTest, so it has to be repeatable: it
    // builds the items afresh and installs the provider, the opener and the links again.
    void SetUp() override {
        EngineTest::SetUp();
        Vell::Screen::SetSize(1080, 2160);
        Vell::Screen::SetSafeArea(Vell::Rect(0, 0, 1080, 2160));
        Vell::Resources::SetRoot(RepoRoot() / "assets");
        std::vector<Vell::FakeAssetProvider::Item> items;
        for (const char* name :
             {"UIMask", "UIToast", "MessagePopupView", "MessageDrawerView", "WaitingView"}) {
            // Binary mode hands the loader the bytes exactly as stored. A file that cannot be
            // opened gives an empty vector here, so a wrong root shows up in the prefab load.
            std::ifstream in(RepoRoot() / "assets/ui" / (std::string(name) + ".json"), std::ios::binary);
            Vell::FakeAssetProvider::Item item;
            item.key = name;
            item.object =
                Vell::PrefabLoader::Load(std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in),
                                                                   std::istreambuf_iterator<char>()},
                                         name);
            item.kind = "prefab";
            items.push_back(item);
        }
        Vell::FakeAssetProvider::Item convention;
        convention.key = "Convention";
        // The convention test expects this same text back in the drawer, so a change here must be
        // made there too.
        const std::string text = "第一条 公约正文";
        convention.object =
            Vell::MakeRef<Vell::TextAsset>(std::vector<std::uint8_t>(text.begin(), text.end()));
        convention.kind = "text";
        items.push_back(convention);
        Vell::FakeAssetProvider::Install(std::move(items));
        Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
        Oru::App::ApiManager::Startup(server.Url(""));
        Vell::UrlOpener::SetCurrent(std::make_unique<RecordingOpener>(opened));
        StaticHelper::InstallLinks();
    }

    // Gives the most recently listed view of type T, or null when the manager has no list for it,
    // the list is empty or the cast fails. Tests poll it once per frame while a view is still
    // loading.
    template <class T>
    std::shared_ptr<T> Top() const {
        const auto* views = UIManager::Instance()->GetViews(typeid(T));
        return views && !views->empty() ? std::dynamic_pointer_cast<T>(views->back()) : nullptr;
    }
    static std::vector<std::string> Toasts() { return Oru::Test::ToastTexts(); }
    // The type of the last agreement asked for.
    ::Oru::AgreementType AskedType() const {
        ::Oru::AgreementType type = ::Oru::AgreementType_None;
        ::Client::ClientMessage cm;
        // Runs through the whole list without stopping at a match, so a later request wins. The
        // server outlives the cases of a looping test, and a request from an earlier case must not
        // hide the current one.
        for (const auto& r : server.Requests())
            if (r.path == "/api/v1/agreement/get" && cm.ParseFromString(r.body))
                type = cm.getagreementreq().agreementtype();
        return type;
    }

    Vell::Test::LoopbackHttpServer server;
    std::vector<std::string> opened;
};

TEST_F(StaticHelperTest, TheNoticeOpensInThePopupAndItsLinkTextsOpenTheirAddresses) {
    server.On("POST", "/api/v1/notice/get", ScriptedReply::Ok(Reply(0, [](::Server::ServerMessage& sm) {
                  auto* info = sm.mutable_getnoticereply()->mutable_info();
                  info->set_title("公告");
                  info->set_content("详见<color=#43C3FF>官网</color>，<color=#43C3FF>群号</color>");
                  info->set_hyperlinks("官网:https://home.example|end群号:intent://join|end");
              })));
    // Goes through the link table instead of calling StaticHelper::ShowNotice, so the wiring is
    // tested along with the popup.
    Views::AgreementLinks::Current().showNotice();
    std::shared_ptr<Views::MessagePopupView> popup;
    // The lambda stores the view as it polls, so popup is ready to use afterwards. Being listed is
    // not enough: the controller's texts are read next, hence the wait for IsInitialized too.
    ASSERT_TRUE(Vell::Test::StepFramesUntil(
        [&] { return (popup = Top<Views::MessagePopupView>()) != nullptr && popup->IsInitialized; }));
    // Lets the popup's opening animation finish, so the click points below are computed from a
    // transform that no longer moves.
    Frames(20);
    auto c = popup->Controller.As<Views::MessagePopupViewController>();
    EXPECT_EQ(c->txtTitle->text(), "公告");
    // The returned mesh is not used; the text is laid out here before its spans and their boxes
    // are read.
    c->txtContent->mesh();
    ASSERT_EQ(c->txtContent->Spans().size(), 2u);
    for (const auto& span : c->txtContent->Spans()) {
        // Clicks the middle of the link's first box. The box is in the text's local space, so a
        // box at x 10 with width 40 gives local x 30, which TransformPoint turns into the
        // pointer's position.
        const Vell::Rect r = span.BoundingBoxes.at(0);
        const Vell::Vector3 at = c->txtContent->transform()->TransformPoint(
            Vell::Vector3(r.x + r.width / 2, r.y + r.height / 2, 0));
        Vell::PointerEventData e;
        e.position = Vell::Vector2(at.x, at.y);
        c->txtContent->OnPointerClick(e);
    }
    // Only web addresses leave the game.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://home.example"}));
}

// Covers two kinds of failure: the notice is refused with code -1, while both agreements are
// answered with code 0 but without any content. Each must end in its own toast.
TEST_F(StaticHelperTest, AFailedFetchShowsItsToastAndOpensNothing) {
    server.On("POST", "/api/v1/notice/get", ScriptedReply::Ok(Reply(-1)));
    server.On("POST", "/api/v1/agreement/get", ScriptedReply::Ok(Reply(0)));
    StaticHelper::ShowNotice();
    Views::AgreementLinks::OnLink("<color=#43C3FF>《用户协议》</color>");
    StaticHelper::ShowPrivacyAgreement();
    ASSERT_TRUE(Vell::Test::StepFramesUntil([&] { return Toasts().size() == 3u; }));
    auto toasts = Toasts();
    // The three fetches run side by side and may finish in any order, so both lists are sorted
    // before they are compared.
    std::sort(toasts.begin(), toasts.end());
    std::vector<std::string> want{"公告载入失败! ", "用户协议获取失败", "隐私协议获取失败"};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(toasts, want);
    EXPECT_EQ(Top<Views::MessagePopupView>(), nullptr);
    EXPECT_EQ(Top<Views::MessageDrawerView>(), nullptr);
}

TEST_F(StaticHelperTest, EachAgreementLinkFetchesItsTypeIntoTheDrawer) {
    struct Case {
        std::string clicked;
        ::Oru::AgreementType type;
    };
    for (const Case& k : {Case{"《用户协议》", ::Oru::AgreementType_User},
                          Case{"《隐私政策》", ::Oru::AgreementType_Privacy}}) {
        SCOPED_TRACE(k.clicked);
        // Starts each case on a fresh engine. Otherwise the drawer of the first case could still
        // be the top one, and the wait below would end on it at once.
        Vell::Engine::ResetForTest();
        SetUp();
        // The fill captures k by reference, which is fine because Reply runs it before returning;
        // the server gets a finished string. Using the clicked text as the title lets the title
        // check tell the two cases apart.
        server.On("POST", "/api/v1/agreement/get",
                  ScriptedReply::Ok(Reply(0, [&](::Server::ServerMessage& sm) {
                      auto* info = sm.mutable_getagreementreply()->mutable_info();
                      info->set_agreementtype(k.type);
                      info->set_title(k.clicked);
                      info->set_content("条款");
                  })));
        // The colour differs from the one used in the failed-fetch test, and both must lead to a
        // fetch, so the link may not depend on one particular colour tag.
        Views::AgreementLinks::OnLink("<color=#23C0FF>" + k.clicked + "</color>");
        std::shared_ptr<Views::MessageDrawerView> drawer;
        ASSERT_TRUE(Vell::Test::StepFramesUntil(
            [&] { return (drawer = Top<Views::MessageDrawerView>()) != nullptr && drawer->IsInitialized; }));
        Frames(2);
        EXPECT_EQ(AskedType(), k.type);
        auto c = drawer->Controller.As<Views::MessageDrawerViewController>();
        EXPECT_EQ(c->txtTitle->text(), k.clicked);
        EXPECT_EQ(c->txtContent->text(), "条款");
    }
}

// No reply is scripted here: the body comes from the "Convention" text asset that SetUp installs.
TEST_F(StaticHelperTest, TheConventionOpensInTheDrawerUnderItsTitle) {
    StaticHelper::ShowAntiAddictionConvention();
    std::shared_ptr<Views::MessageDrawerView> drawer;
    ASSERT_TRUE(Vell::Test::StepFramesUntil(
        [&] { return (drawer = Top<Views::MessageDrawerView>()) != nullptr && drawer->IsInitialized; }));
    Frames(2);
    auto c = drawer->Controller.As<Views::MessageDrawerViewController>();
    EXPECT_EQ(c->txtTitle->text(), "网络游戏行业防沉迷自律公约");
    EXPECT_EQ(c->txtContent->text(), "第一条 公约正文");
}

// The registered reports follow the game start, the shown notice and the
// login start; without the registration nothing is reported.
TEST_F(StaticHelperTest, SceneReportsFollowTheStartTheShownNoticeAndTheLoginStart) {
    server.On("POST", "/api/v1/notice/get", ScriptedReply::Ok(Reply(0, [](::Server::ServerMessage& sm) {
                  sm.mutable_getnoticereply()->mutable_info()->set_title("公告");
              })));
    // Collects the matching log lines in order. The rfind call with position 0 is a starts-with
    // test, and the second condition also lets in the banner line, which is why the banner comes
    // first in the expected list.
    auto reports = [] {
        std::vector<std::string> out;
        for (const Vell::LogEntry& e : Vell::Log::Entries())
            if (e.text.rfind("上报场景事件", 0) == 0 || e.text.find("WXReport") != std::string::npos)
                out.push_back(e.text);
        return out;
    };
    auto& bus = Oru::Core::EventSystems::TypeEventSystem::Global();
    bus.Send(Oru::App::GameStartEvent{});
    // The same event is sent before and after registration, so the later 1001 can come only from
    // the registered handler.
    EXPECT_TRUE(reports().empty());

    Common::WXReport::OnRegisterAllEvent();
    bus.Send(Oru::App::GameStartEvent{});
    StaticHelper::ShowNotice();
    std::shared_ptr<Views::MessagePopupView> popup;
    EXPECT_TRUE(Vell::Test::StepFramesUntil(
        [&] { return (popup = Top<Views::MessagePopupView>()) != nullptr && popup->IsInitialized; }));
    Frames(20);  // the popup's opening animation
    bus.Send(Oru::App::Events::StartLoginEvent{});
    // Scenes 1001 to 1003 come from the start, the notice and the login. Scene 1004 is reported by
    // this direct call, which must log in the same form.
    Common::WXReport::ReportedSceneDataById(1004);
    EXPECT_EQ(reports(), (std::vector<std::string>{
                             "====================WXReport======================", "上报场景事件： 1001",
                             "上报场景事件： 1002", "上报场景事件： 1003", "上报场景事件： 1004"}));
}

TEST_F(StaticHelperTest, AToastOnItsWhiteBackgroundHasDarkText) {
    StaticHelper::ShowToast("背包已满");
    const auto root = Oru::Core::UI::UIManager::Instance()->_uiToastRoot;
    // No frame is stepped after ShowToast, so the toast must already hang under the root when the
    // call returns.
    ASSERT_TRUE(root.IsAlive() && root->transform()->childCount() == 1);
    const auto toast = root->transform()->GetChild(0)->gameObject();
    const auto text = toast->GetComponentInChildren<Vell::UI::Text>();
    const auto bg = toast->GetComponentInChildren<Vell::Image>();
    ASSERT_TRUE(text.IsSet() && bg.IsSet());
    EXPECT_EQ(text->text(), "背包已满");
    EXPECT_GE(bg->color().r, 1.0f);
    // Adds the three channels, so a dark grey of 0.1 each gives 0.3 and passes, while a middle
    // grey of 0.5 each gives 1.5 and fails.
    EXPECT_LT(text->color().r + text->color().g + text->color().b, 0.5f);
}

TEST_F(StaticHelperTest, QueuedToastsShowOneBy350MillisecondsInCallOrder) {
    for (const char* text : {"一", "二", "三"}) StaticHelper::ShowToastDelayOneByOne(std::string(text));
    std::vector<std::size_t> shownAt;  // toasts on screen after each 50 ms
    for (int i = 0; i < 16; ++i) {
        // Sampled before the frame is stepped, so entry i is the count after i times 50 ms. Entry
        // 6 is 300 ms with one toast, entry 8 is 400 ms with two and entry 15 is 750 ms with
        // three. The entries right on a boundary, 7 and 14, are left unchecked because float time
        // may fall on either side.
        shownAt.push_back(Toasts().size());
        Frames(1, 0.05f);
    }
    EXPECT_EQ(shownAt.front(), 1u);
    EXPECT_EQ(shownAt[6], 1u) << "the second waits 350 ms";
    EXPECT_EQ(shownAt[8], 2u);
    EXPECT_EQ(shownAt[15], 3u);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"一", "二", "三"}));
    // Once the last wait is over the loop ends, and a new text starts a new one at once.
    Frames(6, 0.05f);
    // By now 22 frames of 50 ms have passed, 1100 ms, which is beyond the 1050 ms that three waits
    // take. Within a wait this text would be queued and the count would still be 3.
    StaticHelper::ShowToastDelayOneByOne(std::string("四"));
    EXPECT_EQ(Toasts().size(), 4u);
}

// A player and a card system whose answers the test sets; the card query
// completes when the test says so.
class AdFeatures final : public Common::IPlayerQueries, public Common::ICardQueries {
public:
    std::int32_t LoginCount() const override { return 0; }
    bool ADIsCostItem() const override { return byItem; }
    // Answers inside the call, so the item route needs no extra frame, and counts the calls so
    // that the test can see an item was spent exactly once.
    void WatchADCostItem(std::function<void(bool)> done) override {
        ++spent;
        done(spendAccepted);
    }
    bool HaveCanReceiveReward() const override { return false; }
    // Looks at the flag again each frame, which lets a test hold the query open for as long as it
    // likes. The answer is read after the wait, so hasCard may be set up to that moment.
    Vell::Task<bool> IsHaveFreeAdCard() override {
        while (!cardAnswered) co_await Vell::NextFrame();
        co_return hasCard;
    }
    std::string FreeAdCardName() const override { return "免广告卡"; }

    bool byItem = false, spendAccepted = true, cardAnswered = true, hasCard = false;
    int spent = 0;
};

TEST_F(StaticHelperTest, RewardedAdsGoThroughTheItemTheCardOrAVideo) {
    struct Case {
        const char* what;
        bool byItem;
        int books;
        bool cardAnswered;
        bool hasCard;
        Oru::App::Ads::FakeAd::Outcome video;
        std::vector<std::string> calls;  // in order, with the waiting screen's state
        std::size_t videos;
        // An empty text means that the toasts are not checked, except in the free-ad case, where
        // none may appear.
        std::string toast;
        bool freeAd;
    };
    using Outcome = Oru::App::Ads::FakeAd::Outcome;
    // Together the rows fix the order of the routes: the free-ad flag, then the item when the
    // switch is on, then the card, then a video. Running out of items ends the flow with a toast
    // instead of falling through to a video. The last row has no item and a video without reward,
    // yet the caller is told 1; no event follows.
    const Case cases[] = {
        {"an ad-skip item is spent",
         true,
         1,
         true,
         false,
         Outcome::Reward,
         {"caller 1", "event"},
         0,
         "",
         false},
        {"no ad-skip item left",
         true,
         0,
         true,
         false,
         Outcome::Reward,
         {"caller 0"},
         0,
         "特许丹书不足,购买丹书特权可以获得海量特许丹书！",
         false},
        {"an ad-free card",
         false,
         0,
         true,
         true,
         Outcome::Reward,
         {"caller 1", "event"},
         0,
         "免广告卡已生效，本次广告免除",
         false},
        {"a watched video",
         false,
         0,
         true,
         false,
         Outcome::Reward,
         {"caller 1 waiting", "event waiting", "closed"},
         1,
         "",
         false},
        {"a skipped video",
         false,
         0,
         true,
         false,
         Outcome::NoReward,
         {"caller 0 waiting", "closed"},
         1,
         "",
         false},
        // Answered after half a minute: the flow waits for it and shows no video meanwhile.
        {"a card holder whose query answers late",
         false,
         0,
         false,
         true,
         Outcome::Reward,
         {"caller 1", "event"},
         0,
         "免广告卡已生效，本次广告免除",
         false},
        {"the free-ad flag, whatever the switch",
         true,
         0,
         true,
         true,
         Outcome::NoReward,
         {"caller 1"},
         0,
         "",
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Vell::Engine::ResetForTest();
        SetUp();
        std::vector<cfg::Items::ItemCfg> items(1);
        // The row's id and flag must match those of the bag entry below, and its name is the one
        // that appears in the toast about missing items.
        items[0].ID = 100027;
        items[0].Name = "特许丹书";
        items[0].Flag = "CharteredBook";
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf({{"items_item", cfg::WriteTable(items)}}));
        Oru::App::Config::ConfigManager::SetTables(tables);
        // Written in every round, false included, so that no round depends on the value another
        // one left behind.
        StaticHelper::BFreeAD() = k.freeAd;
        ::Server::GetItemInfoDataListResponse bag;
        auto* book = bag.add_iteminfodatalist();
        book->set_id(100027);
        // With no books the entry is still in the bag, with a count of 0.
        book->set_num(k.books);
        book->set_flag("CharteredBook");
        Common::ItemManager::Instance()->OnItemInfoDataList(bag);

        auto ad = std::make_shared<Oru::App::Ads::FakeAd>();
        ad->outcome = k.video;
        auto features = std::make_shared<AdFeatures>();
        features->byItem = k.byItem;
        features->cardAnswered = k.cardAnswered;
        features->hasCard = k.hasCard;
        GameArchitecture& game = GameArchitecture::Interface();
        GameArchitecture::MakeSureArchitecture();
        game.RegisterUtility<Oru::App::Ads::IAd>(ad);
        // One object serves both interfaces, so the test steers the switch, the spending and the
        // card through the same pointer.
        game.RegisterUtility<Common::IPlayerQueries>(features);
        game.RegisterUtility<Common::ICardQueries>(features);
        std::vector<std::string> calls;
        // Evaluated at the moment of each callback, so the recorded text shows whether the waiting
        // screen was still up when the caller or the event was told.
        const auto waiting = [this] { return Top<Oru::App::Views::WaitingView>() ? " waiting" : ""; };
        auto sub = game.RegisterEvent<Common::SuccessWatchAdEvent>(
            [&](const Common::SuccessWatchAdEvent&) { calls.push_back(std::string("event") + waiting()); });
        auto flow = StaticHelper::WatchRewardAd(
            [&](bool earned) { calls.push_back("caller " + std::to_string(earned) + waiting()); }, "Idle");
        // At most 600 frames of 0.05 s, which is 30 s, and fewer once the flow completes. The late
        // card query uses up the whole time.
        for (int i = 0; i < 600 && !flow.IsCompleted(); ++i) Frames(1, 0.05f);
        if (!k.cardAnswered) {
            EXPECT_FALSE(flow.IsCompleted());
            EXPECT_TRUE(ad->shown.empty());
            // The query notices the flag on a following frame and the flow then finishes, hence
            // the two frames before completion is required.
            features->cardAnswered = true;
            Frames(2);
        }
        ASSERT_TRUE(flow.IsCompleted());
        Frames(2);
        // Not a callback: the entry is added when the waiting screen has gone after the flow. It
        // is limited to the video cases, as the other rows expect no waiting screen.
        if (!calls.empty() && !Top<Oru::App::Views::WaitingView>() && k.videos > 0) calls.push_back("closed");
        EXPECT_EQ(calls, k.calls);
        EXPECT_EQ(ad->shown.size(), k.videos);
        if (!ad->shown.empty()) {
            EXPECT_EQ(ad->shown[0].adName, "Idle");
        }
        EXPECT_EQ(features->spent, k.byItem && k.books > 0 ? 1 : 0);
        if (!k.toast.empty()) {
            EXPECT_EQ(Toasts(), std::vector<std::string>{k.toast});
        } else if (k.freeAd) {
            EXPECT_TRUE(Toasts().empty());
        }
        // The handler holds references to calls and waiting, which end with this round, so it must
        // be removed before they do.
        sub->Unregister();
    }
}

}  // namespace
}  // namespace App::Runtime::Test

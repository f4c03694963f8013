/*
 * Tests ActivitySystem's decisions without any screen. Start builds a new model and system in
 * StartArchitecture, whose static hook hands the system a recording API and callbacks that read
 * the fixture's fields. Server messages are pushed through ApiManager; the requests they cause
 * land in `sent`, and the names of views to open land in `opened`. Preferences outlive a Start,
 * which is how the once-a-day rule is tested across launches. The callbacks point into the
 * fixture, so a system is cleared before it is replaced or the test ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Protobuf/ActivityEndpoints.h"
#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Activities/ActivityApi.h"
#include "App/Runtime/Activities/ActivityModel.h"
#include "App/Runtime/Activities/ActivitySystem.h"
#include "App/Runtime/Activities/SevenDayLoginApi.h"
#include "App/Runtime/Activities/SevenDayLoginModel.h"
#include "App/Runtime/Activities/SevenDayLoginSystem.h"
#include "App/Runtime/Common/PushGiftQueries.h"
#include "App/Runtime/Common/Queries/FunctionLockQueries.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "Oru/Core/Storage/PlayerPrefs.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/DeviceClock.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Commerce/RecordingApi.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Activities::Test {
namespace {

using Commerce::Test::RecordingApi;
using Commerce::Test::Sent;
using Oru::Core::Storage::PlayerPrefs;

// The preference keys of the daily popup are made from this id.
constexpr std::int64_t kUser = 42;
// 2024-03-05 10:00:00 UTC; the tests run in UTC.
constexpr std::int64_t kMorning = 1'709'632'800;
constexpr std::int64_t kDay = 86'400;
// Goes into the function table as the row's Activate value, so the offer starts at this chapter.
constexpr std::int32_t kRatingChapter = 3;

// The owners of the flags that hold the daily gift back, without their screens.
struct UnlockFlag final : Common::IFunctionLockViewQueries {
    bool on = false;
    bool IsShowFunctionLockView() const override { return on; }
};
// Only IsPopupIng matters to these tests; the other methods are here to complete the interface.
struct PushGiftFlag final : Common::IPushGiftPackQueries {
    bool on = false;
    std::optional<Common::PushGiftPack> GetMinTimeNoEndPackGift(double) const override { return {}; }
    void AddStopPopupNum() override {}
    void ReducePopupNum() override {}
    bool IsPopupIng() const override { return on; }
};

// Each pass registers a fresh model and system: a new start over the same preferences. The
// system gets the test's hooks before it initialises; with `Owners` set the flags' owners are
// registered too.
class StartArchitecture : public Oru::Core::Architecture::Architecture<StartArchitecture> {
public:
    // Init takes no arguments, so a test can reach the system being built only through this
    // static. It has to be set before the architecture is made.
    static inline std::function<void(ActivitySystem&)> Hook;
    struct FlagOwners {
        // Shared with the architecture, so a test can still flip the flags after they have been
        // registered.
        std::shared_ptr<UnlockFlag> unlock = std::make_shared<UnlockFlag>();
        std::shared_ptr<PushGiftFlag> gifts = std::make_shared<PushGiftFlag>();
        std::shared_ptr<SevenDayLoginSystem> login = std::make_shared<SevenDayLoginSystem>();
        // The login system's API writes here through a plain pointer, so this object has to
        // outlive that system's use.
        std::vector<Sent> loginSent;
    };
    // Not owned: points at a local of the running test and must be reset to null before that local
    // goes.
    static inline FlagOwners* Owners = nullptr;

protected:
    void Init() override {
        RegisterModel(std::make_shared<ActivityModel>());
        auto system = std::make_shared<ActivitySystem>();
        // Runs before RegisterSystem, so that the recording API and the callbacks are in place
        // when the system initialises.
        if (Hook) Hook(*system);
        RegisterSystem(system);
        // Without owners the three flags come from the fixture's callbacks instead.
        if (Owners == nullptr) return;
        RegisterUtility<Common::IFunctionLockViewQueries>(Owners->unlock);
        RegisterUtility<Common::IPushGiftPackQueries>(Owners->gifts);
        RegisterModel(std::make_shared<SevenDayLoginModel>());
        Owners->login->SetApi(std::make_unique<RecordingApi<SevenDayLoginApi>>(&Owners->loginSent));
        RegisterSystem(Owners->login);
    }
};

// Has nothing to wait for, so a caller that awaits it can finish without a frame passing; the
// store-rating test relies on that.
Vell::Task<bool> Answer(bool on) {
    co_return on;
}
// Stands for a view that has opened at once.
Vell::Task<void> Done() {
    co_return;
}

// The store-rating function row needs chapter 3; one other row comes first.
void LoadTables() {
    std::vector<cfg::FunctionCfg> rows(2);
    rows[0].ID = 1;
    rows[0].Activate = 1;
    rows[1].ID = 7;
    rows[1].Activate = kRatingChapter;
    rows[1].ActivityType = cfg::ActivityType::IosScoreRewardType;
    // The rows are written out and loaded again, so the system reads them through the ordinary
    // table loading. Only the Function block is supplied.
    auto tables = std::make_shared<cfg::Tables>();
    tables->Load(ConfigTest::LoaderOf({{cfg::Function::kBlockName, cfg::WriteTable(rows)}}));
    Oru::App::Config::ConfigManager::SetTables(tables);
}

// Moves both clocks to the same instant, the device's in milliseconds and the server's in seconds,
// so that no check sees two different days.
void Now(std::int64_t unixSeconds) {
    Vell::DeviceClock::PinUnixMilliseconds(unixSeconds * 1000);
    Oru::Core::Utils::TimeUtil::SetServerTime(static_cast<double>(unixSeconds));
}

// Delivery happens inside the call: tests read the model and the sent requests right afterwards,
// with no frame in between.
void Push(const ::Server::ServerMessage& msg) {
    Oru::App::ApiManager::SendProtoMsg(std::make_shared<const ::Server::ServerMessage>(msg));
}

::Server::FunctionData Function(std::int32_t id, std::int32_t activityId, bool limited = false,
                                std::int64_t end = 0) {
    ::Server::FunctionData f;
    f.set_functionid(id);
    f.mutable_activitybasedata()->set_activityid(activityId);
    f.mutable_activitybasedata()->set_activitytype(10000 + id);
    // By default there is no limit, and the end time of 0 then does not count as passed.
    f.mutable_activitybasedata()->set_hastimelimit(limited);
    f.mutable_activitybasedata()->set_endtime(end);
    return f;
}

// A frame's delta is capped at a third of a second: six frames of a second are two of game time.
class ActivitySystemTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Tables and clock have to be ready before Start, which each test calls itself once its
        // flags are set.
        LoadTables();
        Now(kMorning);
    }

    void TearDown() override {
        // Null when no Start was made or when the test has already cleared the system itself.
        if (system) system->ClearData();
        // The hook holds `this`; left in place, the next architecture would call into a destroyed
        // fixture.
        StartArchitecture::Hook = nullptr;
        StartArchitecture::Owners = nullptr;
        EngineTest::TearDown();
    }

    // Starts the game once more: the daily popup reads and re-arms its preferences.
    ActivitySystem* Start() {
        // The old system is cleared while its callbacks and API are still valid, since the lines
        // below replace it.
        if (system) system->ClearData();
        StartArchitecture::Hook = [this](ActivitySystem& s) { SetHooks(s); };
        StartArchitecture::Interface();
        StartArchitecture::MakeSureArchitecture();
        auto& arch = StartArchitecture::Interface();
        // Plain pointers into objects the architecture owns. Those from an earlier Start are
        // stale, so tests use the returned system or these fields.
        model = arch.GetModel<ActivityModel>();
        system = arch.GetSystem<ActivitySystem>();
        return system;
    }
    void SetHooks(ActivitySystem& s) {
        s.SetApi(std::make_unique<RecordingApi<ActivityApi>>(&sent));
        // The callbacks read the fields at the time of the call, so a test can change a flag after
        // Start and the next check sees it.
        s.Hooks.IsCanPay = [this] { return canPay; };
        s.Hooks.IsAuditPassed = [this] { return auditPassed; };
        // Only function 12 can be unlocked here; a question about any other id is answered with
        // false.
        s.Hooks.IsUnlockFunction = [this](std::int32_t id) { return id == 12 && giftUnlocked; };
        s.Hooks.PassHighestChapter = [this] { return chapter; };
        s.Hooks.IsGuideShowing = [this] { return guide; };
        s.Hooks.IsGuideViewOpen = [this] { return guideView; };
        // With owners registered the next three callbacks are left unset, so the system has to ask
        // the owners themselves.
        if (StartArchitecture::Owners) return CommonHooks(s);
        s.Hooks.IsPushGiftPopping = [this] { return pushGift; };
        s.Hooks.IsShowFunctionLockView = [this] { return unlockPopup; };
        s.Hooks.IsSevenDayLoginTimeKeep = [this] { return sevenDay; };
        CommonHooks(s);
    }
    void CommonHooks(ActivitySystem& s) {
        s.Hooks.MainViewInitialized = [this] { return mainView; };
        s.Hooks.IsOpenIosScoreReward = [this] {
            // Counted so that a test can show the switch is asked even when there is no record to
            // offer.
            ++switchAsked;
            return Answer(ratingSwitch);
        };
        s.Hooks.OpenView = [this](std::string name) {
            // Only the name is kept; no view is created, so the tests count requests to open, not
            // open screens.
            opened.push_back(name);
            return Done();
        };
        s.Hooks.UserId = [] { return kUser; };
    }
    // Pushes the state of the charge gift; `complete` means it has been bought, which ends both
    // the daily popup and the offer after a battle.
    void Gift(bool complete) {
        ::Server::ServerMessage m;
        m.mutable_getchargegiftactivityresponse()->mutable_data()->set_giftid(1);
        m.mutable_getchargegiftactivityresponse()->mutable_data()->set_iscomplete(complete);
        Push(m);
    }
    // Keeps the order of the list, which decides the order of the activity requests.
    void Functions(const std::vector<::Server::FunctionData>& list) {
        ::Server::ServerMessage m;
        auto* out = m.mutable_getfunctiondatalistresponse();
        for (const auto& f : list) *out->add_functiondatalist() = f;
        Push(m);
    }
    void Rating(bool complete, bool rated) {
        ::Server::ServerMessage m;
        auto* data = m.mutable_getiosscorerewarddataresponse()->mutable_iosscorerewardinfodata();
        data->set_activityid(3);
        data->set_iscomplete(complete);
        data->set_isscore(rated);
        Push(m);
    }
    std::vector<std::int32_t> RequestedActivities() const {
        std::vector<std::int32_t> ids;
        for (const Sent& s : sent) {
            // Other requests share `sent`, so they are filtered out by path; the ids stay in the
            // order of sending.
            if (s.path != Oru::Endpoints::kGetActivityData.path) continue;
            ::Client::GetActivityDataRequest req;
            req.ParseFromString(s.bytes);
            ids.push_back(req.activityid());
        }
        return ids;
    }
    // Counts since `opened` was last cleared, not since the last Start.
    int ChargeViews() const {
        return static_cast<int>(std::count(opened.begin(), opened.end(), "ChargeView"));
    }
    static std::string Shown() { return PlayerPrefs::GetString(ActivitySystem::PopupTimeKey(kUser)); }
    // The default of -1 tells a flag that was never stored from 0 (armed) and 1 (already shown).
    static int ShownFlag() { return PlayerPrefs::GetInt(ActivitySystem::PopupShownKey(kUser), -1); }

public:
    ActivityModel* model = nullptr;
    ActivitySystem* system = nullptr;
    std::vector<Sent> sent;
    std::vector<std::string> opened;
    // With these defaults nothing holds the daily gift back, so a test changes only the flag it is
    // about.
    bool canPay = true, auditPassed = true, giftUnlocked = true;
    bool guide = false, guideView = false, pushGift = false, unlockPopup = false, sevenDay = false;
    bool ratingSwitch = true;
    int switchAsked = 0;
    std::int32_t chapter = 0;
    std::optional<bool> mainView = true;
};

TEST_F(ActivitySystemTest, TheActivitiesAreAskedForInListOrderUntilTheFirstThatHasEnded) {
    const struct {
        const char* name;
        std::vector<::Server::FunctionData> list;
        std::vector<std::int32_t> asked;
    } cases[] = {
        {"none limited", {Function(1, 11), Function(2, 12)}, {11, 12}},
        {"ending this very second", {Function(1, 11, true, kMorning), Function(2, 12)}, {11, 12}},
        {"the first has ended", {Function(1, 11, true, kMorning - 1), Function(2, 12)}, {}},
        {"the second has ended", {Function(1, 11), Function(2, 12, true, kMorning - 1)}, {11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case, because the model keeps functions that a later list leaves
        // out.
        Start();
        // All systems of a test record into the same list, so whatever came before this push is
        // dropped.
        sent.clear();
        // An activity has ended only when its end lies before now: kMorning itself is still asked
        // for, kMorning - 1 is not. The first ended one also stops the walk, so activity 12, which
        // has no limit, is not asked for behind it.
        Functions(c.list);
        EXPECT_EQ(RequestedActivities(), c.asked);
    }
}

TEST_F(ActivitySystemTest, TheFunctionListKeepsEntriesItOmitsAndEveryIdUpToABound) {
    ActivitySystem* s = Start();
    Functions({Function(1, 11), Function(2, 12)});
    // Names function 2 alone: function 1 stays with activity 11, and function 2 is updated in
    // place from 12 to 22.
    Functions({Function(2, 22)});
    ASSERT_EQ(model->FunctionDatas.size(), 2u);
    EXPECT_EQ(model->FunctionDatas[0].first, cfg::FunctionType::ChargeGiftFunc);
    EXPECT_EQ(model->FunctionDatas[0].second.activitybasedata().activityid(), 11);
    EXPECT_EQ(model->FunctionDatas[1].second.activitybasedata().activityid(), 22);

    // Another function's activity is kept and asked for too.
    sent.clear();
    Functions({Function(7, 70)});
    ASSERT_EQ(model->FunctionDatas.size(), 3u);
    // A list with one new function asks again for every activity the model holds, not just for the
    // new one.
    EXPECT_EQ(RequestedActivities(), (std::vector<std::int32_t>{11, 22, 70}));

    // A huge list of distinct ids stops growing the model at its bound.
    std::vector<::Server::FunctionData> forged;
    // Odd i gives -i and even i gives i + 100 (100, -1, 102, -3 and so on), so all ids differ from
    // each other and from 1, 2 and 7.
    for (std::int32_t i = 0; i < 100'000; ++i) forged.push_back(Function(i % 2 ? -i : i + 100, i));
    Functions(forged);
    // Three entries were there already, so 1021 of the new ones are taken and the rest dropped.
    EXPECT_EQ(model->FunctionDatas.size(), 1024u);
    EXPECT_TRUE(s->HasFunction(cfg::FunctionType::Questionnaire));
}

TEST_F(ActivitySystemTest, TheDailyGiftPopsUpOncePerLocalDayAcrossStarts) {
    // First start of the user: armed at once, shown when the main screen has set itself up.
    ActivitySystem* s = Start();
    Gift(false);
    EXPECT_EQ(ShownFlag(), 0);
    EXPECT_EQ(Shown(), std::to_string(kMorning));
    mainView = false;
    s->Register();
    // Each frame counts as a third of a second at most, so this is two seconds of game time. The
    // two checks started in it both wait for the main screen, hence the two views further down.
    Frames(6, 1.0f);
    EXPECT_EQ(ChargeViews(), 0);
    // Each tick's check waits on its own, and each that ends its wait opens the gift.
    mainView = true;
    // Too short for another tick: it only lets the waiting checks go on.
    Frames(1, 1.0f / 60);
    EXPECT_EQ(ChargeViews(), 2);
    EXPECT_EQ(ShownFlag(), 1);
    // Two more seconds of ticks add nothing, because the stored flag is now 1.
    Frames(6, 1.0f);
    EXPECT_EQ(ChargeViews(), 2);

    // Later the same day: the stored 1 holds it back.
    Now(kMorning + 13 * 3600);
    // 10:00 plus 13 hours is 23:00, still the same local day in UTC, although it is a new start.
    s = Start();
    Gift(false);
    s->Register();
    Frames(6, 1.0f);
    EXPECT_EQ(ChargeViews(), 2);

    // The next local day re-arms it.
    Now(kMorning + kDay);
    s = Start();
    // Start alone has re-armed the flag, before any gift record has arrived.
    EXPECT_EQ(ShownFlag(), 0);
    Gift(false);
    s->Register();
    Frames(6, 1.0f);
    // One more than before. The main screen is ready this time, so the first tick opens the gift
    // and sets the flag, and the second finds it set.
    EXPECT_EQ(ChargeViews(), 3);

    // A stored time that is blank or not a number reads as 0 and re-arms.
    PlayerPrefs::SetString(ActivitySystem::PopupTimeKey(kUser), "  ");
    // Set to 1 so that the 0 read after Start can only come from re-arming.
    PlayerPrefs::SetInt(ActivitySystem::PopupShownKey(kUser), 1);
    s = Start();
    EXPECT_TRUE(s->IsNeedChargeGiftPopup);
    EXPECT_EQ(ShownFlag(), 0);
}

TEST_F(ActivitySystemTest, TheDailyGiftWaitsForEveryOtherPopupAndNeedsPayButNotTheAudit) {
    const struct {
        const char* name;
        // A pointer to member lets each row name the one fixture flag it changes.
        bool ActivitySystemTest::*flag;
        bool value;
        bool opens;
    } cases[] = {
        {"audit not passed", &ActivitySystemTest::auditPassed, false, true},
        {"pay closed", &ActivitySystemTest::canPay, false, false},
        {"a guide showing", &ActivitySystemTest::guide, true, false},
        {"the guide overlay open", &ActivitySystemTest::guideView, true, false},
        {"a pushed gift popping up", &ActivitySystemTest::pushGift, true, false},
        {"a function-unlock popup", &ActivitySystemTest::unlockPopup, true, false},
        {"the seven-day login keeping time", &ActivitySystemTest::sevenDay, true, false},
        {"the gift function locked", &ActivitySystemTest::giftUnlocked, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The shown flag is stored, so a case that opened the gift would otherwise hold it back in
        // the cases after it.
        PlayerPrefs::DeleteAll();
        opened.clear();
        canPay = auditPassed = giftUnlocked = true;
        guide = guideView = pushGift = unlockPopup = sevenDay = false;
        // Applied after the reset above, so exactly one condition differs from the state in which
        // the gift opens.
        this->*c.flag = c.value;
        ActivitySystem* s = Start();
        Gift(false);
        Functions({Function(1, 11)});
        // Called directly instead of waiting for a tick; the single frame lets the check run to
        // its end.
        s->CheckFunc();
        Frames(1);
        EXPECT_EQ(ChargeViews(), c.opens ? 1 : 0);
        if (c.flag == &ActivitySystemTest::auditPassed) {
            // The two questions differ here: without the audit the popup still opens, but the
            // first-recharge check says no.
            EXPECT_FALSE(s->CheckFirstRechargeGift());
        }
    }
    // A bought gift never pops up.
    PlayerPrefs::DeleteAll();
    opened.clear();
    canPay = auditPassed = giftUnlocked = true;
    guide = pushGift = unlockPopup = sevenDay = false;
    ActivitySystem* s = Start();
    Gift(true);
    s->CheckFunc();
    Frames(1);
    EXPECT_EQ(ChargeViews(), 0);
}

// The unlock popup is due before it opens and pushed gifts pop up one after another: the gift reads
// their owners' flags, not whether their screens are open.
TEST_F(ActivitySystemTest, TheDailyGiftHoldsBackWhileAnOwnersFlagIsSetWithNoScreenOpen) {
    using Owners = StartArchitecture::FlagOwners;
    const struct {
        const char* name;
        // Lambdas without captures convert to this plain function pointer, so each row can set a
        // flag on the owners it is given.
        void (*set)(Owners&);
        bool opens;
    } cases[] = {
        {"no flag set", [](Owners&) {}, true},
        {"an unlock popup due", [](Owners& o) { o.unlock->on = true; }, false},
        {"pushed gifts popping up", [](Owners& o) { o.gifts->on = true; }, false},
        {"the seven-day login keeping time", [](Owners& o) { o.login->SetTimeKeepStatus(true); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        opened.clear();
        Owners owners;
        // Must come before Start: both Init and SetHooks look at it to decide who answers for the
        // flags.
        StartArchitecture::Owners = &owners;
        ActivitySystem* s = Start();
        // Set after Start on purpose: the system has to read the flag when it checks, not keep a
        // copy from its start.
        c.set(owners);
        Gift(false);
        s->CheckFunc();
        Frames(1);
        EXPECT_EQ(ChargeViews(), c.opens ? 1 : 0);
        // `owners` dies at the end of this pass, so both systems are cleared first. The null
        // pointer then keeps the next Start and TearDown from clearing the same system again.
        s->ClearData();
        owners.login->ClearData();
        system = nullptr;
        StartArchitecture::Owners = nullptr;
    }
}

TEST_F(ActivitySystemTest, TheGiftAfterALostBattleWaitsUntilTheBattleIsLeft) {
    Start();
    Gift(false);
    Functions({Function(1, 11)});
    auto& arch = StartArchitecture::Interface();
    arch.SendEvent(Common::OpenFirstRechargeGiftEvent{});
    Frames(2);
    EXPECT_EQ(ChargeViews(), 0) << "without a predicate nothing opens";

    bool left = false;
    // The predicate is asked again while the system waits, and it refers to `left`, which
    // therefore has to live until the wait has ended.
    arch.SendEvent(Common::OpenFirstRechargeGiftEvent{[&left] { return left; }});
    Frames(3);
    EXPECT_EQ(ChargeViews(), 0);
    left = true;
    Frames(1);
    EXPECT_EQ(ChargeViews(), 1);

    // A bought gift is offered no more.
    Gift(true);
    // The predicate is true from the start, so only the bought gift can be what keeps the view
    // shut.
    arch.SendEvent(Common::OpenFirstRechargeGiftEvent{[] { return true; }});
    Frames(2);
    EXPECT_EQ(ChargeViews(), 1);
}

TEST_F(ActivitySystemTest, TheStoreRatingIsOfferedOnlyWithTheSwitchTheRecordAndTheChapter) {
    ActivitySystem* s = Start();
    // The result is read only from a completed task. With the immediate switch answer the check
    // needs no frame, and the expectation fails if that changes.
    const auto check = [s] {
        auto t = s->CheckIosScoreReward();
        EXPECT_TRUE(t.IsCompleted());
        return t.IsCompleted() && t.Result();
    };
    EXPECT_FALSE(check()) << "no record";
    EXPECT_EQ(switchAsked, 1) << "the server's switch is asked first, whatever the record";
    const struct {
        const char* name;
        bool on, complete;
        std::int32_t chapter;
        bool offered;
    } cases[] = {
        {"offered", true, false, kRatingChapter, true},
        {"past the chapter", true, false, kRatingChapter + 5, true},
        {"a chapter short", true, false, kRatingChapter - 1, false},
        {"switch off", false, false, kRatingChapter, false},
        {"taken", true, true, kRatingChapter, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ratingSwitch = c.on;
        chapter = c.chapter;
        Rating(c.complete, false);
        // The chapter reached has to be at least the row's 3: chapters 3 and 8 are offered the
        // rating, chapter 2 is not.
        EXPECT_EQ(check(), c.offered);
    }

    // Only passing the row's own chapter pops it up, and only while offered.
    ratingSwitch = true;
    // Chapter 4 is reached, so the rating is on offer, yet passing chapter 4 opens nothing: the
    // chapter passed has to equal the row's 3.
    chapter = kRatingChapter + 1;
    Rating(false, false);
    s->AutoOpenIosScoreRewardView(kRatingChapter + 1).Forget();
    EXPECT_TRUE(opened.empty());
    ratingSwitch = false;
    // The right chapter with the switch off: the offer is checked again when the popup is about to
    // open.
    s->AutoOpenIosScoreRewardView(kRatingChapter).Forget();
    EXPECT_TRUE(opened.empty());
    ratingSwitch = true;
    auto shown = s->AutoOpenIosScoreRewardView(kRatingChapter);
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_EQ(opened, (std::vector<std::string>{"IosScoreRewardView"}));

    // A record the server takes away ends the offer.
    ::Server::ServerMessage gone;
    // Naming the field is enough to make the reply present. It carries no reward data, so the
    // model's record goes and the check answers as it did at the start.
    gone.mutable_getiosscorerewarddataresponse();
    Push(gone);
    EXPECT_FALSE(check());
}

}  // namespace
}  // namespace App::Runtime::Activities::Test

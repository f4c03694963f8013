/*
 * Prepares a small, fully known world for operation activity tests: a pinned clock, hand-built
 * config tables, a loopback HTTP server with scripted replies, and recorders for events and
 * statistics. SetUp puts all of that in place before it starts the game architecture, because the
 * first frame already asks the server for the day. It then waits for that exchange to finish and
 * empties the event log, so a test sees only what it caused itself. Tests change state through the
 * helper messages, step frames with Until or Quiet, and then read the event names and the requests
 * the server received.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Activities/OperationActivityEvents.h"
#include "App/Runtime/Activities/OperationActivityModel.h"
#include "App/Runtime/Activities/OperationActivitySystem.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Stats/StatsService.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Core/DeviceClock.h"
#include "Vell/Platform/Net/Reachability.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Oru/AppStats/RecordingStats.h"
#include "tests/Support/BackgroundRequests.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/Http/LoopbackHttpServer.h"

namespace App::Runtime::Activities::Test {

using Kind = cfg::OperationActivityType;
using Vell::Test::ScriptedReply;

// 2023-11-14 22:13:20 UTC; the tests pin the zone to UTC.
constexpr std::int64_t kNow = 1'700'000'000;
constexpr std::int64_t kDay = 86'400;

// Activity ids: one of each kind, 100 + kind; 111 a second wish box.
inline constexpr std::int32_t Id(Kind k) {
    return 100 + static_cast<std::int32_t>(k);
}
// Lies outside the ids that Id() gives, so it can share the wish box kind without clashing with
// the first box.
inline constexpr std::int32_t kSecondWishBox = 111;
inline constexpr std::int32_t kStick = 2;  // the "Stick" item
inline constexpr std::int32_t kTicket = 3;

// Builds the serialized body of a server reply. The error code is written first and fill runs
// last, so fill can add a payload to a refusal or overwrite the result. An empty fill is skipped,
// since calling an empty std::function would throw.
inline std::string Reply(const std::function<void(::Server::ServerMessage&)>& fill = {},
                         ::Oru::ErrorCode code = ::Oru::ErrorCode_Success) {
    ::Server::ServerMessage m;
    m.mutable_result()->set_errcode(code);
    if (code != ::Oru::ErrorCode_Success) m.mutable_result()->set_errmsg("refused");
    if (fill) fill(m);
    return m.SerializeAsString();
}

// The default window reaches one day either side of kNow, from 1,699,913,600 to 1,700,086,400. The
// open flag is set separately, so a test can combine an open activity with a window that has
// passed, or the reverse.
inline ::App::OperationActivityInfoData State(std::int32_t id, bool open, std::int64_t start = kNow - kDay,
                                              std::int64_t end = kNow + kDay) {
    ::App::OperationActivityInfoData s;
    s.set_id(id);
    s.set_isopen(open);
    s.set_starttime(start);
    s.set_endtime(end);
    return s;
}

// An id and a count; the tables below use it for exchanged items as well as for prices.
inline cfg::item::Simple Cost(std::int32_t id, std::int32_t num) {
    cfg::item::Simple s;
    s.Id = id;
    s.Num = num;
    return s;
}

// A small design: one activity of each kind (StartDay kind unless a test
// says otherwise), two vitality windows (9:00-12:00, 18:00-21:00), three
// recharge tiers out of order, recharge days 1, 3, 33, and the sign-lucky
// rows of each track.
class OperationActivityTest : public Vell::Test::EngineTest {
protected:
    // The order matters: clock, tables, scripted routes and server address come before the
    // architecture, which may use them as soon as it starts. The watches come after it, because
    // they register on it, but before the first frame, so that the first new-day event is caught.
    void SetUp() override {
        EngineTest::SetUp();
        // tzset reads TZ, so the variable has to be set first. At kNow the UTC time is 22:13:20,
        // later than both vitality windows, the last of which ends at 21:00.
        setenv("TZ", "UTC", 1);
        tzset();
        // The clock takes milliseconds, while kNow and the activity times are in seconds.
        Vell::DeviceClock::PinUnixMilliseconds(kNow * 1000);
        Oru::App::AppDialogs::Set(std::make_shared<Oru::App::RecordingAppDialogs>());
        Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::LocalNetwork);
        InstallToast();
        Common::StaticHelper::IsCanPay() = true;
        Common::StaticHelper::IsAuditPassed() = true;
        LoadTables();
        // An empty item list: the player starts out holding nothing, and tests add items with
        // Hold.
        Common::ItemManager::Instance()->OnItemInfoDataList(::Server::GetItemInfoDataListResponse());
        // What the other features ask at start.
        for (const std::string_view path : Oru::Test::kBackgroundRequests)
            server.On("POST", std::string(path), ScriptedReply::Ok(Reply()));
        // The first pass finds the day unknown: the reply names today.
        server.On("POST", "/api/v1/operationActivity/UpdateOperationActivityNewDay",
                  ScriptedReply::Ok(Reply([](auto& m) {
                      m.mutable_updateoperationactivitynewdayresponse()
                          ->mutable_operationactivitybasedata()
                          ->set_recordtime(kNow);
                  })));
        // Limits of a million seconds keep a request from ending by timeout while a test steps
        // frames.
        Oru::App::ApiManager::Settings().timeoutSeconds = 1e6;
        Oru::App::ApiManager::Settings().connectTimeoutSeconds = 1e6;
        Oru::App::ApiManager::Startup(server.Url(""));
        // The recorder gets the address of the tracked member, which is where tests read back the
        // reported statistics.
        Oru::App::Stats::StatsService::Instance()->AddProvider(
            std::make_unique<Oru::App::Stats::Test::RecordingStats>(&tracked));
        Oru::App::Stats::StatsService::Instance()->Startup().Forget();
        GameArchitecture::Interface();
        GameArchitecture::MakeSureArchitecture();
        // Both can be fetched only once the architecture exists.
        model = GameArchitecture::Interface().GetModel<OperationActivityModel>();
        system = GameArchitecture::Interface().GetSystem<OperationActivitySystem>();
        // Each watch turns an event type into a short name in the events log. Tests look for these
        // names, so renaming one here means changing it there too.
        Watch<Common::FreeSingleLotteryNumRedDotEvent>("freeDot");
        Watch<Common::UseStickTenLotteryNumRedDotEvent>("tenDot");
        Watch<Common::AccruedRechageRewardRedEvent>("accruedDot");
        Watch<Common::CuriosaRewardRedDotEvent>("curiosaDot");
        Watch<Common::RechargeDayRedDotEvent>("rechargeDayDot");
        Watch<Common::RefreshVitalityStateEvent>("vitality");
        Watch<Common::SignLuckyActivityTaskRedDotEvent>("taskDot");
        Watch<Common::SignLuckyAccruedRechargeTaskRedDotEvent>("signRechargeDot");
        Watch<Common::SignLuckyCostStickTaskRedDotEvent>("stickDot");
        Watch<Common::SignLuckyWelfareRedDotEvent>("welfareDot");
        Watch<OperationActivityResultEvent>("result");
        Watch<UpdateNewDayDataEvent>("newDay");
        Watch<WishBoxSuccessLotteryEvent>("drawn");
        Watch<WishBoxFaildLotteryEvent>("drawRefused");
        Watch<ExchangeWishItemEvent>("wish");
        Watch<SuccessReceiveAccruedRechargeEvent>("accruedClaimed");
        Watch<AccruedRechargeNumChangeEvent>("rechargeNum");
        Watch<ReceiveCuriosaRewardEvent>("curiosaClaimed");
        Watch<ExchangeCuriosaEvent>("exchanged");
        Watch<ReceiveRechargeDayRewardEvent>("rechargeDayClaimed");
        Watch<SignLuckyDrawCardEvent>("luckyDrawn");
        Watch<SignLuckyAccruedLuckyDrawEvent>("milestone");
        Watch<UpdateLuckyDrawTaskDataEvent>("tasks");
        Watch<ReceivedSignLuckyAccruedRechargeRewardEvent>("signRechargeClaimed");
        Watch<UpdateSignLuckyCostStickEvent>("sticks");
        Watch<ReceivedSignLuckyCostStickRewardEvent>("stickClaimed");
        Watch<UpdateDayWelfareInfoDataEvent>("welfare");
        // The day is unknown at start: the first frame's pass asks for it; the
        // tests start after it.
        ASSERT_TRUE(Until([&] { return Has("newDay"); }));
        // The event alone does not show that other requests from the start were answered, so the
        // queue is drained before the log is cleared.
        ASSERT_TRUE(Quiet());
        events.clear();
    }
    // The callbacks hold a pointer to this fixture and write to its events, so they are removed
    // before the base class tears down. Empty handles are skipped.
    void TearDown() override {
        for (auto& s : subs)
            if (s) s->Unregister();
        EngineTest::TearDown();
    }

    // The toast prefab, so that refusals can be read back.
    static void InstallToast() {
        // ORU_ROOT names the repository root; without it the test must be run from that directory
        // for the prefab to be found.
        const char* root = std::getenv("ORU_ROOT");
        const std::filesystem::path repo =
            root ? std::filesystem::path(root) : std::filesystem::current_path();
        // The prefab loader takes bytes, so the file is read unconverted in binary mode.
        std::ifstream in(repo / "assets/ui/UIToast.json", std::ios::binary);
        Vell::FakeAssetProvider::Item item;
        item.key = "UIToast";
        item.object = Vell::PrefabLoader::Load(
            std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()},
            "UIToast");
        item.kind = "prefab";
        Vell::FakeAssetProvider::Install({item});
    }

    // Logs only the name, not the event's contents. The name is captured by value because the
    // callback outlives this call.
    template <class E>
    void Watch(std::string name) {
        subs.push_back(GameArchitecture::Interface().RegisterEvent<E>(
            [this, name](const E&) { events.push_back(name); }));
    }

    // The template argument chooses the opening rule, such as StartDay, while the end is Forever
    // in each case. A test that needs an activity to end has to replace OverTime or send a state
    // with an end time.
    template <class Open>
    static cfg::OperationActivityCfg Activity(std::int32_t id, Kind kind, std::int32_t group = 1,
                                              std::int32_t openCondition = 0) {
        cfg::OperationActivityCfg a;
        a.ID = id;
        a.ActivityType = kind;
        a.ShowGroup = group;
        a.OpenCondition = openCondition;
        a.StartTime = std::make_unique<Open>();
        a.OverTime = std::make_unique<cfg::ActivityOpenType::Forever>();
        return a;
    }

    // Virtual, so a derived fixture can supply its own tables. SetUp calls it before the
    // architecture starts, which means the replacement is already in force on the first frame.
    virtual void LoadTables() {
        using Start = cfg::ActivityOpenType::StartDay;
        std::vector<cfg::OperationActivityCfg> activities;
        // Walks the enum by number up to DayWelfare. Kinds 0 to 4 go to show group 1, kinds from 5
        // on to group 2.
        for (int k = 0; k <= static_cast<int>(Kind::DayWelfare); ++k)
            activities.push_back(
                Activity<Start>(Id(static_cast<Kind>(k)), static_cast<Kind>(k), k >= 5 ? 2 : 1));
        activities.push_back(Activity<Start>(kSecondWishBox, Kind::WishBox));
        // Only the second wish box carries this flag, so a test can tell flagged and unflagged
        // activities of one kind apart.
        activities.back().IsIOSCheck = true;

        std::vector<cfg::WishBoxCfg> boxes(1);
        boxes[0].Id = Id(Kind::WishBox);
        boxes[0].BoxType = cfg::CardPoolType::CheatsPool;
        boxes[0].SingleLotteryCost = Cost(kTicket, 1);
        // The first ten-draw costs 5 tickets against 10 for later ones, so the price charged shows
        // which rule was applied.
        boxes[0].FirstTenLotteryCost = Cost(kTicket, 5);
        boxes[0].TenLotteryCost = Cost(kTicket, 10);
        boxes[0].HundredLotteryCost = Cost(kTicket, 100);

        std::vector<cfg::AccruedRechargeCfg> tiers(3);
        // Amounts fall while ids rise, so sorting by amount gives the reverse of table order: 9999
        // (id 3), 10000 (id 2), 20000 (id 1). The two lower tiers lie one unit apart, which tests
        // the exact boundary.
        const std::int32_t tierCents[] = {20000, 10000, 9999};
        for (int i = 0; i < 3; ++i) {
            tiers[i].Id = i + 1;
            tiers[i].ParentId = Id(Kind::AccruedRecharge);
            tiers[i].RechargeNum = tierCents[i];
        }

        // Times are hour, minute, second. The gap from 12:00 to 18:00 gives tests a moment between
        // two windows.
        std::vector<cfg::VitalityCfg> windows(2);
        windows[0].ID = 1;
        windows[1].ID = 2;
        windows[0].StartTime = {9, 0, 0};
        windows[0].EndTime = {12, 0, 0};
        windows[1].StartTime = {18, 0, 0};
        windows[1].EndTime = {21, 0, 0};

        std::vector<cfg::RechargeDayCfg> days(3);
        days[0].RechargeDay = 1;
        days[1].RechargeDay = 3;
        // 33 & 31 is 1, so this milestone shares its claim bit with day 1.
        days[2].RechargeDay = 33;

        std::vector<cfg::CuriosaExchangeCfg> exchanges(3);
        for (int i = 0; i < 3; ++i) {
            exchanges[i].ID = i + 1;
            // Rows 1 and 2 belong to stage 1 and row 3 to stage 2, each with a limit of 2 at 3
            // tickets.
            exchanges[i].Stage = i < 2 ? 1 : 2;
            exchanges[i].ExchangeCount = 2;
            exchanges[i].ExchangeCost = Cost(kTicket, 3);
        }
        // The item ids fall as the row ids rise. With equal quality, an order by item id puts row
        // 2 (item 8) before row 1 (item 9).
        exchanges[0].ExchangeItem = Cost(9, 1);  // SR
        exchanges[1].ExchangeItem = Cost(8, 1);  // SR, the lower id
        exchanges[2].ExchangeItem = Cost(7, 1);

        // The ids cover both currencies and the three exchange items. Quality is the same
        // throughout, so it cannot decide an order between them.
        std::vector<cfg::Items::ItemCfg> items(5);
        const std::int32_t itemIds[] = {kStick, kTicket, 7, 8, 9};
        for (int i = 0; i < 5; ++i) {
            items[i].ID = itemIds[i];
            items[i].Quality = cfg::TypeQuality::SR;
        }
        items[0].Flag = "Stick";
        items[0].Name = "火柴";
        items[1].Name = "券";

        std::vector<cfg::SignLucky::AccruedLuckyDrawCfg> milestones(2);
        milestones[0].ID = 1;
        milestones[0].DrawCount = 10;
        milestones[1].ID = 2;
        milestones[1].DrawCount = 30;
        // The two pools differ in CountLimit, 0 against 3, and the draw row below names both by
        // PoolID and both milestones by ID.
        std::vector<cfg::SignLucky::LuckyDrawPoolCfg> pools(2);
        pools[0].PoolID = 1;
        pools[0].CountLimit = 0;
        pools[1].PoolID = 2;
        pools[1].CountLimit = 3;
        std::vector<cfg::SignLucky::LuckyDrawCfg> draws(1);
        draws[0].ID = 1;
        draws[0].ActivityId = Id(Kind::LuckyDraw);
        draws[0].LuckyDrawPools = {1, 2};
        draws[0].AccruedLuckyDraws = {1, 2};
        draws[0].SingleDrawCost = Cost(kTicket, 1);
        draws[0].MutipleDrawCost = Cost(kTicket, 10);

        std::vector<cfg::SignLucky::ActivityTaskCfg> tasks(2);
        tasks[0].ID = 1;
        tasks[0].ActivityId = Id(Kind::ActivityTask);
        // Num belongs to the concrete condition type, so it is set before the pointer is moved
        // into the general Condition field.
        auto login = std::make_unique<cfg::Task::Login>();
        login->Num = 3;
        tasks[0].ConditionAndReward.Condition = std::move(login);
        tasks[1].ID = 2;
        tasks[1].ActivityId = Id(Kind::ActivityTask);
        auto stick = std::make_unique<cfg::Task::CostStick>();
        stick->Num = 5;
        tasks[1].ConditionAndReward.Condition = std::move(stick);

        std::vector<cfg::SignLucky::AccruedRechargeRewardCfg> recharge(2);
        std::vector<cfg::SignLucky::CostStickRewardCfg> sticks(3);
        for (int i = 0; i < 2; ++i) {
            recharge[i].ID = 10 + i;
            recharge[i].ActivityId = Id(Kind::AccruedRechargeReward);
            // Gives thresholds of 6 and 12 for ids 10 and 11.
            recharge[i].RechargeNum = 6 * (i + 1);
        }
        for (int i = 0; i < 3; ++i) {
            // Ids run 30, 29, 28 while the amounts run 100, 200, 300, so the 300 row has id 28 but
            // bit 2.
            sticks[i].ID = 30 - i;  // the bit is the row's place, not its id
            sticks[i].ActivityId = Id(Kind::CostStickReward);
            sticks[i].RechargeNum = 100 * (i + 1);
        }

        std::vector<cfg::SignLucky::DayWelfareCfg> welfare(3);
        std::vector<cfg::SignLucky::DayWelfareStickPackageCfg> stickPacks(2);
        for (int i = 0; i < 3; ++i) {
            welfare[i].Id = i + 1;
            welfare[i].ActivityId = Id(Kind::DayWelfare);
            // WelfareID points into one of two package tables: rows 1 and 2 match the stick
            // packages, and row 3, marked as a charge, matches the money package with Id 3. Stick
            // package 2 costs 0, which covers a package without a price.
            welfare[i].WelfareID = i + 1;
            welfare[i].DayBuyCountLimit = 1;
        }
        welfare[2].IsCharge = true;
        stickPacks[0].ID = 1;
        stickPacks[0].CostStick = 50;
        stickPacks[1].ID = 2;
        stickPacks[1].CostStick = 0;
        std::vector<cfg::SignLuckyDayWelfareMoneyPackageCfg> money(1);
        money[0].Id = 3;
        money[0].PackageId = "welfare.pack";

        auto tables = std::make_shared<cfg::Tables>();
        // The rows are written to table bytes and loaded back, so they pass through the same Load
        // call as real config data. Each key has to be the name under which Load asks for that
        // table.
        tables->Load(ConfigTest::LoaderOf({
            {"operationactivity", cfg::WriteTable(activities)},
            {"wishbox", cfg::WriteTable(boxes)},
            {"accruedrecharge", cfg::WriteTable(tiers)},
            {"vitality", cfg::WriteTable(windows)},
            {"rechargeday", cfg::WriteTable(days)},
            {"curiosaexchange", cfg::WriteTable(exchanges)},
            {"items_item", cfg::WriteTable(items)},
            {"signlucky_accruedluckydraw", cfg::WriteTable(milestones)},
            {"signlucky_luckydrawpool", cfg::WriteTable(pools)},
            {"signlucky_luckydraw", cfg::WriteTable(draws)},
            {"signlucky_activitytask", cfg::WriteTable(tasks)},
            {"signlucky_accruedrechargereward", cfg::WriteTable(recharge)},
            {"signlucky_coststickreward", cfg::WriteTable(sticks)},
            {"signlucky_daywelfare", cfg::WriteTable(welfare)},
            {"signlucky_daywelfarestickpackage", cfg::WriteTable(stickPacks)},
            {"signluckydaywelfaremoneypackage", cfg::WriteTable(money)},
        }));
        // Publishes the finished set; code that reads config before this line would not see these
        // rows.
        Oru::App::Config::ConfigManager::SetTables(tables);
    }

    // Every activity known and open, with nothing to ask about.
    void OpenAll() {
        // Sends one state per kind, so kSecondWishBox gets none here and a test that wants it open
        // sends its own.
        for (int k = 0; k <= static_cast<int>(Kind::DayWelfare); ++k)
            model->UpdateOperationActivityStateData(State(Id(static_cast<Kind>(k)), true));
    }

    // Goes in as an item update message, the form in which the server reports changes, rather than
    // by writing to the item manager's data.
    static void Hold(std::int32_t id, std::int64_t num) {
        ::Server::UpdateItemData u;
        ::App::ItemInfoData* i = u.add_items();
        i->set_id(id);
        i->set_num(num);
        Common::ItemManager::Instance()->OnUpdateItemData(u);
    }

    // Counts exact matches since the server started, including requests made during SetUp. The
    // path needs its leading slash, unlike the one passed to ApiManager::Send.
    std::size_t Sent(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& r : server.Requests())
            if (r.path == path) ++n;
        return n;
    }
    // Requests of this feature, the new day's left out.
    std::size_t ActivityRequests() const {
        // The new-day request is excluded because SetUp has already caused one, which would
        // otherwise show up in each test's count.
        std::size_t n = 0;
        for (const auto& r : server.Requests())
            if (r.path.rfind("/api/v1/operationActivity/", 0) == 0 &&
                r.path != "/api/v1/operationActivity/UpdateOperationActivityNewDay")
                ++n;
        return n;
    }
    // Steps frames until the condition holds; the result is false if it never did, so callers
    // should assert it.
    bool Until(const std::function<bool()>& done) { return Vell::Test::StepFramesUntil(done); }
    // Every request queued so far has been answered: the queue sends in order.
    bool Quiet() {
        // Sends a heartbeat behind whatever is queued and waits for its reply. The callback
        // ignores the reply's contents, so a refusal ends the wait too.
        bool done = false;
        Oru::App::ApiManager::Send("api/v1/user/heartbeat", nullptr,
                                   [&done](const Oru::App::ReplyPtr&) { done = true; });
        return Until([&done] { return done; });
    }
    // Searches the whole log and says nothing about order or count; clear events first to test for
    // a repeat.
    bool Has(const std::string& e) const {
        return std::find(events.begin(), events.end(), e) != events.end();
    }

    // Declared first among these members, so it is destroyed after the others.
    Vell::Test::LoopbackHttpServer server;
    // Both pointers are borrowed from the architecture and are not deleted here.
    OperationActivityModel* model = nullptr;
    OperationActivitySystem* system = nullptr;
    // Event names stand in order of arrival, so tests can compare the sequence as well as the
    // presence.
    std::vector<std::string> events, tracked;
    // Keeps the handles of all watches, so that TearDown can unregister them.
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

}  // namespace App::Runtime::Activities::Test

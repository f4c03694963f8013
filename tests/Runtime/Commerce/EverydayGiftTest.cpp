/*
 * Drives the everyday gift's system and model with faked surroundings: a one-bundle table, a
 * pinned clock, a chapter count the tests set, and an API that records requests instead of sending
 * them. A test sets the model's bought list or last login time, then calls the system, sends a
 * command or runs frames, and reads what was paid or requested. Replies come in two ways:
 * day-check replies go through the callback stored with the recorded request, while purchase
 * replies are pushed through ApiManager to the system's subscription. No reply comes by itself, so
 * the model keeps its state until a test delivers one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Protobuf/RebateEndpoints.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Commerce/EverydayGiftApi.h"
#include "App/Runtime/Commerce/EverydayGiftCommands.h"
#include "App/Runtime/Commerce/EverydayGiftModel.h"
#include "App/Runtime/Commerce/EverydayGiftSystem.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/DeviceClock.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Commerce/RecordingApi.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Commerce::Test {
namespace {

// Tuesday 2023-11-14 12:00 UTC; the tests run in UTC.
constexpr std::int64_t kNoon = 1'699'963'200;
// Seconds, like kNoon: kNoon - kDay is noon of the day before, which makes a day check due.
constexpr std::int64_t kDay = 86'400;
constexpr std::int32_t kBundle = 100;

// Starts with one chapter passed, which is enough to unlock the entry; PassingChapter is then 2,
// the chapter being played.
class Chapters final : public Common::IChapterQueries {
public:
    std::int32_t passed = 1;
    std::int32_t PassHighestChapter() const override { return passed; }
    std::int32_t PassingChapter() const override { return passed + 1; }
};

// The system is registered twice as one object, so code that asks for the queries interface sees
// the same state as code that asks for the system.
class GiftArchitecture : public Oru::Core::Architecture::Architecture<GiftArchitecture> {
public:
    // Static so that a test can change `passed` after Init has registered the object; the
    // architecture and the test share this one instance.
    static inline std::shared_ptr<Chapters> chapters;

protected:
    void Init() override {
        RegisterModel(std::make_shared<EverydayGiftModel>());
        auto system = std::make_shared<EverydayGiftSystem>();
        RegisterSystem(system);
        RegisterUtility<Common::IEverydayGiftQueries>(system);
        chapters = std::make_shared<Chapters>();
        RegisterUtility<Common::IChapterQueries>(chapters);
    }
};

using RecordingGiftApi = RecordingApi<EverydayGiftApi>;

// The bundle 100 of children 1, 2 and 3.
class EverydayGiftTest : public Vell::Test::EngineTest {
protected:
    // Tables and clock are put in place before the architecture is built, so whatever the model
    // and system read on creation is already there. The API and payment hook are replaced straight
    // after, before a test can trigger a request or a purchase.
    void SetUp() override {
        EngineTest::SetUp();
        std::vector<cfg::EverydayGiftCfg> rows(1);
        rows[0].Id = kBundle;
        rows[0].PackageId = "bundle";
        std::vector<cfg::EverydayGiftContent> children(3);
        // Ids start at 1 and the package name follows the id, so a recorded "child2" can be traced
        // back to child 2.
        for (int i = 0; i < 3; ++i) {
            children[i].ChildId = i + 1;
            children[i].PackageId = "child" + std::to_string(i + 1);
        }
        rows[0].ChildGiftContent = std::move(children);
        auto tables = std::make_shared<cfg::Tables>();
        // The rows are written out as table data and read back through the loader, so the system
        // sees them as loaded configuration.
        tables->Load(ConfigTest::LoaderOf({{cfg::EverydayGift::kBlockName, cfg::WriteTable(rows)}}));
        Oru::App::Config::ConfigManager::SetTables(tables);
        Now(kNoon);
        GiftArchitecture::Interface();
        GiftArchitecture::MakeSureArchitecture();
        auto& arch = GiftArchitecture::Interface();
        model = arch.GetModel<EverydayGiftModel>();
        system = arch.GetSystem<EverydayGiftSystem>();
        // The recorder writes into the fixture's own `sent`, where the tests read the path and run
        // the callback of each request.
        system->SetApi(std::make_unique<RecordingGiftApi>(&sent));
        // Records the package id and reports no result, so a purchase call by itself leaves the
        // bought list unchanged.
        system->PayBuyProduct = [this](const std::string& id) { paid.push_back(id); };
        subs.push_back(arch.RegisterEvent<Common::EverydayGiftRefreshTimeEvent>(
            [this](const Common::EverydayGiftRefreshTimeEvent&) { ++newDays; }));
        subs.push_back(arch.RegisterEvent<Common::SuccessBuyEverydayGiftEvent>(
            [this](const Common::SuccessBuyEverydayGiftEvent&) { ++bought; }));
    }
    // The event handlers capture the fixture, so they are unregistered before it goes away. The
    // chapters pointer is static and would otherwise outlive the test.
    void TearDown() override {
        for (auto& s : subs) s->Unregister();
        GiftArchitecture::chapters.reset();
        EngineTest::TearDown();
    }
    // Moves both clocks together: the device clock takes milliseconds (kNoon becomes
    // 1,699,963,200,000) and the server time takes seconds. Setting one alone would let the two
    // disagree about which day it is.
    static void Now(std::int64_t unixSeconds) {
        Vell::DeviceClock::PinUnixMilliseconds(unixSeconds * 1000);
        Oru::Core::Utils::TimeUtil::SetServerTime(static_cast<double>(unixSeconds));
    }
    // Replaces the model's list rather than adding to it. The ids pass through a response message
    // because SetBought takes the repeated field of a reply.
    void Bought(const std::vector<std::int32_t>& ids) {
        ::Server::BuyEverydayGiftResponse r;
        for (const std::int32_t id : ids) r.add_alreadybuygift(id);
        model->SetBought(r.alreadybuygift());
    }
    // Builds a day-check reply; in these tests code 0 is a success and -1 a failure. Without
    // `last` the time field stays unset and reads as 0, but the day's message itself is present in
    // either case. A test that needs it absent builds its own ServerMessage.
    static Oru::App::ReplyPtr NewDay(int code, std::optional<std::int64_t> last,
                                     std::vector<std::int32_t> ids = {}) {
        auto reply = std::make_shared<::Server::ServerMessage>();
        reply->mutable_result()->set_errcode(static_cast<::Oru::ErrorCode>(code));
        auto* day = reply->mutable_everydaygiftenternewdayresponse();
        if (last) day->set_lastlogintime(*last);
        for (const std::int32_t id : ids) day->add_alreadybuygift(id);
        return reply;
    }

    EverydayGiftModel* model = nullptr;
    EverydayGiftSystem* system = nullptr;
    std::vector<Sent> sent;
    std::vector<std::string> paid;
    int newDays = 0, bought = 0;
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

TEST_F(EverydayGiftTest, TheOfferIsBoughtOutByTheBundleIdOrByEveryChild) {
    const struct {
        // Order does not matter, so 3, 1, 2 counts as complete; 100 alone stands for the whole
        // bundle; 9 belongs to no gift and counts for nothing.
        std::vector<std::int32_t> bought;
        bool all;
    } cases[] = {{{}, false}, {{1, 2}, false}, {{3, 1, 2}, true}, {{kBundle}, true}, {{9}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bought));
        Bought(c.bought);
        EXPECT_EQ(system->IsHaveBoughtAllGift(), c.all);
    }
}

TEST_F(EverydayGiftTest, AChildIsBoughtOnceADayAndTheBundleOnlyBeforeAnyChild) {
    system->BuyChildGift(2);
    system->BuyChildGift(9);  // not a child of the offer
    // The bundle can still be paid for although child 2 was just requested: what blocks it is the
    // bought list, and that is still empty here.
    system->BuyAllGift();
    EXPECT_EQ(paid, (std::vector<std::string>{"child2", "bundle"}));
    Bought({2});
    paid.clear();
    system->BuyChildGift(2);
    system->BuyAllGift();
    // With child 2 in the list, child 2 and the bundle are refused. Child 3 is still open, and the
    // command reaches the same purchase path as the direct call.
    GiftArchitecture::Interface().SendCommand(BuyChildGiftCommand{3});
    EXPECT_EQ(paid, (std::vector<std::string>{"child3"}));
}

TEST_F(EverydayGiftTest, TheEntryOpensAfterTheFirstChapter) {
    GiftArchitecture::chapters->passed = 0;
    EXPECT_FALSE(system->IsUnlock());
    GiftArchitecture::chapters->passed = 1;
    EXPECT_TRUE(system->IsUnlock());
}

TEST_F(EverydayGiftTest, ThePurchaseReplyReplacesTheListWhicheverReplyCarriesIt) {
    Bought({1, 2});
    auto reply = std::make_shared<::Server::ServerMessage>();
    reply->mutable_result()->set_errcode(
        ::Oru::ErrorCode_Fail);  // the subscription applies it whatever the code
    reply->mutable_buyeverydaygiftresponse()->add_alreadybuygift(3);
    Oru::App::ApiManager::SendProtoMsg(reply);
    EXPECT_EQ(model->AlreadyBuyChildGift, std::vector<std::int32_t>{3});
    EXPECT_EQ(bought, 1);
    auto empty = std::make_shared<::Server::ServerMessage>();
    // Touching the mutable field makes the message present with no ids, which differs from a reply
    // that lacks the message.
    empty->mutable_buyeverydaygiftresponse();
    Oru::App::ApiManager::SendProtoMsg(empty);
    EXPECT_TRUE(model->AlreadyBuyChildGift.empty()) << "an empty list empties it";
    EXPECT_FALSE(system->IsHaveBoughtAllGift());
}

TEST_F(EverydayGiftTest, TheDayCheckRunsOnlyWhileEnteredAndAsksOnEveryCheckUntilAnswered) {
    model->LastLoginTime = kNoon - kDay;
    Frames(400, 0.05f);  // 20 s with the timer paused
    EXPECT_TRUE(sent.empty());
    GiftArchitecture::Interface().SendCommand(EnterEverydayGiftCommand{});
    // 210 frames of 0.05 s are 10.5 s, time for two checks. Elsewhere 110 frames, 5.5 s, are used
    // to get one.
    Frames(210, 0.05f);
    ASSERT_EQ(sent.size(), 2u) << "nothing marks the first as pending";
    EXPECT_EQ(sent[0].path, Oru::Endpoints::kEverydayGiftEnterNewDay.path);
    // Answering the first request is enough: the stored day becomes today and later checks have
    // nothing to ask. The second request stays unanswered.
    sent[0].callback(NewDay(0, kNoon, {}));
    EXPECT_EQ(model->LastLoginTime, kNoon);
    EXPECT_EQ(newDays, 1);
    Frames(400, 0.05f);
    EXPECT_EQ(sent.size(), 2u) << "today: nothing more to ask";
    GiftArchitecture::Interface().SendCommand(ExitEverydayGiftCommand{});
    EXPECT_FALSE(system->IsTimerRunning());
}

TEST_F(EverydayGiftTest, TenFailuresInARowStopTheDayCheckAndASuccessResetsTheCount) {
    model->LastLoginTime = kNoon - kDay;
    system->SetTimerState(true);
    // Each round waits for a check and answers its latest request with a failure that carries no
    // day, so the stored day stays old and the next round asks again.
    auto fail = [&](int times) {
        for (int i = 0; i < times; ++i) {
            Frames(110, 0.05f);
            ASSERT_FALSE(sent.empty());
            // Copied out first, because clearing `sent` destroys the entry that holds the
            // callback.
            const auto cb = sent.back().callback;
            sent.clear();
            cb(NewDay(-1, std::nullopt));
        }
    };
    fail(9);
    EXPECT_EQ(system->ExceptionCount(), 9);
    Frames(110, 0.05f);
    ASSERT_FALSE(sent.empty());
    // The day stays yesterday on purpose: a reply with today's time would end the requests, and
    // the ten failures that follow could not happen. With 9 failures before and 10 after, it is
    // the unbroken run that counts, not the total of 19.
    sent.back().callback(NewDay(0, kNoon - kDay));  // the server left the day as it was
    sent.clear();
    EXPECT_EQ(system->ExceptionCount(), 0);
    fail(10);
    EXPECT_EQ(system->ExceptionCount(), 10);
    Frames(400, 0.05f);
    EXPECT_TRUE(sent.empty()) << "given up for this run";
}

TEST_F(EverydayGiftTest, AFailedReplyThatCarriesTheDayStillMovesIt) {
    model->LastLoginTime = kNoon - kDay;
    system->SetTimerState(true);
    Frames(110, 0.05f);
    ASSERT_EQ(sent.size(), 1u);
    sent[0].callback(NewDay(-1, kNoon));
    EXPECT_EQ(model->LastLoginTime, kNoon);
    // The time is stored whatever the code, but the new-day event is raised for a success alone.
    EXPECT_EQ(newDays, 0);
    Frames(400, 0.05f);
    EXPECT_EQ(sent.size(), 1u) << "the stored day is today";

    // A success without the time sets it to 0, so the next check asks again.
    model->LastLoginTime = kNoon - kDay;
    Frames(110, 0.05f);
    ASSERT_EQ(sent.size(), 2u);
    sent[1].callback(NewDay(0, std::nullopt, {2}));
    EXPECT_EQ(model->LastLoginTime, 0);
    EXPECT_EQ(model->AlreadyBuyChildGift, std::vector<std::int32_t>{2});
    Frames(110, 0.05f);
    EXPECT_EQ(sent.size(), 3u);

    // A success without the day's message keeps the bought list and the day.
    model->LastLoginTime = kNoon - kDay;
    sent[2].callback(NewDay(-1, std::nullopt));
    // One failure stands here, so the success that follows has a count to bring back to 0.
    ASSERT_EQ(system->ExceptionCount(), 1);
    Frames(110, 0.05f);
    ASSERT_EQ(sent.size(), 4u);
    // Neither a result nor a day's message is set, and the system still takes it as a success: the
    // event is raised and the failure count cleared.
    auto bare = std::make_shared<::Server::ServerMessage>();
    const int before = newDays;
    sent[3].callback(bare);
    EXPECT_EQ(newDays, before + 1);
    EXPECT_EQ(model->AlreadyBuyChildGift, std::vector<std::int32_t>{2});
    EXPECT_EQ(model->LastLoginTime, kNoon - kDay);
    EXPECT_EQ(system->ExceptionCount(), 0);
}

TEST_F(EverydayGiftTest, BadRepliesAreKeptAsSentAndTheAccountChangeEndsTheTimerAndTheSubscription) {
    auto reply = std::make_shared<::Server::ServerMessage>();
    auto* list = reply->mutable_buyeverydaygiftresponse();
    // Even positions give 1 and odd ones the negated index, so the list begins 1, -1, 1, -3 and
    // mixes repeats with ids no gift has.
    for (int i = 0; i < 100000; ++i) list->add_alreadybuygift(i % 2 == 0 ? 1 : -i);
    Oru::App::ApiManager::SendProtoMsg(reply);
    // Kept as sent, repeats and ids of no gift included, up to the reply limit.
    ASSERT_EQ(model->AlreadyBuyChildGift.size(), static_cast<std::size_t>(Common::kReplyListLimit));
    EXPECT_EQ(
        std::vector<std::int32_t>(model->AlreadyBuyChildGift.begin(), model->AlreadyBuyChildGift.begin() + 4),
        (std::vector<std::int32_t>{1, -1, 1, -3}));

    // Times past either end of the calendar are kept; the day check reads them as that end.
    const struct {
        // The largest time reads as a day not before today, so nothing is asked; the smallest and
        // -5 read as past days, so one request goes out in the 5.5 s.
        std::int64_t time;
        std::size_t requests;
    } times[] = {{INT64_MAX, 0}, {INT64_MIN, 1}, {-5, 1}};
    system->SetTimerState(true);
    for (const auto& c : times) {
        SCOPED_TRACE(c.time);
        sent.clear();
        model->SetLastLoginTime(c.time);
        EXPECT_EQ(model->LastLoginTime, c.time);
        Frames(110, 0.05f);
        EXPECT_EQ(sent.size(), c.requests);
    }
    sent.clear();

    model->LastLoginTime = kNoon;
    system->SetTimerState(true);
    system->ClearData();
    EXPECT_EQ(model->LastLoginTime, kNoon) << "the model keeps its values";
    system->SetTimerState(true);
    Frames(400, 0.05f);
    EXPECT_TRUE(sent.empty()) << "the timer is gone with the account";
    // Emptied by hand so that the same reply, full of ids, would show up in the list if the
    // subscription were still alive.
    model->AlreadyBuyChildGift.clear();
    Oru::App::ApiManager::SendProtoMsg(reply);
    EXPECT_TRUE(model->AlreadyBuyChildGift.empty()) << "the purchase subscription has ended";
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test

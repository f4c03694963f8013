/*
 * Tests the client's request transport: a queue that sends one request at a time, immediate sends
 * that go around it, the publishing of reply fields to subscribers, and the alerts and waiting
 * overlay around each exchange. Requests go to a scripted server, and the tests move time by
 * stepping engine frames, so timeouts and heartbeats need no real waiting. The fixture supplies
 * the account, the recorded dialogs, the exit counter and the switch for failing encodings. Many
 * tests step a few extra frames at the end, to give an unwanted retry, alert or request the chance
 * to appear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Protobuf/TypeKey.h"
#include "Oru/App/Net/ApiBase.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Http/Http.h"
#include "tests/Oru/App/Net/TransportFixture.h"

namespace Oru::App::Test {
namespace {

using Vell::Test::ScriptedReply;
namespace Protocol = ::App::Runtime::Protocol;

// Send takes the path without a leading slash, while the server is scripted with one, hence the
// slash added where this is used.
constexpr const char* kReward = "api/v1/chapter/GetChapterReward";

// A good reply that waits for Release.
ScriptedReply HeldOk() {
    ScriptedReply r = ScriptedReply::Ok(Reply(0));
    // An hour is far beyond what a test runs, so in practice Release is what lets the reply go.
    r.delay = std::chrono::hours(1);
    return r;
}

::Client::GetChapterRewardRequest Reward(int chapter) {
    ::Client::GetChapterRewardRequest r;
    r.set_chapterid(chapter);
    return r;
}

TEST_F(TransportTest, PublishesEveryFieldInFieldOrderBeforeTheCallback) {
    server.On("POST", std::string("/") + kReward,
              ScriptedReply::Ok(Reply(1, 0, [](::Server::ServerMessage& sm) {
                  sm.mutable_updateitemdata();
                  sm.mutable_commonreward();
              })));
    std::vector<std::string> seen;
    // The keys are subscribed in the reverse of the expected sequence, and the reply is filled in
    // yet another one. The sequence seen can therefore come only from the message's own fields.
    for (const std::string& key :
         {Protocol::TypeKeyOf<::Oru::Result>(), Protocol::TypeKeyOf<::Server::UpdateItemData>(),
          Protocol::TypeKeyOf<::Server::CommonReward>()})
        ApiManager::Subscribe(key, [&seen, key](const ProtoMsgPtr& m) {
            ASSERT_NE(m, nullptr);
            seen.push_back(key);
        });
    ReplyPtr got;
    ASSERT_TRUE(ApiManager::Send(kReward, Reward(3), [&](const ReplyPtr& r) {
        seen.push_back("callback");
        got = r;
    }));
    ASSERT_TRUE(Until([&] { return got != nullptr; }));
    // The callback comes last, so whatever subscribers update is in place by the time the caller
    // looks at the reply.
    EXPECT_EQ(seen, (std::vector<std::string>{"App.Protobuf.CommonReward", "App.Protobuf.UpdateItemData",
                                              "Oru.Protobuf.Result", "callback"}));
    EXPECT_EQ(got->result().errcode(), 1);
    EXPECT_TRUE(dialogs->alerts.empty());  // other codes are the caller's to judge
    EXPECT_EQ(dialogs->waitingShown, 1);
    EXPECT_FALSE(dialogs->waitingOpen);
    EXPECT_EQ(dialogs->lastWaitingDelay, 1.0f);
}

// Replies are decoded into an arena: a field a subscriber keeps must outlive
// the reply and every handle to it but its own.
TEST_F(TransportTest, AFieldKeptByASubscriberOutlivesTheReply) {
    server.On("POST", std::string("/") + kReward,
              ScriptedReply::Ok(Reply(0, 0, [](::Server::ServerMessage& sm) {
                  sm.mutable_commonreward()->add_items()->set_id(77);
              })));
    ProtoMsgPtr kept;
    // The subscriber stores its handle to the one field, while the callback below keeps nothing of
    // the reply.
    ApiManager::SubscribeProtoMsg<::Server::CommonReward>([&kept](const ProtoMsgPtr& m) { kept = m; });
    bool done = false;
    ASSERT_TRUE(ApiManager::Send(kReward, Reward(3), [&](const ReplyPtr&) { done = true; }));
    ASSERT_TRUE(Until([&] { return done; }));
    // These frames let the transport let go of its own handles, so that the read below rests on
    // the kept one alone.
    for (int i = 0; i < 3; ++i) Vell::Engine::Step(0.0f);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(static_cast<const ::Server::CommonReward&>(*kept).items(0).id(), 77);
}

TEST_F(TransportTest, HeadAndHeadersFollowTheAccountOfQueuingAndOfSending) {
    // While this reply is held the queue can't move on, so b stays queued during the change of
    // account below.
    server.On("POST", "/api/v1/a", HeldOk());
    server.On("POST", "/api/v1/b", ScriptedReply::Ok(Reply(0)));
    int done = 0;
    ApiManager::Send("api/v1/a", nullptr, [&](const ReplyPtr&) { ++done; });
    ApiManager::Send("api/v1/b", Reward(7), [&](const ReplyPtr&) { ++done; });
    ASSERT_TRUE(Until([&] { return server.RequestCount() == 1; }));
    // The login falls between queuing b and sending it, the one moment at which the head and the
    // header can differ.
    account = StoredAccount{42, "tok-secret"};
    server.Release();
    ASSERT_TRUE(Until([&] { return done == 2; }));

    const auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 2u);
    for (const auto& r : reqs) {
        ASSERT_EQ(r.headers.size() >= 2, true);
        EXPECT_EQ(r.Header("Content-Type"), "application/x-protobuf");
    }
    EXPECT_EQ(reqs[0].Header("Access-Token"), "");
    const ::Client::ClientMessage a = Sent(reqs[0]);
    EXPECT_TRUE(a.has_protohead());
    // A null request still sends an envelope, with the head and no body field.
    EXPECT_FALSE(a.has_getchapterrewardrequest());
    EXPECT_EQ(a.protohead().platform(), ::Oru::GamePlatform_Android);
    EXPECT_EQ(a.protohead().channel(), ::Oru::GameChannel_TapTap);
    EXPECT_EQ(a.protohead().version(), "1.2.3");
    EXPECT_EQ(a.protohead().appidentifier(), "com.test.app");
    // The field is left unset, which a reader of the message can tell apart from an empty text.
    EXPECT_FALSE(a.protohead().has_apkmd5());
    // Queued before the login, sent after it: the head is of queuing time, the header of sending time.
    const ::Client::ClientMessage b = Sent(reqs[1]);
    // The user id is set explicitly even when it is 0, so its presence is checked apart from its
    // value.
    EXPECT_TRUE(b.protohead().has_userid());
    EXPECT_EQ(b.protohead().userid(), 0);
    EXPECT_EQ(b.protohead().accesstoken(), "");
    EXPECT_EQ(b.getchapterrewardrequest().chapterid(), 7);
    EXPECT_EQ(reqs[1].Header("Access-Token"), "tok-secret");

    // After the login both carry the account.
    server.On("POST", "/api/v1/c", ScriptedReply::Ok(Reply(0)));
    ApiManager::Send("api/v1/c", nullptr, [&](const ReplyPtr&) { ++done; });
    ASSERT_TRUE(Until([&] { return done == 3; }));
    const ::Client::ClientMessage c = Sent(server.Requests()[2]);
    EXPECT_EQ(c.protohead().userid(), 42);
    EXPECT_EQ(c.protohead().accesstoken(), "tok-secret");
    EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Info, "tok-secret"));
}

// Code -2 stops the queue for good: the request's callback doesn't run and the one behind it is
// not sent. Immediate sends don't pass through the queue and still finish.
TEST_F(TransportTest, ExceptionCodeHoldsTheQueueWhileImmediateSendsComplete) {
    // The last argument is the server's message, which the alert shows behind its prefix.
    server.On("POST", "/api/v1/bad", ScriptedReply::Ok(Reply(-2, 0, {}, "db down")));
    server.On("POST", "/api/v1/next", ScriptedReply::Ok(Reply(0)));
    server.On("POST", "/api/v1/now", ScriptedReply::Ok(Reply(0)));
    bool badCalled = false, nextCalled = false;
    ApiManager::Send("api/v1/bad", nullptr, [&](const ReplyPtr&) { badCalled = true; });
    ApiManager::Send("api/v1/next", nullptr, [&](const ReplyPtr&) { nextCalled = true; });
    ASSERT_TRUE(Until([&] { return !dialogs->alerts.empty(); }));
    // This refers into the list of alerts and would dangle if another were added, so it is used up
    // before anything more is sent.
    const AlertParam& alert = dialogs->alerts[0];
    EXPECT_EQ(alert.content, "服务器异常: db down");
    EXPECT_TRUE(alert.onlyOneButton);
    EXPECT_TRUE(alert.dontCloseOnConfirm);
    EXPECT_EQ(alert.btnConfirmText, "退出游戏");
    // Plays the press of the button. The exit goes through a hook that counts it, so the test
    // process lives on.
    alert.btnConfirmCallback();
    EXPECT_EQ(exits, 1);

    Vell::Task<ReplyPtr> now = ApiManager::SendImmediate("api/v1/now", nullptr);
    ASSERT_TRUE(Until([&] { return now.IsCompleted(); }));
    EXPECT_EQ(now.Result()->result().errcode(), 0);
    // Being logged in and idle for 500 seconds would make a heartbeat due, since the interval is
    // 300. None may go out while the queue is held.
    Oru::Core::EventSystems::TypeEventSystem::Global().Send(Events::LoginSuccessEvent{});
    for (int i = 0; i < 5; ++i) Vell::Engine::Step(100.0f);
    EXPECT_FALSE(badCalled);
    EXPECT_FALSE(nextCalled);
    EXPECT_EQ(server.RequestCount(), 2u);  // no retry, no next request, no heartbeat
}

TEST_F(TransportTest, InvalidTokenAlertsAndTheQueueGoesOn) {
    server.On("POST", "/api/v1/old", ScriptedReply::Ok(Reply(-3)));
    server.On("POST", "/api/v1/next", ScriptedReply::Ok(Reply(0)));
    std::vector<std::string> order;
    ApiManager::Send("api/v1/old", nullptr, [&](const ReplyPtr& r) {
        EXPECT_EQ(r->result().errcode(), -3);
        // Notes which alert exists at the moment the callback runs, which proves that the alert
        // came before it and not merely at some time.
        order.push_back(dialogs->alerts.empty() ? "no alert" : dialogs->alerts.back().content);
    });
    ApiManager::Send("api/v1/next", nullptr, [&](const ReplyPtr&) { order.push_back("next"); });
    ASSERT_TRUE(Until([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"无效访问", "next"}));
}

TEST_F(TransportTest, ServerClockFollowsOnlyPositiveTimestamps) {
    Oru::Core::Utils::TimeUtil::SetServerTime(5000);
    // Starting from 5000 makes a move plain: a timestamp of 1 throws the clock far back, while an
    // ignored one leaves it at this value or later.
    const double before = Oru::Core::Utils::TimeUtil::CurrentUnixTime();
    struct Case {
        std::int64_t timestamp;
        bool moves;
    };
    // The case that moves the clock has to be last, because after it the time lies below the value
    // the other two are compared with.
    for (const Case& c : {Case{0, false}, Case{-7, false}, Case{1, true}}) {
        server.On("POST", "/api/v1/t", ScriptedReply::Ok(Reply(0, c.timestamp)));
        bool done = false;
        ApiManager::Send("api/v1/t", nullptr, [&](const ReplyPtr&) { done = true; });
        ASSERT_TRUE(Until([&] { return done; }));
        const double now = Oru::Core::Utils::TimeUtil::CurrentUnixTime();
        if (c.moves)
            EXPECT_LT(now, 3) << c.timestamp;
        else
            EXPECT_GE(now, before) << c.timestamp;
    }
}

TEST_F(TransportTest, HeartbeatOnlyAfterMoreThanTheIntervalWhileLoggedIn) {
    server.On("POST", "/api/v1/user/heartbeat", ScriptedReply::Ok(Reply(0)));
    // Counts all requests, so the one sent by hand below is included and the first automatic
    // heartbeat is number two.
    auto heartbeats = [&] { return server.RequestCount(); };
    // 400 seconds is longer than the interval, so being logged out is the one reason for silence.
    for (int i = 0; i < 4; ++i) Vell::Engine::Step(100.0f);
    EXPECT_EQ(heartbeats(), 0u) << "not logged in";

    Oru::Core::EventSystems::TypeEventSystem::Global().Send(Events::LoginSuccessEvent{});
    bool first = false;
    ApiManager::Send("api/v1/user/heartbeat", nullptr,
                     [&](const ReplyPtr&) { first = true; });  // resets the idle time
    ASSERT_TRUE(Until([&] { return first; }));
    // A frame of zero length lets the loop finish with the reply without adding to the idle time.
    Vell::Engine::Step(0.0f);
    // Three steps of 100 make exactly 300 seconds, and the count must stay at 1 because the
    // interval has to be exceeded, not just reached.
    for (int i = 0; i < 3; ++i) Vell::Engine::Step(100.0f);  // exactly 300 s
    Vell::Engine::Step(0.0f);
    EXPECT_EQ(heartbeats(), 1u);
    // At 300.5 seconds the limit is passed and the heartbeat goes out.
    Vell::Engine::Step(0.5f);
    ASSERT_TRUE(Until([&] { return heartbeats() == 2; }));
    // The heartbeat restarts the idle time, so further frames must not bring another.
    for (int i = 0; i < 3; ++i) Vell::Engine::Step(0.0f);
    EXPECT_EQ(heartbeats(), 2u);
    EXPECT_FALSE(Sent(server.Requests()[1]).has_getchapterrewardrequest());

    Oru::Core::EventSystems::TypeEventSystem::Global().Send(SwitchAccountEvent{});
    // Again 500 seconds, well over the interval, but the account switch has ended the logged-in
    // state.
    for (int i = 0; i < 5; ++i) Vell::Engine::Step(100.0f);
    EXPECT_EQ(heartbeats(), 2u) << "after an account switch";
}

TEST_F(TransportTest, SilentServerEndsInTheFailureAlert) {
    server.On("POST", "/api/v1/silent", ScriptedReply::Hold());
    // Short limits let the ten steps of one second below run past them.
    ApiManager::Settings().connectTimeoutSeconds = 2;
    ApiManager::Settings().timeoutSeconds = 5;
    bool called = false;
    ApiManager::Send("api/v1/silent", nullptr, [&](const ReplyPtr&) { called = true; });
    ASSERT_TRUE(Until([&] { return server.RequestCount() == 1; }));
    EXPECT_TRUE(dialogs->waitingOpen);
    for (int i = 0; i < 10 && dialogs->alerts.empty(); ++i) Vell::Engine::Step(1.0f);
    // The outcome is not checked here because the fatal check on the next line reports it. The
    // extra frames cover a failure that arrives a little after the time has run out.
    Until([&] { return !dialogs->alerts.empty(); });
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    // rfind with start 0 equals 0 only if the text begins with the prefix. The 0 stands where an
    // HTTP status would be, as no response came.
    EXPECT_EQ(dialogs->alerts[0].content.rfind("0: ", 0), 0u) << dialogs->alerts[0].content;
    EXPECT_FALSE(dialogs->waitingOpen);
    EXPECT_FALSE(called);
    server.Release();
}

TEST_F(TransportTest, UnusableRepliesEndInAnAlertAndNoCallback) {
    ::Server::ServerMessage noResult;
    // The envelope is valid and holds a field, but the result that says how the request went is
    // absent.
    noResult.mutable_commonreward();
    const std::string good = Reply(0, 0, [](::Server::ServerMessage& sm) { sm.mutable_commonreward(); });
    struct Case {
        const char* name;
        ScriptedReply reply;
        // Only the beginning is compared, since the rest of the text differs with the kind of
        // failure.
        std::string alertStart;
    };
    const std::vector<Case> cases = {
        {"malformed", ScriptedReply::Ok("\xff\xff\xff\xff"), "服务器异常: "},
        {"without result", ScriptedReply::Ok(noResult.SerializeAsString()), "服务器异常: "},
        {"truncated", ScriptedReply::Truncated(good, good.size() / 2), "0: "},
        {"closed", ScriptedReply::CloseConnection(), "0: "},
        {"status 500", ScriptedReply::Status(500, "stack trace tok-secret"), "500: "},
    };
    for (const Case& c : cases) {
        // Each case needs its own transport and an empty list of alerts, otherwise the alert of
        // one case would satisfy the wait of the next.
        SetUp();  // a fresh transport per case
        account = StoredAccount{1, "tok-secret"};
        server.On("POST", "/api/v1/x", c.reply);
        bool called = false;
        // The number is taken per case and compared as a difference, so it doesn't matter whether
        // the server still counts earlier requests.
        const std::size_t before = server.RequestCount();
        ApiManager::Send("api/v1/x", nullptr, [&](const ReplyPtr&) { called = true; });
        ASSERT_TRUE(Until([&] { return !dialogs->alerts.empty(); })) << c.name;
        for (int i = 0; i < 3; ++i) Vell::Engine::Step(0.0f);
        EXPECT_EQ(dialogs->alerts.size(), 1u) << c.name;
        EXPECT_EQ(dialogs->alerts[0].content.rfind(c.alertStart, 0), 0u)
            << c.name << ": " << dialogs->alerts[0].content;
        // The body of an error reply is for the log and must not reach the player.
        EXPECT_EQ(dialogs->alerts[0].content.find("stack trace"), std::string::npos) << c.name;
        EXPECT_FALSE(called) << c.name;
        EXPECT_FALSE(dialogs->waitingOpen) << c.name;
        EXPECT_EQ(server.RequestCount(), before + 1) << c.name << ": a failed request is not sent again";
        TearDown();
    }
    // The loop ends with a TearDown and gtest runs another after the test, so the fixture is built
    // once more for it.
    SetUp();
}

TEST_F(TransportTest, AnEnvelopeThatCannotBeEncodedEndsInTheServerAlert) {
    // Makes the fixture fail the encoding of the envelope, a path that ordinary requests don't
    // reach.
    failEncoding = true;
    bool called = false;
    ApiManager::Send("api/v1/x", nullptr, [&](const ReplyPtr&) { called = true; });
    ASSERT_TRUE(Until([&] { return !dialogs->alerts.empty(); }));
    for (int i = 0; i < 3; ++i) Vell::Engine::Step(0.0f);
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    // Just the prefix remains, because there is no server message to put behind it.
    EXPECT_EQ(dialogs->alerts[0].content, "服务器异常: ");
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "request api/v1/x could not be encoded"));
    EXPECT_FALSE(called);
    EXPECT_FALSE(dialogs->waitingOpen);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(TransportTest, FailureBodyIsLoggedWithoutTheToken) {
    account = StoredAccount{1, "tok-secret"};
    // The server echoes the very token the account holds, so "oops tok-secret" has to be logged as
    // "oops ***".
    server.On("POST", "/api/v1/x", ScriptedReply::Status(500, "oops tok-secret"));
    ApiManager::Send("api/v1/x", nullptr, nullptr);
    ASSERT_TRUE(Until([&] { return !dialogs->alerts.empty(); }));
    // This shows that the body is logged at all; without it the next check would also pass on an
    // empty log.
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "oops ***"));
    for (const auto& e : Vell::Log::Entries()) EXPECT_EQ(e.text.find("tok-secret"), std::string::npos);
}

// A reply type has no place in the request envelope. Send reports this by returning false,
// SendImmediate and SendAsync by a faulted task.
TEST_F(TransportTest, TypeWithoutEnvelopeFieldFailsBeforeSending) {
    ::Oru::LoginReply notARequest;
    EXPECT_FALSE(ApiManager::Send("api/v1/x", notARequest, nullptr));
    Vell::Task<ReplyPtr> now = ApiManager::SendImmediate("api/v1/x", &notARequest);
    // Checked before any frame is stepped, so the task must have failed within the call itself.
    ASSERT_TRUE(now.IsCompleted());
    EXPECT_TRUE(now.IsFaulted());
    ApiBase api;
    Vell::Task<ReplyPtr> queued = api.SendAsync("api/v1/x", notARequest);
    EXPECT_TRUE(queued.IsFaulted());
    for (int i = 0; i < 3; ++i) Vell::Engine::Step(0.0f);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "api/v1/x"));
}

TEST_F(TransportTest, EachStartupStartsALoopOfItsOwn) {
    server.On("POST", "/api/v1/a", HeldOk());
    server.On("POST", "/api/v1/b", ScriptedReply::Ok(Reply(0)));
    // The fixture already has a transport running, and this call adds a second loop that takes
    // from the same queue.
    ApiManager::Startup(server.Url(""));
    bool bDone = false;
    ApiManager::Send("api/v1/a", nullptr, nullptr);
    ApiManager::Send("api/v1/b", nullptr, [&](const ReplyPtr&) { bDone = true; });
    // With a single loop b would wait behind a, which is held for the whole test.
    ASSERT_TRUE(Until([&] { return bDone; })) << "the second loop takes b while a is held";
    EXPECT_EQ(server.RequestCount(), 2u);
    server.Release();
}

// The overlay is not counted per exchange: the first one to end closes it, even with another still
// under way.
TEST_F(TransportTest, OfTwoOverlappingExchangesTheFirstToFinishClosesTheOverlay) {
    server.On("POST", "/api/v1/slow", HeldOk());
    server.On("POST", "/api/v1/quick", ScriptedReply::Ok(Reply(0)));
    bool slowDone = false;
    // The slow request goes through the queue and the quick one around it, which is how the two
    // come to overlap.
    ApiManager::Send("api/v1/slow", nullptr, [&](const ReplyPtr&) { slowDone = true; });
    ASSERT_TRUE(Until([&] { return server.RequestCount() == 1; }));
    Vell::Task<ReplyPtr> quick = ApiManager::SendImmediate("api/v1/quick", nullptr);
    ASSERT_TRUE(Until([&] { return quick.IsCompleted(); }));
    EXPECT_FALSE(dialogs->waitingOpen);
    EXPECT_EQ(dialogs->waitingShown, 2);
    server.Release();
    ASSERT_TRUE(Until([&] { return slowDone; }));
    // The slow exchange ends with the overlay already closed, and it must stay so.
    EXPECT_FALSE(dialogs->waitingOpen);
}

TEST_F(TransportTest, OfflineAlertsOnceAndGoesOnWhenTheNetworkIsBack) {
    Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::None);
    server.On("POST", "/api/v1/x", ScriptedReply::Ok(Reply(0)));
    bool done = false;
    ApiManager::Send("api/v1/x", nullptr, [&](const ReplyPtr&) { done = true; });
    // Several frames pass offline, and the alert has to appear once and not again with each of
    // them.
    for (int i = 0; i < 5; ++i) Vell::Engine::Step(0.1f);
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].content, "网络连接失败，请检查网络环境是否正常！");
    EXPECT_EQ(dialogs->alerts[0].btnConfirmText, "重试");
    EXPECT_EQ(server.RequestCount(), 0u);
    Vell::Network::SetReachabilityForTest(Vell::NetworkReachability::CarrierData);
    // Nobody presses the retry button here: the return of the network is enough for the request to
    // go out.
    ASSERT_TRUE(Until([&] { return done; }));
    EXPECT_EQ(dialogs->alerts.size(), 1u);
}

TEST_F(TransportTest, SendAsyncResumesInQueueOrder) {
    server.On("POST", "/api/v1/a", ScriptedReply::Ok(Reply(0)));
    server.On("POST", "/api/v1/b", ScriptedReply::Ok(Reply(4)));
    ApiBase api;
    std::vector<int> order;
    // The coroutine reaches its captures through this lambda object, so run has to live until both
    // tasks are done. The path is passed by value and is kept in the coroutine itself.
    auto run = [&](std::string path) -> Vell::Task<void> {
        ReplyPtr r = co_await api.SendAsync(path);
        order.push_back(r->result().errcode());
    };
    Vell::Task<void> a = run("api/v1/a");
    // Both requests are queued before a frame is stepped, so neither reply can come between them.
    Vell::Task<void> b = run("api/v1/b");
    // Waiting for b is enough: had it resumed before a, the list would not begin with a's code 0.
    ASSERT_TRUE(Until([&] { return b.IsCompleted(); }));
    EXPECT_EQ(order, (std::vector<int>{0, 4}));
}

}  // namespace
}  // namespace Oru::App::Test

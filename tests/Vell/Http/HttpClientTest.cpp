/*
 * Runs the libcurl client against a real server on the loopback interface. A test scripts a reply
 * for a path, sends a request and steps the engine until the completion has run, since completions
 * are delivered from engine steps and not from Send. The checks cover what goes over the wire, how
 * outcomes map to error kinds, timeouts, cancelling and reset. Timeouts are counted in engine
 * time, which the tests advance by hand, while waits for the server go through StepFramesUntil.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Http/CurlHttpClient.h"
#include "Vell/Platform/Http/Http.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/Http/LoopbackHttpServer.h"

namespace Vell {
namespace {

using Test::LoopbackHttpServer;
using Test::ScriptedReply;
using Test::StepFramesUntil;

class HttpLoopback : public Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Installed after the base SetUp, with the option that keeps requests on loopback.
        Http::SetClient(std::make_unique<CurlHttpClient>(CurlHttpClient::Options{.loopbackOnly = true}));
    }

    // Turns the callback form into a blocking call by stepping frames until the completion has
    // stored its response. If none arrives, the expectation fails and the caller gets a default
    // response, so its own checks still run.
    HttpResponse SendAndWait(HttpRequest request) {
        std::optional<HttpResponse> got;
        Http::Send(std::move(request), [&](const HttpResponse& r) { got = r; });
        EXPECT_TRUE(StepFramesUntil([&] { return got.has_value(); }));
        return got.value_or(HttpResponse{});
    }

    // Each test has its own server, so request counts start at zero and scripted paths don't carry
    // over.
    LoopbackHttpServer server;
};

TEST_F(HttpLoopback, PostSendsHeadersInOrderAndTheBody) {
    server.On("POST", "/msg", ScriptedReply::Ok("pong"));
    // The explicit length is needed because of the zero byte: three raw bytes and the seven
    // letters of "payload" make 10.
    const std::string body("\x01\x00\x02payload", 10);
    // Listed against alphabetical order, so a sorted container would show.
    const HttpResponse r =
        SendAndWait({.method = "POST",
                     .url = server.Url("/msg"),
                     .headers = {{"X-Token", "abc"}, {"Content-Type", "application/x-protobuf"}},
                     .body = body});
    EXPECT_TRUE(r.IsSuccess()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "pong");

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& seen = requests[0];
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/msg");
    EXPECT_EQ(seen.body, body);
    // -1 stands for not found, so the assertions below fail on a missing header before the order
    // is compared.
    int token = -1, type = -1;
    for (int i = 0; i < static_cast<int>(seen.headers.size()); ++i) {
        if (seen.headers[i].first == "X-Token") token = i;
        if (seen.headers[i].first == "Content-Type") type = i;
    }
    ASSERT_GE(token, 0);
    ASSERT_GE(type, 0);
    EXPECT_LT(token, type);
    // Asks in lower case for a header sent in mixed case, as HTTP header names ignore case.
    EXPECT_EQ(seen.Header("content-type"), "application/x-protobuf");
}

TEST_F(HttpLoopback, OutcomesOfEachKindOfReply) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        HttpErrorKind kind;
        long status;
        std::string body;
    };
    const Case cases[] = {
        {"ok", ScriptedReply::Ok("fine"), HttpErrorKind::None, 200, "fine"},
        {"server error keeps its body", ScriptedReply::Status(500, "boom"), HttpErrorKind::Http, 500, "boom"},
        {"not found", ScriptedReply::Status(404, "nope"), HttpErrorKind::Http, 404, "nope"},
        {"closed before a reply", ScriptedReply::CloseConnection(), HttpErrorKind::Network, 0, ""},
        // Its status line came, its reply did not.
        {"truncated body", ScriptedReply::Truncated("0123456789", 4), HttpErrorKind::Network, 0, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A path of its own for each case, such as "/case0" and "/case1", keeps the scripted
        // replies apart.
        const std::string path = "/case" + std::to_string(n++);
        server.On("GET", path, c.reply);
        const HttpResponse r = SendAndWait({.url = server.Url(path)});
        EXPECT_EQ(r.errorKind, c.kind);
        // Only a complete reply gives a status. A body cut after 4 of 10 bytes reports 0, although
        // its status line had arrived.
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        // The error text is filled exactly when the kind is not None.
        EXPECT_EQ(r.error.empty(), c.kind == HttpErrorKind::None) << r.error;
    }
    EXPECT_EQ(Http::Client().PendingCount(), 0u);
}

TEST_F(HttpLoopback, AReplyBodyPastTheBoundIsRefusedNamingIt) {
    constexpr std::size_t bound = 1024;
    // Replaces the fixture's client, since the bound is fixed when a client is made.
    Http::SetClient(std::make_unique<CurlHttpClient>(
        CurlHttpClient::Options{.loopbackOnly = true, .maxResponseBytes = bound}));
    server.On("GET", "/fits", ScriptedReply::Ok(std::string(bound, 'a')));
    server.On("GET", "/over", ScriptedReply::Ok(std::string(bound + 1, 'b')));
    // Arrives in many pieces, so the bound holds across them.
    server.On("GET", "/far", ScriptedReply::Ok(std::string(4u << 20, 'c')));
    const HttpResponse fits = SendAndWait({.url = server.Url("/fits")});
    EXPECT_TRUE(fits.IsSuccess()) << fits.error;
    // The bound is inclusive: 1024 bytes pass and 1025 are refused.
    EXPECT_EQ(fits.body.size(), bound);
    for (const char* path : {"/over", "/far"}) {
        SCOPED_TRACE(path);
        const HttpResponse r = SendAndWait({.url = server.Url(path)});
        EXPECT_EQ(r.errorKind, HttpErrorKind::Network);
        EXPECT_EQ(r.error, "Response body larger than 1024 bytes");
        // The part that had arrived before the bound was passed isn't handed out.
        EXPECT_TRUE(r.body.empty());
    }
    EXPECT_EQ(Http::Client().PendingCount(), 0u);
}

TEST_F(HttpLoopback, ServerErrorTextNamesTheStatus) {
    server.On("GET", "/fail", ScriptedReply::Status(500, "{\"err\":1}"));
    const HttpResponse r = SendAndWait({.url = server.Url("/fail")});
    EXPECT_NE(r.error.find("500"), std::string::npos) << r.error;
}

// Time moves only as far as the test steps it, so the limit can be checked to a hundredth of a
// second without real waiting.
TEST_F(HttpLoopback, TimeoutFiresOnTheEngineClock) {
    server.On("GET", "/slow", ScriptedReply::Hold());
    std::optional<HttpResponse> got;
    Http::Send({.url = server.Url("/slow"), .timeout = 5.0}, [&](const HttpResponse& r) { got = r; });
    // Waits until the server has the request, so the timeout strikes a request in flight. The sums
    // below work only if this wait adds no engine time.
    ASSERT_TRUE(StepFramesUntil([&] { return server.RequestCount() == 1; }));
    for (int i = 0; i < 4; ++i) Engine::Step(1.0f);
    // Four steps of 1 s and this one make 4.99 s, just under the limit of 5 s. The final 0.01 s
    // reaches it.
    Engine::Step(0.99f);
    EXPECT_FALSE(got.has_value());
    Engine::Step(0.01f);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->errorKind, HttpErrorKind::Network);
    EXPECT_EQ(got->status, 0);
    EXPECT_EQ(got->error, "Request timeout");
    EXPECT_EQ(Http::Client().PendingCount(), 0u);
}

TEST_F(HttpLoopback, ConnectTimeoutStopsApplyingOnceConnected) {
    server.On("GET", "/slow", ScriptedReply::Hold());
    std::optional<HttpResponse> got;
    Http::Send({.url = server.Url("/slow"), .connectTimeout = 1.0}, [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(StepFramesUntil([&] { return server.RequestCount() == 1; }));
    // Three seconds are well past the connect limit of one, but the server already counts the
    // request, so the connection was made and the limit no longer applies.
    for (int i = 0; i < 3; ++i) Engine::Step(1.0f);
    EXPECT_FALSE(got.has_value());
    // Lets the held reply go, which proves that the request was still alive and not just slow to
    // report a failure.
    server.Release();
    ASSERT_TRUE(StepFramesUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(got->IsSuccess()) << got->error;
}

TEST_F(HttpLoopback, RefusedConnectionIsANetworkError) {
    const HttpResponse r = SendAndWait({.url = server.RefusingUrl("/x")});
    EXPECT_EQ(r.errorKind, HttpErrorKind::Network);
    // No reply came, so there is no HTTP status to report.
    EXPECT_EQ(r.status, 0);
}

TEST_F(HttpLoopback, NothingButLoopbackHttpIsContacted) {
    // Points at the running server's own port, so the request would succeed if the name were
    // resolved. The client accepts the literal loopback address but not this name.
    const std::string localhost = "http://localhost:" + std::to_string(server.Port()) + "/x";
    for (const std::string& url :
         std::vector<std::string>{"http://192.0.2.1/x", "https://example.com/", localhost,
                                  "ftp://127.0.0.1/x", "file:///etc/passwd", "not a url"}) {
        SCOPED_TRACE(url);
        bool ran = false;
        HttpResponse r;
        Http::Send({.url = url}, [&](const HttpResponse& got) { r = got, ran = true; });
        // A refusal known at once is still delivered by the next step. Callers can therefore rely
        // on Send returning before their handler runs.
        EXPECT_FALSE(ran) << "completion ran inside Send";
        Engine::Step(0.0f);
        ASSERT_TRUE(ran);
        EXPECT_EQ(r.errorKind, HttpErrorKind::Network);
        EXPECT_EQ(r.status, 0);
    }
    // The localhost address names this server, so a count of zero shows that its refusal came
    // before any contact.
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(HttpLoopback, DefaultClientAfterResetReachesLoopbackOnly) {
    server.On("GET", "/x", ScriptedReply::Ok("here"));
    // Drops the client from the fixture; the requests below use the one the engine installs
    // itself. The server isn't engine state and keeps running.
    Engine::ResetForTest();
    EXPECT_TRUE(SendAndWait({.url = server.Url("/x")}).IsSuccess());
    EXPECT_EQ(SendAndWait({.url = "http://192.0.2.1/x"}).errorKind, HttpErrorKind::Network);
}

// A line break inside a value would start a second header line on the wire, so the request fails
// before the server is contacted.
TEST_F(HttpLoopback, HeaderWithALineBreakIsRefused) {
    const HttpResponse r = SendAndWait({.url = server.Url("/x"), .headers = {{"X-A", "1\r\nX-Injected: 2"}}});
    EXPECT_EQ(r.errorKind, HttpErrorKind::Network);
    EXPECT_EQ(r.error, "Invalid header");
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(HttpLoopback, ThrowingCompletionIsLoggedAndOthersStillRun) {
    server.On("GET", "/a", ScriptedReply::Ok("a"));
    int thrown = 0, done = 0;
    Http::Send({.url = server.Url("/a")}, [&](const HttpResponse&) {
        ++thrown;
        // The exception must stop at the client and go to the log. If it left the engine step, the
        // other completion could be lost.
        throw InvalidOperationError("handler broke");
    });
    Http::Send({.url = server.Url("/a")}, [&](const HttpResponse&) { ++done; });
    ASSERT_TRUE(StepFramesUntil([&] { return thrown == 1 && done == 1; }));
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "handler broke"));
}

TEST_F(HttpLoopback, AwaitableFormCompletesAndCancels) {
    server.On("GET", "/data", ScriptedReply::Ok("payload"));
    server.On("GET", "/slow", ScriptedReply::Hold());
    Task<HttpResponse> ok = Http::SendAsync({.url = server.Url("/data")});
    ASSERT_TRUE(StepFramesUntil([&] { return ok.IsCompleted(); }));
    EXPECT_EQ(ok.Result().body, "payload");

    CancellationTokenSource source;
    Task<HttpResponse> slow = Http::SendAsync({.url = server.Url("/slow")}, source.Token());
    // The count is 2 because the request for "/data" was the first.
    ASSERT_TRUE(StepFramesUntil([&] { return server.RequestCount() == 2; }));
    source.Cancel();
    // The cancelled state is checked after one more step, and a step of zero seconds is enough.
    Engine::Step(0.0f);
    EXPECT_TRUE(slow.IsCanceled());
    EXPECT_EQ(Http::Client().PendingCount(), 0u);
}

// Unlike a timeout, a reset drops requests without calling their handlers, since the code that
// sent them is over.
TEST_F(HttpLoopback, ResetAbortsPendingRequestsSilently) {
    server.On("GET", "/slow", ScriptedReply::Hold());
    bool ran = false;
    Http::Send({.url = server.Url("/slow")}, [&](const HttpResponse&) { ran = true; });
    ASSERT_TRUE(StepFramesUntil([&] { return server.RequestCount() == 1; }));
    Engine::ResetForTest();
    // Lets the held reply go after the reset. The steps that follow give a late completion the
    // chance to show up, and none may.
    server.Release();
    for (int i = 0; i < 3; ++i) Engine::Step(0.0f);
    EXPECT_FALSE(ran);
    EXPECT_EQ(Http::Client().PendingCount(), 0u);
}

}  // namespace
}  // namespace Vell

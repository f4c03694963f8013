/*
 * Exercises the HTTP client that contacts no server and records requests instead. A test either
 * completes a request by hand or installs a function that answers it during engine steps. Requests
 * go through the Http functions, so the shared bookkeeping of pending requests is covered too.
 */
#include "Vell/Platform/Http/FakeHttpClient.h"

#include <gtest/gtest.h>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Http/Http.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

class FakeHttp : public Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto owned = std::make_unique<FakeHttpClient>();
        // The plain pointer is taken before the move, because Http owns the client from then on.
        // It's valid only as long as this client stays installed.
        fake = owned.get();
        Http::SetClient(std::move(owned));
    }
    FakeHttpClient* fake = nullptr;
};

TEST_F(FakeHttp, RecordsAndCompletesByHand) {
    std::vector<std::string> seen;
    const auto a = Http::Send({.method = "POST", .url = "https://a", .body = "1"},
                              [&](const HttpResponse& r) { seen.push_back("a:" + r.body); });
    const auto b =
        Http::Send({.url = "https://b"}, [&](const HttpResponse& r) { seen.push_back("b:" + r.body); });
    ASSERT_EQ(fake->Requests().size(), 2u);
    EXPECT_EQ(fake->Requests()[0].request.method, "POST");
    EXPECT_EQ(fake->Requests()[0].request.body, "1");

    EXPECT_TRUE(Http::Abort(a));
    // An aborted request is no longer pending, so completing it reports false and its handler
    // stays silent. The same holds for the second attempt on b below.
    EXPECT_FALSE(fake->Complete(a, {.status = 200}));
    EXPECT_TRUE(fake->Complete(b, {.status = 200, .body = "x"}));
    EXPECT_FALSE(fake->Complete(b, {.status = 200}));
    EXPECT_EQ(seen, std::vector<std::string>{"b:x"});
    EXPECT_EQ(fake->PendingCount(), 0u);
}

TEST_F(FakeHttp, AutoReplyAnswersAtTheNextFrame) {
    fake->SetAutoReply([](const HttpRequest& r) -> std::optional<HttpResponse> {
        if (r.url == "https://known") return HttpResponse{.status = 200, .body = "ok"};
        // An empty optional means no answer: the request stays pending and a test could still
        // complete it by hand.
        return std::nullopt;
    });
    Task<HttpResponse> known = Http::SendAsync({.url = "https://known"});
    Task<HttpResponse> unknown = Http::SendAsync({.url = "https://unknown"});
    // Even with a reply at hand nothing completes inside SendAsync; the engine has to be stepped
    // first.
    EXPECT_FALSE(known.IsCompleted());
    Engine::Step(0.0f);
    Engine::Step(0.0f);
    ASSERT_TRUE(known.IsCompleted());
    EXPECT_EQ(known.Result().body, "ok");
    EXPECT_FALSE(unknown.IsCompleted());
    EXPECT_EQ(fake->PendingCount(), 1u);
}

}  // namespace
}  // namespace Vell

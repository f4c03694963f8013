#include "Vell/Platform/Http/Http.h"

#include "Vell/Async/Waits.h"
#include "Vell/Core/Engine.h"
#include "Vell/Platform/Http/CurlHttpClient.h"

namespace Vell {
namespace {

// Early in the phase, so a reply is seen by waits polled in the same frame.
constexpr int kPollOrder = -1000;

// Only tests reset the engine; from then on the default client may reach
// nothing but 127.0.0.1, whichever test forgets to install its own.
bool testsRunning = false;

std::unique_ptr<IHttpClient>& Installed() {
    static std::unique_ptr<IHttpClient> client;
    static const bool hooked = [] {
        Engine::AddPhaseCallback(FramePhase::AfterUpdate, kPollOrder, [] {
            if (client) client->Poll();
        });
        Engine::AddResetHook([] {
            if (client) client->AbortAll();
            client.reset();
            testsRunning = true;
        });
        return true;
    }();
    (void)hooked;
    return client;
}

}  // namespace

IHttpClient& Http::Client() {
    auto& client = Installed();
    if (!client)
        client = std::make_unique<CurlHttpClient>(CurlHttpClient::Options{.loopbackOnly = testsRunning});
    return *client;
}

void Http::SetClient(std::unique_ptr<IHttpClient> client) {
    auto& installed = Installed();
    if (installed) installed->AbortAll();
    installed = std::move(client);
}

HttpRequestId Http::Send(HttpRequest request, IHttpClient::Completion onDone) {
    return Client().Send(std::move(request), std::move(onDone));
}

bool Http::Abort(HttpRequestId id) {
    return Client().Abort(id);
}

namespace {

// Cancelled or torn down before the reply: the request must not linger.
class AbortUnfinished {
public:
    AbortUnfinished(const std::optional<HttpResponse>* result, HttpRequestId id) : result_(result), id_(id) {}
    AbortUnfinished(const AbortUnfinished&) = delete;
    AbortUnfinished& operator=(const AbortUnfinished&) = delete;
    ~AbortUnfinished() {
        if (auto& client = Installed(); client && !result_->has_value()) client->Abort(id_);
    }

private:
    const std::optional<HttpResponse>* result_;
    HttpRequestId id_;
};

}  // namespace

Task<HttpResponse> Http::SendAsync(HttpRequest request, CancellationToken token) {
    auto result = std::make_shared<std::optional<HttpResponse>>();
    const HttpRequestId id = Send(std::move(request), [result](const HttpResponse& r) { *result = r; });
    const AbortUnfinished guard(result.get(), id);
    std::function<bool()> arrived = [result] { return result->has_value(); };
    co_await WaitUntil(std::move(arrived), std::move(token));
    HttpResponse response = std::move(**result);
    co_return response;
}

}  // namespace Vell

#pragma once
#include <optional>
#include <vector>

#include "Vell/Platform/Http/IHttpClient.h"

namespace Vell {

// Records every request; a test completes them by hand, or lets an auto-reply
// answer them at the next Poll.
class FakeHttpClient final : public IHttpClient {
public:
    struct Sent {
        HttpRequestId id = 0;
        HttpRequest request;
        bool pending = true;
    };
    using AutoReply = std::function<std::optional<HttpResponse>(const HttpRequest&)>;

    HttpRequestId Send(HttpRequest request, Completion onDone) override;
    bool Abort(HttpRequestId id) override;
    void AbortAll() override;
    std::size_t PendingCount() const override;
    void Poll() override;

    const std::vector<Sent>& Requests() const { return sent_; }
    // Runs the completion of a pending request (a throwing completion is
    // logged); false when it is not pending.
    bool Complete(HttpRequestId id, HttpResponse response);
    bool CompleteOldest(HttpResponse response);
    void SetAutoReply(AutoReply reply) { autoReply_ = std::move(reply); }

private:
    std::vector<Sent> sent_;
    std::vector<std::pair<HttpRequestId, Completion>> completions_;
    AutoReply autoReply_;
};

}  // namespace Vell

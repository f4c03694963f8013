#pragma once
#include <cstddef>
#include <memory>

#include "Vell/Platform/Http/IHttpClient.h"

namespace Vell {

// libcurl's multi interface, advanced by Poll once a frame on the main thread,
// so no transfer ever runs game code off that thread. TLS peers are verified;
// only http and https are spoken, redirects included. Time-outs run on the
// engine's unscaled clock so that tests drive them by stepping frames.
class CurlHttpClient final : public IHttpClient {
public:
    static constexpr std::size_t kDefaultMaxResponseBytes = 64u << 20;

    struct Options {
        // Refuses every address but 127.0.0.1 before a socket is opened, and
        // ignores proxy settings: what tests run with.
        bool loopbackOnly = false;
        // A reply body past this many bytes ends the transfer with a network
        // error instead of being kept: the largest reply the game expects is a
        // remote content file, far below it.
        std::size_t maxResponseBytes = kDefaultMaxResponseBytes;
    };

    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestId Send(HttpRequest request, Completion onDone) override;
    bool Abort(HttpRequestId id) override;
    void AbortAll() override;
    std::size_t PendingCount() const override;
    void Poll() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Vell

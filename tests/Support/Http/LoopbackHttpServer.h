#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vell::Test {

// What the server does with a request for one method and path.
struct ScriptedReply {
    enum class Action {
        Reply,     // status, headers and body
        Close,     // closes the connection without a byte of reply
        Truncate,  // announces the whole body, sends truncateAt bytes, then closes
    };
    Action action = Action::Reply;
    int status = 200;
    std::string body{};
    std::vector<std::pair<std::string, std::string>> headers{};
    std::size_t truncateAt = 0;
    // The reply waits this long on the server's own thread, or until Release
    // or the server's end; use Hold() for "until released".
    std::chrono::milliseconds delay{0};

    static ScriptedReply Ok(std::string body) { return {.body = std::move(body)}; }
    static ScriptedReply Status(int status, std::string body) {
        return {.status = status, .body = std::move(body)};
    }
    static ScriptedReply Hold() { return {.delay = std::chrono::hours(1)}; }
    static ScriptedReply CloseConnection() { return {.action = Action::Close}; }
    static ScriptedReply Truncated(std::string body, std::size_t sent) {
        return {.action = Action::Truncate, .body = std::move(body), .truncateAt = sent};
    }
};

struct RecordedRequest {
    std::string method;
    std::string path;                                            // with the query, as sent
    std::vector<std::pair<std::string, std::string>> headers{};  // in wire order
    std::string body{};

    // The first header of that name (case-insensitive), or empty.
    std::string Header(std::string_view name) const;
};

// An HTTP server on 127.0.0.1 and a free port, in its own threads, for tests
// of the real client. Requests are recorded exactly as they arrived (a thin
// front reads the raw request so header order survives) and then served by
// cpp-httplib from the script; unscripted paths get 404.
class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const;
    // "http://127.0.0.1:<port><path>"
    std::string Url(std::string_view path) const;
    // A URL on a port that is reserved but never accepts: connecting is refused.
    std::string RefusingUrl(std::string_view path) const;

    void On(std::string method, std::string path, ScriptedReply reply);
    // Lets every delayed reply go, those still to arrive included (a request
    // may be seen by the test before its reply starts waiting).
    void Release();

    std::vector<RecordedRequest> Requests() const;
    std::size_t RequestCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Steps engine frames with a zero delta until done() holds, so that no
// engine-clock time-out fires, under a wall-clock guard against a hang.
// Returns done().
bool StepFramesUntil(const std::function<bool()>& done,
                     std::chrono::milliseconds guard = std::chrono::seconds(20));

}  // namespace Vell::Test

// The installed cpp-httplib is the compiled build; its class layout depends on
// the same switches it was built with.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include "tests/Support/Http/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "Vell/Core/Engine.h"

namespace Vell::Test {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for a negative char, which a header byte above
    // 127 can be.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int BoundLoopbackSocket(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so parallel test runs do not collide; getsockname
    // then reads back which one it chose. The caller owns the returned descriptor, which is bound
    // but not yet listening.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("bind to 127.0.0.1 failed");
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Waits for fd to be readable, giving up when stopping is raised.
bool WaitReadable(int fd, const std::atomic<bool>& stopping) {
    while (!stopping) {
        pollfd p{fd, POLLIN, 0};
        // The 50 ms timeout bounds how long a raised stop goes unnoticed. A timeout or an
        // interrupted call just goes round again.
        const int r = ::poll(&p, 1, 50);
        // A hang-up or socket error also counts as readable; the recv or accept that follows
        // reports it.
        if (r > 0) return true;
        if (r < 0 && errno != EINTR) return false;
    }
    return false;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
        // would end the whole test process. One send may take only part of the data, hence the
        // loop.
        const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

// Returns the first match. An absent header and one with an empty value both give an empty string.
std::string RecordedRequest::Header(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (EqualsIgnoreCase(n, name)) return v;
    return {};
}

// Two servers in a row. The front socket reads and records each raw request, which lets it drop a
// connection without a reply; what it does not drop it relays to the httplib backend, where Serve
// builds the scripted answer. The mutex guards script, requests and releasedAll.
struct LoopbackHttpServer::Impl {
    mutable std::mutex mutex;
    std::condition_variable released;
    std::map<std::pair<std::string, std::string>, ScriptedReply> script;
    std::vector<RecordedRequest> requests;
    std::atomic<bool> stopping{false};
    // Never lowered again: after a release, later delayed replies go out without waiting too.
    bool releasedAll = false;

    int frontFd = -1;
    int frontPort = 0;
    int refusingFd = -1;
    int refusingPort = 0;
    std::thread frontThread;
    // Filled by the front thread alone, and read by the destructor only after that thread has been
    // joined, so it needs no lock.
    std::vector<std::thread> connections;

    httplib::Server backend;
    int backendPort = 0;
    std::thread backendThread;

    Impl() {
        // One request per connection makes the backend close after its reply. Relay depends on
        // that close to know the reply is complete, as it does not parse the response.
        backend.set_keep_alive_max_count(1);
        // Handles each request before routing, so no routes need registering and any path reaches
        // the script.
        backend.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            Serve(req, res);
            return httplib::Server::HandlerResponse::Handled;
        });
        backendPort = backend.bind_to_any_port("127.0.0.1");
        if (backendPort <= 0) throw std::runtime_error("cpp-httplib could not bind 127.0.0.1");
        backendThread = std::thread([this] { backend.listen_after_bind(); });
        // A stop that lands before the listen loop starts is lost, so the
        // destructor may only run once the loop is up.
        while (!backend.is_running()) std::this_thread::yield();

        frontFd = BoundLoopbackSocket(frontPort);
        if (::listen(frontFd, 16) != 0) throw std::runtime_error("listen failed");
        // Bound but never listening: connections to it are refused.
        refusingFd = BoundLoopbackSocket(refusingPort);
        // Started last, because a connection accepted at once already uses frontFd and
        // backendPort.
        frontThread = std::thread([this] { Accept(); });
    }

    ~Impl() {
        stopping = true;
        {
            // Set under the mutex so that a delayed reply cannot check its condition, miss the
            // change and then sleep through the notification.
            std::lock_guard lock(mutex);
            releasedAll = true;
        }
        released.notify_all();
        ::shutdown(frontFd, SHUT_RDWR);
        // The order matters: once the accepting thread has ended, no connection can be added while
        // the list is joined. The backend stops after the relays that talk to it.
        frontThread.join();
        for (auto& t : connections) t.join();
        backend.stop();
        backendThread.join();
        ::close(frontFd);
        ::close(refusingFd);
    }

    std::optional<ScriptedReply> Find(const std::string& method, const std::string& path) {
        std::lock_guard lock(mutex);
        const auto it = script.find({method, path});
        if (it == script.end()) return std::nullopt;
        // Returns a copy, so the lock is not held during a delay and a later On does not alter a
        // reply already under way.
        return it->second;
    }

    void Accept() {
        while (WaitReadable(frontFd, stopping)) {
            const int client = ::accept4(frontFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) {
                if (stopping) return;
                continue;
            }
            // The thread owns the client socket and closes it however Relay returns, so each early
            // return there looks to the client like a dropped connection.
            connections.emplace_back([this, client] {
                Relay(client);
                ::close(client);
            });
        }
    }

    // Reads one request, records it, then either plays a connection fault or
    // hands the bytes to the httplib server and relays its answer.
    void Relay(int client) {
        std::string raw;
        std::size_t headEnd = std::string::npos;
        char buffer[16384];
        while (headEnd == std::string::npos && raw.size() < (1u << 20)) {
            if (!WaitReadable(client, stopping)) return;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            raw.append(buffer, static_cast<std::size_t>(n));
            // Searches everything read so far, since the blank line ending the head can be split
            // across two reads. Bytes after it already belong to the body.
            headEnd = raw.find("\r\n\r\n");
        }
        if (headEnd == std::string::npos) return;

        RecordedRequest request;
        std::size_t lineEnd = raw.find("\r\n");
        {
            const std::string line = raw.substr(0, lineEnd);
            // For "GET /a?x=1 HTTP/1.1" the blanks are at 3 and 10, giving the method "GET" and
            // the 6-character path "/a?x=1".
            const std::size_t a = line.find(' ');
            const std::size_t b = line.find(' ', a + 1);
            if (a == std::string::npos || b == std::string::npos) return;
            request.method = line.substr(0, a);
            request.path = line.substr(a + 1, b - a - 1);
        }
        std::size_t contentLength = 0;
        // The last header's line break is the one at headEnd, so the step past it ends the loop.
        // Without a Content-Length header the body counts as empty.
        for (std::size_t at = lineEnd + 2; at < headEnd;) {
            const std::size_t end = raw.find("\r\n", at);
            const std::string line = raw.substr(at, end - at);
            at = end + 2;
            const std::size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            request.headers.emplace_back(line.substr(0, colon), value);
            if (EqualsIgnoreCase(request.headers.back().first, "Content-Length")) {
                // A thread may not throw; a bad length drops the connection.
                char* end = nullptr;
                contentLength = std::strtoul(value.c_str(), &end, 10);
                // Rejects an empty value, trailing characters and anything above 64 MiB, before
                // the body is buffered.
                if (end == value.c_str() || *end != '\0' || contentLength > (64u << 20)) return;
            }
        }
        while (raw.size() < headEnd + 4 + contentLength) {
            if (!WaitReadable(client, stopping)) return;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            raw.append(buffer, static_cast<std::size_t>(n));
        }
        // Bytes beyond the declared length are neither recorded nor forwarded.
        request.body = raw.substr(headEnd + 4, contentLength);
        const std::string method = request.method;
        // Script keys carry no query, so "/a?x=1" is looked up as "/a", while the recorded request
        // keeps the full path. Both strings are taken before the request is moved away.
        const std::string path = request.path.substr(0, request.path.find('?'));
        {
            std::lock_guard lock(mutex);
            // Recorded before any reply is chosen, so dropped and unscripted requests count as
            // well, and a client holding its answer can already find its request here.
            requests.push_back(std::move(request));
        }
        const auto reply = Find(method, path);
        if (reply && reply->action == ScriptedReply::Action::Close) return;

        const int upstream = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(backendPort));
        if (upstream < 0) return;
        if (::connect(upstream, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            !WriteAll(upstream, std::string_view(raw).substr(0, headEnd + 4 + contentLength))) {
            ::close(upstream);
            return;
        }
        while (WaitReadable(upstream, stopping)) {
            const ssize_t n = ::recv(upstream, buffer, sizeof buffer, 0);
            if (n <= 0 || !WriteAll(client, std::string_view(buffer, static_cast<std::size_t>(n)))) break;
        }
        ::close(upstream);
    }

    void Serve(const httplib::Request& req, httplib::Response& res) {
        const auto reply = Find(req.method, req.path);
        if (!reply) {
            res.status = 404;
            res.set_content("no scripted reply for " + req.method + " " + req.path, "text/plain");
            return;
        }
        if (reply->delay.count() > 0) {
            std::unique_lock lock(mutex);
            // Waiting gives up the mutex, so other connections carry on meanwhile. The wait ends
            // when the delay runs out, on Release or at destruction.
            released.wait_for(lock, reply->delay, [&] { return stopping || releasedAll; });
        }
        res.status = reply->status;
        for (const auto& [name, value] : reply->headers) res.set_header(name, value);
        if (reply->action == ScriptedReply::Action::Truncate) {
            // Copied into the provider, which httplib calls after Serve has returned and its local
            // reply is gone.
            const std::string body = reply->body;
            const std::size_t sent = std::min(reply->truncateAt, body.size());
            // Announces the full length but stops early: with a 10-byte body and truncateAt 4, the
            // first call writes 4 bytes, the next starts at offset 4 and returns false, which
            // aborts the reply. A truncateAt of 10 or more sends the whole body.
            res.set_content_provider(body.size(), "application/octet-stream",
                                     [body, sent](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset < sent) sink.write(body.data() + offset, sent - offset);
                                         return offset < sent;
                                     });
            return;
        }
        res.set_content(reply->body, "text/plain");
    }
};

LoopbackHttpServer::LoopbackHttpServer() : impl_(std::make_unique<Impl>()) {}
LoopbackHttpServer::~LoopbackHttpServer() = default;

int LoopbackHttpServer::Port() const {
    return impl_->frontPort;
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->frontPort) + std::string(path);
}

// The port stays bound for the server's lifetime, so no other process can start listening on it
// and turn the refusal into a connection.
std::string LoopbackHttpServer::RefusingUrl(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->refusingPort) + std::string(path);
}

void LoopbackHttpServer::On(std::string method, std::string path, ScriptedReply reply) {
    std::lock_guard lock(impl_->mutex);
    // A second reply for the same method and path replaces the first; a reply stays in force for
    // any number of requests.
    impl_->script[{std::move(method), std::move(path)}] = std::move(reply);
}

void LoopbackHttpServer::Release() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->releasedAll = true;
    }
    impl_->released.notify_all();
}

// Returns a snapshot, as connection threads may append while the caller reads.
std::vector<RecordedRequest> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

std::size_t LoopbackHttpServer::RequestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests.size();
}

bool StepFramesUntil(const std::function<bool()>& done, std::chrono::milliseconds guard) {
    const auto deadline = std::chrono::steady_clock::now() + guard;
    // The condition is tested before the deadline, so one met by the last step still counts, and
    // one already true steps no frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Zero-length frames let the engine pick up finished work without advancing game time; the
        // guard runs on the real clock.
        Engine::Step(0.0f);
        std::this_thread::yield();
    }
    return true;
}

}  // namespace Vell::Test

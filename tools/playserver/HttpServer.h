#pragma once
// The installed cpp-httplib is the compiled build; its class layout depends on
// the same switches it was built with.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace PlayServer {

// The library's server with its connections kept apart from its workers. A
// connection waits for its next request in one poller, holding no worker, so
// that silent connections cannot starve the rest; a worker takes it once
// bytes arrive, and the request then has deadlines of its own that slow bytes
// cannot push back: its header within kHeaderSeconds and the whole of it
// within kRequestSeconds.
class HttpServer final : public httplib::Server {
public:
    static constexpr int kWorkers = 32;
    static constexpr int kHeaderSeconds = 2;
    static constexpr int kRequestSeconds = 10;
    // Connections waiting beyond it close the one that waited longest.
    static constexpr std::size_t kMaxWaiting = 512;

    HttpServer();
    ~HttpServer() override;
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // How long a connection waits for a request, its first one included.
    void SetIdleWait(std::chrono::seconds wait) { idleWait_ = wait; }
    // After binding: the library listens with a queue of five, so that a
    // burst of connections waits out the system's retry of a second each.
    void WidenBacklog();

private:
    using Clock = std::chrono::steady_clock;
    struct Waiting {
        socket_t sock;
        Clock::time_point until;
    };
    class Workers;
    class DeadlineStream;

    bool process_and_close_socket(socket_t sock) override;
    void Serve(socket_t sock);
    void Wait(socket_t sock);
    void StartWaiting(httplib::TaskQueue* workers);
    void StopWaiting();
    void PollLoop();

    std::chrono::seconds idleWait_{1};
    std::mutex mutex_;
    std::vector<Waiting> waiting_;
    httplib::TaskQueue* workers_ = nullptr;  // the pool of the listen under way, while it takes work
    bool stopped_ = true;
    std::atomic<bool> stopping_{false};
    int wake_[2] = {-1, -1};
    std::thread poller_;
};

}  // namespace PlayServer

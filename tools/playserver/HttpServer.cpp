/*
 * Serves HTTP with one poller thread watching idle connections and a pool of workers that handle
 * one request at a time. An accepted socket goes through Wait into waiting_; PollLoop takes it out
 * once bytes arrive and queues Serve, which answers one request and either returns it to Wait or
 * closes it. A socket is thus in waiting_ or in one worker's hands, not both. mutex_ guards
 * waiting_, workers_ and stopped_, while stopping_ is atomic because streams read it without the
 * lock. Bytes on the wake_ pipe make the poller look again.
 */
#include "tools/playserver/HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>

namespace PlayServer {
namespace {

constexpr int kWriteSeconds = 5;
// A blocked read or write looks this often whether the server is stopping.
constexpr std::chrono::milliseconds kSlice{100};

void Close(socket_t sock) {
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
}

}  // namespace

// The library's pool, which stops the waiting connections before its workers.
class HttpServer::Workers final : public httplib::TaskQueue {
public:
    Workers(HttpServer& owner, std::size_t count) : owner_(owner), pool_(count) {}
    void enqueue(std::function<void()> fn) override { pool_.enqueue(std::move(fn)); }
    // StopWaiting joins the poller, which enqueues into this pool, so no task can come in once the
    // pool shuts down. Workers still finishing a request find stopped_ set in Wait and close their
    // socket.
    void shutdown() override {
        owner_.StopWaiting();
        pool_.shutdown();
    }

private:
    HttpServer& owner_;
    httplib::ThreadPool pool_;
};

// A connection read without buffering, so that what follows one request stays
// on the socket for the next; the header's bytes are counted to know when the
// shorter deadline ends.
class HttpServer::DeadlineStream final : public httplib::Stream {
public:
    DeadlineStream(socket_t sock, const std::atomic<bool>& stopping)
        : sock_(sock),
          stopping_(stopping),
          start_(Clock::now()),
          deadline_(start_ + std::chrono::seconds(kHeaderSeconds)) {}

    // True when a read gave up at its deadline or for the server's stop.
    bool Cut() const { return cut_; }

    bool is_readable() const override { return Ready(POLLIN, deadline_); }
    bool is_writable() const override {
        return Ready(POLLOUT, Clock::now() + std::chrono::seconds(kWriteSeconds));
    }

    ssize_t read(char* ptr, size_t size) override {
        for (;;) {
            // MSG_DONTWAIT keeps recv from blocking, so that all waiting happens in Ready, which
            // watches the deadline and the stop.
            const ssize_t n = ::recv(sock_, ptr, size, MSG_DONTWAIT);
            if (n >= 0) {
                Track(ptr, static_cast<std::size_t>(n));
                return n;
            }
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
            if (!Ready(POLLIN, deadline_)) {
                cut_ = true;
                return -1;
            }
        }
    }

    ssize_t write(const char* ptr, size_t size) override {
        const Clock::time_point until = Clock::now() + std::chrono::seconds(kWriteSeconds);
        for (;;) {
            // May send only part of the data and returns that count; MSG_NOSIGNAL turns a vanished
            // peer into an error instead of a SIGPIPE that would end the process.
            const ssize_t n = ::send(sock_, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n >= 0) return n;
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
            if (!Ready(POLLOUT, until)) return -1;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(false, ip, port); }
    socket_t socket() const override { return sock_; }

private:
    // Waits for the socket until the time given, in slices so that a stop is seen.
    bool Ready(short events, Clock::time_point until) const {
        for (;;) {
            if (stopping_) return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0) return false;
            pollfd fd{sock_, events, 0};
            // With 250 ms left the polls last 100, 100 and 50 ms. An error or hang-up also counts
            // as ready and shows in the next recv or send.
            const int n = ::poll(&fd, 1, static_cast<int>(std::min(left, kSlice).count()));
            if (n > 0) return true;
            if (n < 0 && errno != EINTR) return false;
        }
    }

    // The header ends at its empty line; the body then has until the whole request's deadline.
    void Track(const char* data, std::size_t n) {
        for (std::size_t i = 0; i < n && !headerRead_; ++i) {
            // Keeps the last four bytes across calls, so a CR LF CR LF split between two reads is
            // still found.
            last4_ = (last4_ << 8) | static_cast<unsigned char>(data[i]);
            if (last4_ == 0x0D0A0D0Au) {
                headerRead_ = true;
                // Counted from start_, not from now: a header finished after 1.5 s leaves 8.5 s
                // for the body.
                deadline_ = start_ + std::chrono::seconds(kRequestSeconds);
            }
        }
    }

    void Address(bool peer, std::string& ip, int& port) const {
        sockaddr_storage addr{};
        socklen_t length = sizeof addr;
        auto* any = reinterpret_cast<sockaddr*>(&addr);
        if ((peer ? ::getpeername(sock_, any, &length) : ::getsockname(sock_, any, &length)) != 0) return;
        char text[INET6_ADDRSTRLEN] = {};
        if (addr.ss_family == AF_INET) {
            const auto* v4 = reinterpret_cast<const sockaddr_in*>(&addr);
            ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
            port = ntohs(v4->sin_port);
        } else if (addr.ss_family == AF_INET6) {
            const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&addr);
            ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
            port = ntohs(v6->sin6_port);
        }
        ip = text;
    }

    socket_t sock_;
    const std::atomic<bool>& stopping_;
    // Has to stay ahead of deadline_, whose initialiser uses it.
    Clock::time_point start_;
    Clock::time_point deadline_;
    std::uint32_t last4_ = 0;
    bool headerRead_ = false;
    mutable bool cut_ = false;
};

HttpServer::HttpServer() {
    // Non-blocking at both ends: a wake-up never stalls on a full pipe, and the draining loop in
    // PollLoop ends when the pipe is empty.
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "the play server's wake-up pipe");
    new_task_queue = [this] {
        auto* workers = new Workers(*this, kWorkers);
        StartWaiting(workers);
        return workers;
    };
}

HttpServer::~HttpServer() {
    // The poller has to be gone before its pipe is closed.
    StopWaiting();
    ::close(wake_[0]);
    ::close(wake_[1]);
}

void HttpServer::WidenBacklog() {
    if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, SOMAXCONN);
}

// Called on a worker for each accepted connection: it waits for its first
// request with the others instead.
bool HttpServer::process_and_close_socket(socket_t sock) {
    Wait(sock);
    return true;
}

void HttpServer::Serve(socket_t sock) {
    DeadlineStream stream(sock, stopping_);
    bool closed = false;
    const bool served = process_request(stream, false, closed, nullptr);
    // After a cut request the rest of its bytes could still arrive and be taken for a new one, so
    // that socket is closed. Once Wait has it, another worker may already be using it, so nothing
    // here touches it again.
    if (served && !closed && !stream.Cut())
        Wait(sock);
    else
        Close(sock);
}

void HttpServer::Wait(socket_t sock) {
    std::optional<socket_t> dropped;
    {
        std::lock_guard lock(mutex_);
        if (stopped_) {
            dropped = sock;
        } else {
            if (waiting_.size() >= kMaxWaiting) {
                const auto oldest =
                    std::min_element(waiting_.begin(), waiting_.end(),
                                     [](const Waiting& a, const Waiting& b) { return a.until < b.until; });
                dropped = oldest->sock;
                waiting_.erase(oldest);
            }
            waiting_.push_back({sock, Clock::now() + idleWait_});
        }
    }
    if (dropped) Close(*dropped);
    // Without this byte the poller would learn of the socket only when its current poll ends, up
    // to a second later. A failed write on a full pipe does no harm, as the pipe is readable
    // already.
    const char wake = 1;
    (void)!::write(wake_[1], &wake, 1);
}

void HttpServer::StartWaiting(httplib::TaskQueue* workers) {
    std::lock_guard lock(mutex_);
    workers_ = workers;
    stopped_ = false;
    stopping_ = false;
    poller_ = std::thread([this] { PollLoop(); });
}

void HttpServer::StopWaiting() {
    std::vector<Waiting> closing;
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return;
        stopped_ = true;
        stopping_ = true;
        workers_ = nullptr;
        closing.swap(waiting_);
    }
    const char wake = 1;
    (void)!::write(wake_[1], &wake, 1);
    // The lock is released by now, since the poller needs it to see stopped_; the sockets are
    // closed only after the join, so none is closed while still being polled.
    if (poller_.joinable()) poller_.join();
    for (const Waiting& w : closing) Close(w.sock);
}

void HttpServer::PollLoop() {
    std::vector<Waiting> watched;
    std::vector<pollfd> fds;
    std::vector<socket_t> expired;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopped_) return;
            // A copy, so that poll runs without the lock and Wait is not held up.
            watched = waiting_;
        }
        Clock::time_point next = Clock::now() + std::chrono::seconds(1);
        // Slot 0 is the pipe, so watched[i] belongs to fds[i + 1].
        fds.assign(1, pollfd{wake_[0], POLLIN, 0});
        for (const Waiting& w : watched) {
            fds.push_back(pollfd{w.sock, POLLIN, 0});
            next = std::min(next, w.until);
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
        // A deadline already past gives a negative wait, which poll would take as endless, hence
        // the clamp at 0. The sleep keeps a failing poll from spinning.
        if (::poll(fds.data(), fds.size(), static_cast<int>(std::max<decltype(wait)>(wait, 0))) < 0 &&
            errno != EINTR)
            std::this_thread::sleep_for(kSlice);
        if (fds[0].revents != 0) {
            char drain[64];
            while (::read(wake_[0], drain, sizeof drain) > 0) {
            }
        }
        const Clock::time_point now = Clock::now();
        expired.clear();
        {
            std::lock_guard lock(mutex_);
            if (stopped_) return;
            for (std::size_t i = 0; i < watched.size(); ++i) {
                const bool ready = fds[i + 1].revents != 0;
                if (!ready && watched[i].until > now) continue;
                // One closed meanwhile, or another connection under the same number, is not this one.
                const auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const Waiting& w) {
                    return w.sock == watched[i].sock && w.until == watched[i].until;
                });
                if (it == waiting_.end()) continue;
                const socket_t sock = it->sock;
                waiting_.erase(it);
                // Queued under the lock: stopped_ is false here, so StopWaiting has not yet
                // cleared workers_.
                if (ready)
                    workers_->enqueue([this, sock] { Serve(sock); });
                else
                    expired.push_back(sock);
            }
        }
        for (const socket_t sock : expired) Close(sock);
    }
}

}  // namespace PlayServer

/*
 * Runs HTTP requests side by side on one libcurl multi handle, without blocking the caller. Send
 * checks and queues a request, and nothing moves until Poll is called, so the owner has to keep
 * polling. Poll lets libcurl work, turns finished transfers into responses, applies the time-outs
 * and then runs the completions. Requests refused at the start take the same route, so their
 * errors also arrive through Poll. A transfer stays at one address while libcurl holds pointers
 * into it, and its handle leaves the multi handle before it is destroyed.
 */
#include "Vell/Platform/Http/CurlHttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string_view>

#include "Vell/Core/Guard.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"

namespace Vell {

// One counter serves all clients, so ids do not repeat between them. It starts at 1, which keeps 0
// for a Transfer that has no id yet.
HttpRequestId IHttpClient::NextId() {
    static std::atomic<HttpRequestId> next{1};
    return next++;
}

namespace {

// One request from Send to its completion. libcurl is given raw pointers to this object, its error
// buffer and its request body, so it must not be copied or moved; lists hold it by unique_ptr and
// move just the pointer.
struct Transfer {
    HttpRequestId id = 0;
    HttpRequest request;
    IHttpClient::Completion done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    double start = 0.0;
    bool connected = false;
    std::string body;
    // Largest body accepted, in bytes. body never grows past it, and OnBody's arithmetic relies on
    // that.
    std::size_t maxBody = 0;
    bool bodyOverBound = false;
    std::string statusLine;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Set when the request failed before or instead of a transfer.
    bool finished = false;
    HttpResponse response;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The easy handle goes first because it refers to the header list until it is cleaned up.
        // By now it must have been taken off the multi handle.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

// libcurl calls these from inside curl_multi_perform; nothing may throw
// through them, so failures become "stop this transfer".
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) noexcept {
    auto* t = static_cast<Transfer*>(user);
    try {
        const std::size_t n = size * count;
        // Compares with the room left rather than adding, so the sum cannot overflow. With a bound
        // of 100 and 90 bytes held, 10 more fit and 11 stop the transfer.
        if (n > t->maxBody - t->body.size()) {
            t->bodyOverBound = true;
            // Returning fewer bytes than were offered makes libcurl abort with a write error; the
            // flag lets Complete tell this case from other failures.
            return 0;
        }
        t->body.append(data, n);
        return n;
    } catch (...) {
        return 0;
    }
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) noexcept {
    auto* t = static_cast<Transfer*>(user);
    try {
        std::string_view line(data, size * count);
        // Each reply in a redirect chain brings its own status line, and the later one overwrites
        // the earlier, so the text ends up matching the final status.
        if (line.starts_with("HTTP/")) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
            t->statusLine.assign(line);
        }
        return size * count;
    } catch (...) {
        return 0;
    }
}

// Runs once the connection is up (new or reused), just before the request goes
// out: from here on the connect time-out no longer applies.
int OnConnected(void* user, char*, char*, int, int) noexcept {
    static_cast<Transfer*>(user)->connected = true;
    return CURL_PREREQFUNC_OK;
}

// Called for each socket libcurl wants to open, with the address already resolved. It therefore
// also covers connections made for a redirect, which the host check in Configure does not see.
curl_socket_t OpenLoopbackOnly(void*, curlsocktype, curl_sockaddr* address) noexcept {
    if (address->family != AF_INET) return CURL_SOCKET_BAD;
    const auto* in = reinterpret_cast<const sockaddr_in*>(&address->addr);
    if (in->sin_addr.s_addr != htonl(INADDR_LOOPBACK)) return CURL_SOCKET_BAD;
    return socket(address->family, address->socktype, address->protocol);
}

// A line break inside a header would end it early and turn the remainder into another line of the
// request.
bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Scheme and host as libcurl will read them, so the checks here see what the
// transfer would use.
bool ParseUrl(const std::string& url, std::string& scheme, std::string& host) {
    CURLU* u = curl_url();
    if (!u) return false;
    // With no flags set libcurl does not guess a scheme, so a URL without one is rejected here.
    bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* part = nullptr;
    if (ok && curl_url_get(u, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
        // The part is allocated by libcurl: copy it, then give it back with curl_free.
        scheme = part;
        curl_free(part);
    } else {
        ok = false;
    }
    part = nullptr;
    if (ok && curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = part;
        curl_free(part);
    } else {
        ok = false;
    }
    curl_url_cleanup(u);
    return ok;
}

// No complete reply came, so there is no status: a transfer cut after its
// status line names that status in the error text only.
HttpResponse NetworkFailure(std::string error, long status = 0) {
    // The status goes into the text alone. A transfer cut after a 200 reads "... (after status
    // 200)" and is still a network failure, so callers cannot take it for a reply.
    HttpResponse r;
    r.error = std::move(error);
    if (status > 0) r.error += " (after status " + std::to_string(status) + ")";
    r.errorKind = HttpErrorKind::Network;
    return r;
}

}  // namespace

struct CurlHttpClient::Impl {
    Options options;
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;
    // Finished transfers whose completions are being run; one may abort another.
    std::vector<std::unique_ptr<Transfer>>* delivering = nullptr;

    // libcurl's global set-up must run once before other use, however many clients are created.
    explicit Impl(Options o) : options(o) {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi = curl_multi_init();
    }
    ~Impl() {
        // Handles come off the multi handle first, then the transfers clean up their easy handles,
        // then the multi handle itself goes. Finished transfers were already taken off.
        // Completions of pending requests are not run.
        for (auto& t : transfers)
            if (t->easy && !t->finished) curl_multi_remove_handle(multi, t->easy);
        transfers.clear();
        curl_multi_cleanup(multi);
    }

    // Ends a transfer early with the given response. It stays in the list, marked finished, until
    // Poll collects it.
    void Fail(Transfer& t, HttpResponse response) {
        if (t.easy && !t.finished) curl_multi_remove_handle(multi, t.easy);
        t.finished = true;
        t.response = std::move(response);
    }

    // Returns an error text when the request cannot be sent as given.
    std::string Configure(Transfer& t) {
        // An empty result means the transfer is on the multi handle. After an error text it is
        // not, and Send frees whatever easy handle was made.
        const HttpRequest& r = t.request;
        std::string scheme, host;
        if (!ParseUrl(r.url, scheme, host)) return "Malformed URL";
        std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (scheme != "http" && scheme != "https") return "Unsupported protocol";
        if (options.loopbackOnly && host != "127.0.0.1") return "Blocked: only 127.0.0.1 may be contacted";
        // The method is written into the request line, where a space or line break would split it.
        if (r.method.empty() || r.method.find_first_of(" \r\n") != std::string::npos) return "Invalid method";
        for (const auto& [name, value] : r.headers) {
            if (name.empty() || HasLineBreak(name) || HasLineBreak(value) ||
                name.find(':') != std::string::npos)
                return "Invalid header";
            // curl_slist_append copies the text, so the temporary string may go at once.
            t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
            if (!t.headers) return "Out of memory";
        }
        // libcurl would otherwise wait for a 100-continue on large bodies.
        t.headers = curl_slist_append(t.headers, "Expect:");

        t.easy = curl_easy_init();
        if (!t.easy) return "Out of memory";
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // The scheme check above sees just the first URL; this holds redirects to the same two
        // protocols.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 32L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps libcurl from using signals, which act on the whole process and would disturb other
        // threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        // Lets Poll get from a finished easy handle back to its Transfer.
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &OnConnected);
        curl_easy_setopt(e, CURLOPT_PREREQDATA, &t);
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        if (options.loopbackOnly) {
            curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, &OpenLoopbackOnly);
            curl_easy_setopt(e, CURLOPT_PROXY, "");
            // The star matches every host, so a proxy named in the environment is not used.
            curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
        }
        // NOBODY tells libcurl not to wait for a body, which a HEAD reply lacks even when it
        // states a length. A body set on such a request is not sent.
        if (r.method == "HEAD") {
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        } else if (r.method != "GET" || !r.body.empty()) {
            // POSTFIELDS makes the request a POST, so other methods need their name put back. A
            // PUT with an empty body sets just the name, a GET with a body sets name and body, and
            // a plain GET skips this branch as libcurl's default.
            if (r.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
            if (r.method == "POST" || !r.body.empty()) {
                // The explicit size lets the body contain zero bytes. POSTFIELDS keeps the pointer
                // without copying, so request.body must stay unchanged until the transfer ends.
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
                curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
            }
        }
        // Comes last, once the handle is fully set up.
        if (curl_multi_add_handle(multi, e) != CURLM_OK) return "Could not start the request";
        return {};
    }

    void Complete(Transfer& t, CURLcode code) {
        curl_multi_remove_handle(multi, t.easy);
        t.finished = true;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        // Checked before the code, because stopping in OnBody shows up there as a plain write
        // error that would hide the real cause.
        if (t.bodyOverBound) {
            t.response = NetworkFailure("Response body larger than " + std::to_string(t.maxBody) + " bytes");
            return;
        }
        if (code != CURLE_OK) {
            // The error buffer holds the more specific text but may be empty, so the general text
            // for the code stands in.
            t.response = NetworkFailure(t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code), status);
            return;
        }
        t.response.status = status;
        t.response.body = std::move(t.body);
        // An error status is still a complete reply: a 404 keeps its status and body and gains an
        // Http error. Lower codes leave the error unset.
        if (status >= 400) {
            t.response.errorKind = HttpErrorKind::Http;
            t.response.error = t.statusLine.empty() ? "HTTP " + std::to_string(status) : t.statusLine;
        }
    }

    void CheckTimeouts(double now) {
        for (auto& t : transfers) {
            if (t->finished) continue;
            const double elapsed = now - t->start;
            // A limit of zero or less is off. With a timeout of 10 and a connectTimeout of 3, an
            // unconnected request fails at 3, while a connected one may run until 10. If both are
            // due, the whole-request limit names the error.
            if (t->request.timeout > 0.0 && elapsed >= t->request.timeout)
                Fail(*t, NetworkFailure("Request timeout"));
            else if (t->request.connectTimeout > 0.0 && !t->connected && elapsed >= t->request.connectTimeout)
                Fail(*t, NetworkFailure("Connection timeout"));
        }
    }
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}
CurlHttpClient::CurlHttpClient(Options options) : impl_(std::make_unique<Impl>(options)) {}
CurlHttpClient::~CurlHttpClient() = default;

HttpRequestId CurlHttpClient::Send(HttpRequest request, Completion onDone) {
    auto t = std::make_unique<Transfer>();
    t->id = NextId();
    t->request = std::move(request);
    t->done = std::move(onDone);
    t->start = Time::realtimeSinceStartup;
    t->maxBody = impl_->options.maxResponseBytes;
    if (std::string error = impl_->Configure(*t); !error.empty()) {
        // Reported at the next poll like any other failure, never inside Send.
        if (t->easy) curl_easy_cleanup(std::exchange(t->easy, nullptr));
        t->finished = true;
        t->response = NetworkFailure(std::move(error));
    }
    // Read before the push, which moves t away and leaves it null.
    const HttpRequestId id = t->id;
    impl_->transfers.push_back(std::move(t));
    return id;
}

// True means the completion will not run. During delivery a request may have left the list
// already, so the batch being delivered is searched too; there, clearing done cancels it. A
// completion aborting its own request gets false, as Poll has already taken its done.
bool CurlHttpClient::Abort(HttpRequestId id) {
    auto& list = impl_->transfers;
    const auto it = std::find_if(list.begin(), list.end(), [id](const auto& t) { return t->id == id; });
    if (it == list.end()) {
        if (!impl_->delivering) return false;
        for (auto& t : *impl_->delivering)
            if (t->id == id && t->done) {
                t->done = nullptr;
                return true;
            }
        return false;
    }
    // The handle must leave the multi handle before erase destroys the Transfer and cleans it up.
    if ((*it)->easy && !(*it)->finished) curl_multi_remove_handle(impl_->multi, (*it)->easy);
    list.erase(it);
    return true;
}

void CurlHttpClient::AbortAll() {
    // The batch belongs to the running Poll, which is looping over it, so entries are silenced
    // rather than removed.
    if (impl_->delivering)
        for (auto& t : *impl_->delivering) t->done = nullptr;
    for (auto& t : impl_->transfers)
        if (t->easy && !t->finished) curl_multi_remove_handle(impl_->multi, t->easy);
    impl_->transfers.clear();
}

std::size_t CurlHttpClient::PendingCount() const {
    // Includes refused requests waiting for the next Poll, but not those whose completions are
    // being delivered.
    return impl_->transfers.size();
}

void CurlHttpClient::Poll() {
    if (impl_->transfers.empty()) return;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* user = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &user);
        // Copied out first, because Complete removes the handle from the multi handle and the
        // message is not valid after that.
        const CURLcode code = message->data.result;
        impl_->Complete(*static_cast<Transfer*>(user), code);
    }
    // Runs after the finished transfers are read, so a reply that arrives in the same poll as its
    // deadline still counts.
    impl_->CheckTimeouts(Time::realtimeSinceStartup);

    // Completions may send or abort; take the finished ones out first.
    std::vector<std::unique_ptr<Transfer>> finished;
    auto& list = impl_->transfers;
    // Keeps the order in which requests were sent, so completions of one batch run in that order,
    // not in the order of finishing.
    for (auto it = list.begin(); it != list.end();) {
        if ((*it)->finished) {
            finished.push_back(std::move(*it));
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    impl_->delivering = &finished;
    for (auto& t : finished) {
        // Taken out before the call, so that Abort can tell a completion already started from one
        // still waiting.
        Completion done = std::exchange(t->done, nullptr);
        if (done) Guard([&] { done(t->response); });
    }
    // Must be cleared before finished goes out of scope, or a later Abort would look into a
    // destroyed list.
    impl_->delivering = nullptr;
}

}  // namespace Vell

/*
 * Carries protobuf requests to the server over HTTP and hands back the replies. Send wraps a
 * message in an envelope with the account and client identity and queues it; Loop takes the front
 * request, encodes it, waits for the exchange and runs the callback, so queued requests go out one
 * at a time and in order. SendImmediate skips the queue and may overlap the loop's exchange. On
 * both paths subscribers get the parts of a decoded reply before the requester does. The queue,
 * hooks and settings share one State, and nothing drains the queue until Startup has run.
 */
#include "Oru/App/Net/ApiManager.h"

#include <fmt/format.h>

#include <deque>
#include <vector>

#include "App/Protobuf/KeepTextAsSent.h"
#include "App/Protobuf/Oru.pb.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/Core/EventSystems/StringEventSystem.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/DeviceClock.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Platform/Application.h"
#include "Vell/Platform/Http/Http.h"
#include "Vell/Platform/Net/Reachability.h"

namespace Oru::App {

namespace Protocol = ::App::Runtime::Protocol;
using Oru::Core::EventSystems::StringEventSystem;
using Oru::Core::EventSystems::TypeEventSystem;

// Gives the free functions and lambdas below a narrow way to the manager's own fields and
// construction.
struct ApiManagerAccess {
    static void AddIdle(ApiManager& m, float dt) { m.idleDuration_ += dt; }
    static void ResetIdle(ApiManager& m) { m.idleDuration_ = 0.0f; }
    static void SetLogin(ApiManager& m, bool v) { m.isLoginSuccess_ = v; }
    static void SetLoop(ApiManager& m) { m.loopRunning_ = true; }
    static ApiManager* Make() { return new ApiManager(); }
    static void Init(ApiManager& m) { m.OnSingletonInit(); }
};

namespace {

constexpr const char* kBinContentType = "application/x-protobuf";

struct State {
    std::unique_ptr<ApiManager> instance;
    // Requests the loop has not taken yet; the one in flight has already left.
    std::deque<std::unique_ptr<ApiManager::RequestData>> queue;
    // Emptied request objects, kept for reuse by Spawn.
    std::vector<std::unique_ptr<ApiManager::RequestData>> pool;
    std::string baseAddress;
    TransportHooks hooks;
    TransportSettings settings;
};

// The State is allocated once and then only assigned over, so a reference to it survives an engine
// reset while its contents do not.
State& S() {
    static State* state = [] {
        Vell::Engine::AddResetHook([] {
            // The reset destroys the loop's frame too, so no stale loop runs on.
            S() = State{};
        });
        return new State();
    }();
    return *state;
}

std::unique_ptr<ApiManager::RequestData> Spawn(std::string path, ::Client::ClientMessage cm,
                                               ReplyCallback cb) {
    State& s = S();
    std::unique_ptr<ApiManager::RequestData> rd;
    if (s.pool.empty()) {
        rd = std::make_unique<ApiManager::RequestData>();
    } else {
        rd = std::move(s.pool.back());
        s.pool.pop_back();
    }
    rd->path = std::move(path);
    rd->cm = std::move(cm);
    rd->callback = std::move(cb);
    return rd;
}

void Recycle(std::unique_ptr<ApiManager::RequestData> rd) {
    // Dropped at once: the captures may own objects, which would otherwise live as long as the
    // pooled entry.
    rd->callback = nullptr;
    rd->cm.Clear();
    S().pool.push_back(std::move(rd));
}

// Asks the hook each time and caches nothing, so a changed account counts from the next request
// on. No hook means no account.
std::optional<StoredAccount> Account() {
    const auto& f = S().hooks.account;
    return f ? f() : std::nullopt;
}

ClientIdentity Identity() {
    const auto& f = S().hooks.identity;
    if (f) return f();
    ClientIdentity id;
    id.version = Vell::Application::version();
    id.appIdentifier = Vell::Application::identifier();
    return id;
}

Protocol::Outcome EncodeRequest(const ::Client::ClientMessage& cm, std::string& body) {
    // A hook replaces the protocol's encoder for queued and immediate requests alike.
    if (const auto& f = S().hooks.encode) return f(cm, body);
    return Protocol::Encode(cm, body);
}

void ExitGame() {
    if (const auto& f = S().hooks.exitGame)
        f();
    else
        Vell::Application::Quit();
}

// Each exchange opens the overlay and closes it when its reply is in: of two
// overlapping exchanges the first to finish closes it.
class WaitingHold {
public:
    WaitingHold() {
        if (IAppDialogs* d = AppDialogs::Current()) d->ShowWaiting(0.0f, 1.0f);
    }
    ~WaitingHold() { Release(); }
    WaitingHold(const WaitingHold&) = delete;
    WaitingHold& operator=(const WaitingHold&) = delete;
    void Release() {
        // Both the early Release and the destructor come here. Only the first may close, since by
        // the second another exchange may have opened the overlay.
        if (released_) return;
        released_ = true;
        if (IAppDialogs* d = AppDialogs::Current()) d->CloseWaiting();
    }

private:
    bool released_ = false;
};

void ShowQuitAlert(std::string content) {
    IAppDialogs* d = AppDialogs::Current();
    if (d == nullptr) return;
    AlertParam p;
    p.content = std::move(content);
    p.onlyOneButton = true;
    p.btnConfirmText = "退出游戏";
    // The alert stays up after the press, so quitting is the only way on from it.
    p.dontCloseOnConfirm = true;
    p.btnConfirmCallback = [] { ExitGame(); };
    d->ShowAlert(std::move(p));
}

bool Reachable() {
    return Vell::Network::Reachability() != Vell::NetworkReachability::None;
}

// Waits until the device has some network; it does not tell whether the server answers.
Vell::Task<void> CheckNet() {
    if (!Reachable()) {
        if (IAppDialogs* d = AppDialogs::Current()) {
            AlertParam p;
            p.content = "网络连接失败，请检查网络环境是否正常！";
            p.onlyOneButton = true;
            p.btnConfirmText = "重试";
            p.btnConfirmIcon = "CommonAtlas/Common_Btn_1_1_M";
            // Retry starts a separate check, which shows the alert again if the network is still
            // down.
            p.btnConfirmCallback = [] { CheckNet().Forget(); };
            d->ShowAlert(std::move(p));
        }
    }
    // The first caller waits here on its own and goes on when the network is back, whether or not
    // the button was pressed.
    co_await Vell::WaitUntil([] { return Reachable(); });
}

// Server text may echo what it was sent: the token never reaches the log.
std::string ForLog(std::string text, const std::string& token) {
    constexpr std::size_t kMax = 512;
    // An empty token would match at every position and the loop would never end. Masking also has
    // to precede the cut below, which could otherwise leave the front part of a token that the
    // search no longer finds.
    if (!token.empty())
        for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at))
            text.replace(at, token.size(), "***");
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

// With transportFailed set, status and error describe the failed exchange. A null reply without it
// covers a body that did not decode, a subscriber that threw and a request that was never posted.
struct PostOutcome {
    ReplyPtr reply;  // null when missing or undecodable
    bool transportFailed = false;
    long status = 0;
    std::string error;  // the platform's text for a failed exchange
};

Vell::Task<PostOutcome> VellPostAsync(std::string path, std::string body) {
    // Read again at posting time: the header carries the current token, while the envelope's head
    // keeps the one from when the request was built.
    const std::optional<StoredAccount> account = Account();
    const std::string token = account ? account->accessToken : std::string();
    Vell::HttpRequest req;
    req.method = "POST";
    // The slash is added here, so a base address ending in one or a path starting with one would
    // give two.
    req.url = S().baseAddress + "/" + path;
    req.headers = {{"Content-Type", kBinContentType}, {"Access-Token", token}};
    req.body = std::move(body);
    req.connectTimeout = S().settings.connectTimeoutSeconds;
    req.timeout = S().settings.timeoutSeconds;
    const Vell::HttpResponse resp = co_await Vell::Http::SendAsync(std::move(req));
    if (!resp.IsSuccess()) {
        Vell::Log::Error(fmt::format("request {} failed: status {}, {}{}{}", path, resp.status, resp.error,
                                     resp.body.empty() ? "" : "\n", ForLog(resp.body, token)));
        co_return PostOutcome{nullptr, true, resp.status, resp.error};
    }
    Protocol::Decoded<::Server::ServerMessage> decoded = ApiManager::DecodeReply(resp.body);
    if (!decoded) {
        Vell::Log::Error(fmt::format("reply of {} could not be decoded: {}", path, decoded.error));
        co_return PostOutcome{nullptr, false, resp.status, {}};
    }
    // Subscribers run inside the exchange, so their work is done when the requester resumes. An
    // exception from one makes the whole reply count as missing, which ends in the quit alert.
    try {
        ApiManager::SendProtoMsg(decoded.envelope);
    } catch (const std::exception& e) {
        Vell::Log::Error(fmt::format("a subscriber failed on the reply of {}: {}", path, e.what()));
        co_return PostOutcome{nullptr, false, resp.status, {}};
    }
    co_return PostOutcome{std::move(decoded.envelope), false, resp.status, {}};
}

// Suspends its caller for good. When that caller is the loop's exchange, no later queued request
// goes out either.
Vell::Task<void> Forever() {
    co_await Vell::WaitUntil([] { return false; });
}

// One exchange; never ends for a reply it cannot go on from. A body that
// could not be encoded counts as a missing reply.
Vell::Task<ReplyPtr> InternalSend(std::string path, std::optional<std::string> body) {
    // The network comes first, so this exchange's overlay is not up while the retry alert waits
    // for a press.
    co_await CheckNet();
    auto hold = std::make_unique<WaitingHold>();
    PostOutcome out;
    if (body) out = co_await VellPostAsync(path, std::move(*body));
    if (out.transportFailed) {
        // The body stays out of the alert: it may be anything, the token included.
        ShowQuitAlert(fmt::format("{}: {}", out.status, out.error));
        // Released by hand because the next line never returns: the destructor would not run and
        // the overlay would stay up with the quit alert.
        hold->Release();
        co_await Forever();
    }
    hold->Release();
    const ReplyPtr& reply = out.reply;
    // A reply without a result cannot be judged; it is treated as a missing one.
    if (reply && !reply->has_result()) Vell::Log::Error(fmt::format("reply of {} has no result", path));
    const bool hasResult = reply && reply->has_result();
    // An unset timestamp reads as 0 and leaves the known server time alone. The time is taken even
    // from a reply that is refused just below.
    if (hasResult && reply->result().timestamp() >= 1)
        Oru::Core::Utils::TimeUtil::SetServerTime(static_cast<double>(reply->result().timestamp()));
    // Only a missing result and Exception stop the exchange; other error codes reach the
    // requester, who has to check them.
    if (!hasResult || reply->result().errcode() == ::Oru::ErrorCode_Exception) {
        ShowQuitAlert("服务器异常: " + (hasResult ? reply->result().errmsg() : std::string()));
        co_await Forever();
    }
    // Unlike the cases above this one goes on: the alert is shown, yet the requester still gets
    // the reply.
    if (reply->result().errcode() == ::Oru::ErrorCode_InvalidToken) ShowQuitAlert("无效访问");
    co_return reply;
}

Vell::Task<void> Loop() {
    for (;;) {
        State& s = S();
        ApiManager& self = ApiManager::Instance();
        if (s.queue.empty()) {
            // Each empty round adds one frame's time, unscaled so that slowed or paused game time
            // does not stretch the interval.
            ApiManagerAccess::AddIdle(self, Vell::Time::unscaledDeltaTime);
            // Nothing here resets the idle time; that happens when the loop next takes a request.
            // With an interval of 30, the first heartbeat comes on the first empty round that
            // brings the sum above 30, and not before login.
            if (self.IsLoginSuccess() && self.IdleDuration() > s.settings.sendHeartbeatInterval)
                Api::UserApi::Instance().Heartbeat();
        } else {
            ApiManagerAccess::ResetIdle(self);
            std::unique_ptr<ApiManager::RequestData> rd = std::move(s.queue.front());
            // Removed before the wait, so callers can queue more during the exchange without
            // disturbing this request.
            s.queue.pop_front();
            // Starts as an empty string to encode into. The reset on failure turns it into no body
            // at all, which keeps InternalSend from posting an empty request.
            std::optional<std::string> body(std::in_place);
            if (Protocol::Outcome enc = EncodeRequest(rd->cm, *body); !enc) {
                Vell::Log::Error(fmt::format("request {} could not be encoded: {}", rd->path, enc.error()));
                body.reset();
            }
            ReplyPtr reply = co_await InternalSend(rd->path, std::move(body));
            // Runs before the next request is taken; whatever it queues goes to the back.
            if (rd->callback) rd->callback(reply);
            Recycle(std::move(rd));
        }
        // Limits the loop to one queued request per frame, and lets an empty queue yield instead
        // of spinning.
        co_await Vell::NextFrame();
    }
}

}  // namespace

ApiManager& ApiManager::Instance() {
    State& s = S();
    if (!s.instance) {
        // Stored before Init runs, so code reached from there can call Instance() without building
        // a second manager.
        s.instance.reset(ApiManagerAccess::Make());
        ApiManagerAccess::Init(*s.instance);
    }
    return *s.instance;
}

void ApiManager::OnSingletonInit() {
    // The handlers look up Instance() when the event arrives and capture nothing, so they hold no
    // pointer to an old manager. Login turns heartbeats on, an account switch turns them off until
    // the next login.
    TypeEventSystem::Global().Register<Events::LoginSuccessEvent>(
        [](const Events::LoginSuccessEvent&) { ApiManagerAccess::SetLogin(Instance(), true); });
    TypeEventSystem::Global().Register<SwitchAccountEvent>(
        [](const SwitchAccountEvent&) { ApiManagerAccess::SetLogin(Instance(), false); });
}

// To be called once per run: each call starts a loop of its own, and two loops would take requests
// from the same queue side by side.
void ApiManager::Startup(std::string baseAddress) {
    BaseAddress(std::move(baseAddress));
    ApiManager& self = Instance();
    ApiManagerAccess::SetLoop(self);
    Loop().Forget();
}

const std::string& ApiManager::BaseAddress() {
    return S().baseAddress;
}
// The address is read when a request is posted, so a new one also applies to requests already
// queued.
void ApiManager::BaseAddress(std::string baseAddress) {
    S().baseAddress = std::move(baseAddress);
}
// Replaces the whole set: a hook left empty in the new one falls back to its default.
void ApiManager::SetHooks(TransportHooks hooks) {
    S().hooks = std::move(hooks);
}
std::optional<StoredAccount> ApiManager::CurrentAccount() {
    return Account();
}
ClientIdentity ApiManager::CurrentIdentity() {
    return Identity();
}
// Writable in place; the loop and each post read the values as they go, so a change needs no
// restart.
TransportSettings& ApiManager::Settings() {
    return S().settings;
}
std::size_t ApiManager::QueueCount() const {
    return S().queue.size();
}

::Client::ClientMessage ApiManager::GetClientMessage() {
    ::Client::ClientMessage cm;
    ::Oru::ProtoHead* head = cm.mutable_protohead();
    const ClientIdentity id = Identity();
    const std::optional<StoredAccount> account = Account();
    head->set_platform(id.platform);
    head->set_channel(id.channel);
    // The head carries whole seconds: 1700000000123 ms becomes 1700000000.
    head->set_timestamp(Vell::DeviceClock::UnixMilliseconds() / 1000);
    head->set_version(id.version);
    // Without a stored account the head names user 0 and an empty token.
    head->set_userid(account ? account->userId : 0);
    head->set_accesstoken(account ? account->accessToken : std::string());
    head->set_appidentifier(id.appIdentifier);
    return cm;
}

namespace {
// The head and the request, or an error when the type has no envelope field.
Protocol::Outcome Build(::Client::ClientMessage& cm, const google::protobuf::Message* msg) {
    cm = ApiManager::GetClientMessage();
    // A null message means a request told by its path alone; the head still goes out.
    if (msg == nullptr) return Protocol::Outcome::Ok();
    return Protocol::Pack(cm, *msg);
}
}  // namespace

bool ApiManager::Send(std::string path, const google::protobuf::Message* msg, ReplyCallback callback) {
    ::Client::ClientMessage cm;
    // Head and message are fixed now, not when the loop gets to them, so msg need only live
    // through this call. After a false return the callback never runs.
    if (Protocol::Outcome built = Build(cm, msg); !built) {
        Vell::Log::Error(fmt::format("request {} not sent: {}", path, built.error()));
        return false;
    }
    S().queue.push_back(Spawn(std::move(path), std::move(cm), std::move(callback)));
    return true;
}

Vell::Task<ReplyPtr> ApiManager::SendImmediate(std::string path, const google::protobuf::Message* msg) {
    ::Client::ClientMessage cm;
    // Built and encoded ahead of the first co_await, so msg is not touched after it.
    Protocol::Outcome built = Build(cm, msg);
    std::string body;
    if (built) built = EncodeRequest(cm, body);
    if (!built) {
        const std::string error = fmt::format("request {} not sent: {}", path, built.error());
        Vell::Log::Error(error);
        // The awaiting caller gets the refusal as an exception. This includes a failed encoding,
        // which for a queued request ends in the quit alert instead.
        throw Vell::ArgumentError(error, "msg");
    }
    ReplyPtr reply = co_await InternalSend(std::move(path), std::move(body));
    co_return reply;
}

Oru::Core::EventSystems::UnregisterHandle ApiManager::Subscribe(const std::string& key,
                                                                ProtoMsgHandler handler) {
    // Handlers sit on the global bus, not in State, and hear a reply part only if their key equals
    // the one SendProtoMsg takes from the field.
    return StringEventSystem::Global().Register<ProtoMsgPtr>(key, std::move(handler));
}

void ApiManager::Unsubscribe(const std::string& key, const ProtoMsgHandler& handler) {
    StringEventSystem::Global().Unregister<ProtoMsgPtr>(key, handler);
}

Protocol::Decoded<::Server::ServerMessage> ApiManager::DecodeReply(std::string_view body) {
    // A reply never fails for what its text holds: text that is not UTF-8
    // is kept as sent.
    const Protocol::KeepTextAsSent text;
    // A login reply holds tens of thousands of records: on the heap each is
    // an allocation of its own, and freeing them all again.
    return Protocol::Decode<::Server::ServerMessage>(body, Protocol::Storage::Arena);
}

void ApiManager::SendProtoMsg(const ReplyPtr& msg) {
    if (!msg) return;
    StringEventSystem& bus = StringEventSystem::Global();
    // Each visited part goes out under its own key, so one reply can reach several kinds of
    // subscriber.
    Protocol::ForEachPresent(
        msg, [&bus](const Protocol::PresentField& f) { bus.Send<ProtoMsgPtr>(f.key(), f.message); });
}

}  // namespace Oru::App

// The installed cpp-httplib is the compiled build; its class layout depends on
// the same switches it was built with.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include "tools/playserver/PlayServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Oru.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "tools/playserver/PlayerStore.h"

namespace PlayServer {

namespace {

using Request = ::Client::ClientMessage;
using Reply = ::Server::ServerMessage;

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void Log(const std::string& line) {
    std::fprintf(stderr, "playserver: %s\n", line.c_str());
}

void SetResult(Reply& reply, ::Oru::ErrorCode code, const std::string& message = {}) {
    reply.mutable_result()->set_errcode(code);
    if (!message.empty()) reply.mutable_result()->set_errmsg(message);
    reply.mutable_result()->set_timestamp(Now());
}

struct Context {
    const Request& request;
    Reply& reply;
    std::optional<Player> player;  // the caller, when its head carries a valid token
};

struct Route {
    bool needsPlayer = true;
    std::function<void(Context&)> handle;
};

}  // namespace

const std::vector<std::string_view>& ServedFields() {
    static const std::vector<std::string_view> fields = {"loginReq", "getVersionReq", "getNoticeReq",
                                                         "getAgreementReq"};
    return fields;
}

struct Server::Impl {
    Options options;
    PlayerStore store;
    std::mutex mutex;  // httplib serves on a pool; the store is not shared across threads
    httplib::Server http;
    std::thread thread;
    int port = 0;
    std::map<std::string, Route> routes;

    explicit Impl(Options o) : options(std::move(o)), store(options.dataDir) { AddRoutes(); }

    void Login(Context& c, bool registering) {
        const ::Oru::LoginReq& req = c.request.loginreq();
        std::optional<Player> p = store.FindByAuth(req.authsource(), req.authid());
        bool isNew = false;
        if (!p && registering) {
            if (req.authid().empty()) return SetResult(c.reply, ::Oru::ErrorCode_Fail, "信息错误");
            p = store.Create(req.authsource(), req.authid(), Now());
            isNew = true;
        }
        if (!p) return SetResult(c.reply, ::Oru::ErrorCode_InvalidUser, "no such account");
        ::Oru::LoginReply* lr = c.reply.mutable_loginreply();
        lr->set_userid(p->userId);
        lr->set_createat(p->createAt);
        lr->set_authsource(static_cast<::Oru::AuthSource>(p->authSource));
        lr->set_authid(p->authId);
        lr->set_isfreezing(false);
        lr->set_isnewuser(isNew);
        lr->mutable_tokendata()->set_accesstoken(store.IssueToken(p->userId));
        // The start state of the features; each game service fills its own.
        c.reply.mutable_playerinfodataresponse();
        SetResult(c.reply, ::Oru::ErrorCode_Success);
    }

    void AddRoutes() {
        routes["api/v1/user/register"] = {false, [this](Context& c) { Login(c, true); }};
        routes["api/v1/user/login"] = {false, [this](Context& c) { Login(c, false); }};
        routes["api/v1/user/heartbeat"] = {true,
                                           [](Context& c) { SetResult(c.reply, ::Oru::ErrorCode_Success); }};
        routes["api/v1/version/get"] = {false, [](Context& c) {
                                            ::Oru::VersionInfo* info =
                                                c.reply.mutable_getversionreply()->mutable_info();
                                            info->set_gamechannel(c.request.getversionreq().gamechannel());
                                            info->set_version("1.0.0");
                                            info->set_minversion("1.0.0");
                                            info->set_forceupdatelist("");
                                            SetResult(c.reply, ::Oru::ErrorCode_Success);
                                        }};
        routes["api/v1/function/GetAll"] = {
            false, [](Context& c) {
                auto* list = c.reply.mutable_getallfunctionreply();
                for (int f = 1; f <= ::Oru::GameFunction_MAX; ++f) {
                    if (!::Oru::GameFunction_IsValid(f)) continue;
                    auto* info = list->add_infos();
                    info->set_gamefunction(static_cast<::Oru::GameFunction>(f));
                    // Store review counts as passed; the transition scene stays off.
                    if (f == ::Oru::GameFunction_TransitionGame) info->set_blacklist("");
                }
                SetResult(c.reply, ::Oru::ErrorCode_Success);
            }};
        routes["api/v1/notice/get"] = {false, [](Context& c) {
                                           ::Oru::NoticeInfo* info =
                                               c.reply.mutable_getnoticereply()->mutable_info();
                                           info->set_gamechannel(c.request.getnoticereq().gamechannel());
                                           info->set_title("公告");
                                           info->set_content("本地服务器");
                                           SetResult(c.reply, ::Oru::ErrorCode_Success);
                                       }};
        routes["api/v1/agreement/get"] = {
            false, [](Context& c) {
                auto* info = c.reply.mutable_getagreementreply()->mutable_info();
                info->set_gamechannel(c.request.getagreementreq().gamechannel());
                info->set_agreementtype(c.request.getagreementreq().agreementtype());
                info->set_content("本地服务器协议");
                SetResult(c.reply, ::Oru::ErrorCode_Success);
            }};
    }

    std::optional<Player> Caller(const Request& request) {
        if (!request.has_protohead()) return std::nullopt;
        const ::Oru::ProtoHead& head = request.protohead();
        std::optional<Player> p = store.FindById(head.userid());
        if (!p || p->accessToken.empty() || p->accessToken != head.accesstoken()) return std::nullopt;
        return p;
    }

    // The reply envelope for one request path.
    Reply Serve(const std::string& path, const std::string& body) {
        Reply reply;
        Request request;
        if (!request.ParseFromString(body)) {
            SetResult(reply, ::Oru::ErrorCode_Fail, "bad request");
            return reply;
        }
        std::lock_guard lock(mutex);
        if (path.rfind("api/v1/GM/", 0) == 0 && !options.developer) {
            Log("refused GM request " + path + " (start with --developer to allow)");
            SetResult(reply, ::Oru::ErrorCode_Fail, "GM disabled");
            return reply;
        }
        const auto it = routes.find(path);
        if (it == routes.end()) {
            Log("not yet served: " + path);
            SetResult(reply, ::Oru::ErrorCode_Fail, "not yet served");
            return reply;
        }
        Context c{request, reply, Caller(request)};
        if (it->second.needsPlayer && !c.player) {
            SetResult(reply, ::Oru::ErrorCode_InvalidToken);
            return reply;
        }
        try {
            it->second.handle(c);
        } catch (const std::exception& e) {
            Log("failed " + path + ": " + e.what());
            reply.Clear();
            SetResult(reply, ::Oru::ErrorCode_Exception, "server error");
        }
        return reply;
    }
};

Server::Server(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {
    impl_->http.Post(R"(/api/v1/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        const Reply reply = impl_->Serve(req.path.substr(1), req.body);
        res.set_content(reply.SerializeAsString(), "application/x-protobuf");
    });
}

Server::~Server() {
    Stop();
}

bool Server::Start() {
    if (impl_->options.port == 0)
        impl_->port = impl_->http.bind_to_any_port("127.0.0.1");
    else
        impl_->port = impl_->http.bind_to_port("127.0.0.1", impl_->options.port) ? impl_->options.port : -1;
    if (impl_->port <= 0) return false;
    impl_->thread = std::thread([this] { impl_->http.listen_after_bind(); });
    while (!impl_->http.is_running() && impl_->thread.joinable()) std::this_thread::yield();
    return true;
}

bool Server::Run() {
    const int port = impl_->options.port;
    impl_->port = port;
    return impl_->http.listen("127.0.0.1", port);
}

void Server::Stop() {
    impl_->http.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int Server::Port() const {
    return impl_->port;
}

}  // namespace PlayServer

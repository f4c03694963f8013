#include "tools/playserver/PlayServer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "Oru/App/Pay/QuickPayNotice.h"
#include "tools/playserver/HttpServer.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/RequestBounds.h"
#include "tools/playserver/Services/ActivitiesActivity.h"
#include "tools/playserver/Services/ActivitiesOperation.h"
#include "tools/playserver/Services/ActivitiesSevenDay.h"
#include "tools/playserver/Services/AdService.h"
#include "tools/playserver/Services/ArchiveService.h"
#include "tools/playserver/Services/ArenaService.h"
#include "tools/playserver/Services/ArtifactsService.h"
#include "tools/playserver/Services/CheatsService.h"
#include "tools/playserver/Services/CommerceCards.h"
#include "tools/playserver/Services/CommerceGrowthCard.h"
#include "tools/playserver/Services/CommercePrivilege.h"
#include "tools/playserver/Services/CommercePushGift.h"
#include "tools/playserver/Services/CommerceRebates.h"
#include "tools/playserver/Services/CommerceService.h"
#include "tools/playserver/Services/DesignData.h"
#include "tools/playserver/Services/DungeonsService.h"
#include "tools/playserver/Services/EquipmentService.h"
#include "tools/playserver/Services/GiftCodeService.h"
#include "tools/playserver/Services/GmService.h"
#include "tools/playserver/Services/GuideTaskService.h"
#include "tools/playserver/Services/HeroesService.h"
#include "tools/playserver/Services/LeaderboardService.h"
#include "tools/playserver/Services/PetsService.h"
#include "tools/playserver/Services/ProfileService.h"
#include "tools/playserver/Services/ProgressionService.h"
#include "tools/playserver/Services/Service.h"
#include "tools/playserver/Services/TasksService.h"
#include "tools/playserver/Services/TutorialService.h"
#include "tools/playserver/Services/UserService.h"
#include "tools/playserver/Services/VeinsService.h"
#include "tools/playserver/Services/VersionService.h"
#include "tools/playserver/Services/WingsService.h"

namespace PlayServer {

namespace {

using Request = ::Client::ClientMessage;
using Reply = ::Server::ServerMessage;
using Services::Log;
using Services::Refuse;

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The request field beside the head that is not the route's, if any: an
// envelope carries the one request its route serves and nothing else.
std::optional<std::string> ForeignField(const Request& request, std::string_view routeField) {
    std::vector<const google::protobuf::FieldDescriptor*> present;
    request.GetReflection()->ListFields(request, &present);
    for (const google::protobuf::FieldDescriptor* f : present)
        if (f->name() != "protoHead" && f->name() != routeField) return f->name();
    return std::nullopt;
}

}  // namespace

struct Server::Impl {
    Options options;
    PlayerStore store;
    std::mutex mutex;  // httplib serves on a pool; the store is not shared across threads
    HttpServer http;
    std::thread thread;
    int port = 0;
    std::shared_ptr<const cfg::Tables> tables;
    // Every feature's service, in the order their parts of the login reply
    // are filled and their observers see a handler's events.
    std::vector<std::unique_ptr<Services::Service>> services;
    std::map<std::string, Services::Route, std::less<>> routes;
    Services::CommerceService* commerce = nullptr;

    std::function<std::int64_t()> Clock() const {
        return options.clock ? options.clock : std::function<std::int64_t()>(Now);
    }

    explicit Impl(Options o)
        : options(std::move(o)),
          store(options.dataDir, options.storeBusyMilliseconds),
          tables(Services::LoadDesignData(options.designData)) {
        AddServices();
        for (const auto& service : services)
            for (Services::Route& route : service->Routes()) {
                const std::string path = route.endpoint.path;
                if (!routes.emplace(path, std::move(route)).second)
                    throw std::logic_error("two services route " + path);
            }
    }

    // The one list of services: a new feature's service is added here.
    void AddServices() {
        using namespace Services;
        services.push_back(std::make_unique<UserService>(
            store, UserService::Setup{tables, Clock(), options.quickToken, options.onNewPlayer,
                                      [this](const Player& p, Reply& reply) {
                                          for (const auto& s : services) s->FillLogin(p, reply);
                                      }}));
        services.push_back(std::make_unique<VersionService>(options.closedFunctions));
        services.push_back(std::make_unique<ProgressionService>(store, tables, Clock(), options.developer));
        services.push_back(std::make_unique<TutorialService>(store, tables, options.developer));
        services.push_back(std::make_unique<TasksService>(store, tables, Clock()));
        services.push_back(std::make_unique<GuideTaskService>(store, tables));
        auto commerceService =
            std::make_unique<CommerceService>(store, tables, Clock(), options.quickPayNoticeKey);
        commerce = commerceService.get();
        auto rebates = std::make_unique<CommerceRebates>(store, tables, Clock());
        for (auto& effects : rebates->Effects()) commerce->AddPurchaseEffects(effects);
        services.push_back(std::move(commerceService));
        auto growthCards = std::make_unique<CommerceGrowthCard>(store, tables);
        commerce->AddPurchaseEffects(growthCards->Purchases());
        services.push_back(std::move(growthCards));
        auto cards = std::make_unique<CommerceCards>(store, tables, Clock());
        commerce->AddPurchaseEffects(cards->Effects());
        services.push_back(std::move(cards));
        services.push_back(std::move(rebates));
        services.push_back(std::make_unique<CommercePrivilege>(store, tables));
        auto pushGifts = std::make_shared<CommercePushGift>(store, tables, Clock());
        commerce->AddPurchaseEffects(pushGifts);
        services.push_back(std::make_unique<CommercePushGiftService>(pushGifts));
        auto sevenDay = std::make_unique<ActivitiesSevenDay>(store, tables, Clock());
        commerce->AddPurchaseEffects(sevenDay->Purchases());
        services.push_back(std::move(sevenDay));
        services.push_back(std::make_unique<ActivitiesActivity>(store, tables, options.closedFunctions));
        services.push_back(std::make_unique<HeroesService>(store, tables));
        services.push_back(std::make_unique<EquipmentService>(store, tables, options.developer));
        services.push_back(std::make_unique<ArtifactsService>(store, tables));
        services.push_back(std::make_unique<PetsService>(store, tables));
        services.push_back(std::make_unique<WingsService>(store, tables));
        services.push_back(std::make_unique<CheatsService>(store, tables));
        services.push_back(std::make_unique<VeinsService>(store, tables, Clock()));
        services.push_back(std::make_unique<DungeonsService>(store, tables, Clock()));
        services.push_back(std::make_unique<ArenaService>(store, tables, Clock()));
        services.push_back(
            std::make_unique<ProfileService>(store, tables, Clock(), options.wordList, options.nameFont));
        services.push_back(std::make_unique<LeaderboardService>(store, tables));
        auto activities = std::make_unique<ActivitiesOperation>(store, tables, Clock());
        commerce->AddPurchaseEffects(activities->Payments());
        services.push_back(std::move(activities));
        services.push_back(std::make_unique<ArchiveService>(store, [this] { return BaseUrl(); }));
        services.push_back(std::make_unique<GiftCodeService>(store, options.giftCodeSigningKey));
        services.push_back(std::make_unique<AdService>());
        services.push_back(std::make_unique<GmService>(store));
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }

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
            Refuse(reply, ::Oru::ErrorCode_Fail, "bad request");
            return reply;
        }
        if (const std::optional<std::string> over = OverBounds(request)) {
            Log("refused " + path + ": " + *over);
            Refuse(reply, ::Oru::ErrorCode_Fail, "request too large: " + *over);
            return reply;
        }
        std::lock_guard lock(mutex);
        if (path.rfind("api/v1/GM/", 0) == 0 && !options.developer) {
            Log("refused GM request " + path + " (start with --developer to allow)");
            Refuse(reply, ::Oru::ErrorCode_Fail, "GM disabled");
            return reply;
        }
        const auto it = routes.find(path);
        if (it == routes.end()) {
            Log("not yet served: " + path);
            Refuse(reply, ::Oru::ErrorCode_Fail, "not yet served");
            return reply;
        }
        const Services::Route& route = it->second;
        if (const std::optional<std::string> foreign = ForeignField(request, route.endpoint.field)) {
            Log("refused " + path + ": it carries " + *foreign);
            Refuse(reply, ::Oru::ErrorCode_Fail, "request field not of this path: " + *foreign);
            return reply;
        }
        try {
            // The caller is read from the store too, which can be locked or fail.
            const std::optional<Player> player = Caller(request);
            if (route.needsPlayer && !player) {
                Refuse(reply, ::Oru::ErrorCode_InvalidToken);
                return reply;
            }
            Services::ServiceCall call{request, reply, player ? player->userId : 0, {}};
            // One transaction for the request: a handler that refuses keeps
            // nothing it computed on the way (energy grown back, a draw), and
            // one that throws keeps nothing, so its errCode -2 is the truth.
            store.KeepIf([&] {
                route.handle(call);
                if (!reply.has_result() || reply.result().errcode() != ::Oru::ErrorCode_Success) return false;
                if (!call.events.empty())
                    for (const auto& s : services) AfterHandler(path, reply, [&] { s->Observe(call); });
                for (const auto& s : services) AfterHandler(path, reply, [&] { s->Amend(call); });
                return true;
            });
            if (reply.has_updateitemdata())
                Services::SetItemFlags(tables.get(), *reply.mutable_updateitemdata()->mutable_items());
        } catch (const std::exception& e) {
            Log("failed " + path + ": " + e.what());
            reply.Clear();
            Refuse(reply, ::Oru::ErrorCode_Exception, "server error");
        }
        return reply;
    }

    // A step after a handler that succeeded (another feature's counting or
    // its part of the reply) cannot turn the handler's work into a failure
    // the client would pay again for: a step that throws is undone alone,
    // logged, and the reply stays as it was before it.
    void AfterHandler(const std::string& path, Reply& reply, const std::function<void()>& step) {
        Reply before = reply;
        try {
            store.Atomically(step);
        } catch (const std::exception& e) {
            Log("after " + path + ": a step failed and was left out: " + e.what());
            reply = std::move(before);
        }
    }
};

Server::Server(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {
    impl_->http.SetIdleWait(std::chrono::seconds(std::max(impl_->options.keepAliveSeconds, 1)));
    // No shared port (the library's default would let a second server take
    // this one's connections), and replies leave at once instead of waiting
    // out the client's delayed acknowledgement; accepted sockets inherit both.
    impl_->http.set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    });
    // A body over the bound is refused while it arrives, before it is kept.
    impl_->http.set_payload_max_length(kMaxBodyBytes);
    impl_->http.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request& req, httplib::Response& res) {
            if (res.status != 413) return httplib::Server::HandlerResponse::Unhandled;
            const std::string text = "request body larger than " + std::to_string(kMaxBodyBytes) + " bytes";
            Log("refused " + req.path + ": " + text);
            res.set_content(text, "text/plain");
            return httplib::Server::HandlerResponse::Handled;
        }));
    // The game's requests answer a failure with their envelope's refusal;
    // the channel's notice and the archive downloads get a status and a
    // reason (a locked or broken database), never an empty 500.
    impl_->http.set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, const std::exception_ptr& failure) {
            std::string what = "unknown failure";
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            Log("failed " + req.path + ": " + what);
            res.status = 503;
            res.set_content("server error, try again", "text/plain");
        });
    impl_->http.Post(R"(/api/v1/(.+))", [this](const httplib::Request& req, httplib::Response& res,
                                               const httplib::ContentReader& read) {
        if (req.is_multipart_form_data()) {
            res.status = 400;
            return;
        }
        // A chunked or compressed body has no length to refuse up front: it
        // is counted as it arrives, decompressed, and what passes the bound is
        // read and dropped, so the sender gets the same 413 as for a sized one.
        std::string body;
        bool over = false;
        const bool whole = read([&](const char* data, std::size_t n) {
            if (!over && n > kMaxBodyBytes - body.size()) {
                over = true;
                body.clear();
                body.shrink_to_fit();
            }
            if (!over) body.append(data, n);
            return true;
        });
        if (over) res.status = 413;
        if (!whole && res.status < 400) res.status = 400;
        if (over || !whole) return;
        Reply reply = impl_->Serve(req.path.substr(1), body);
        // The client sets its clock from every reply: all of them tell the
        // time of the one clock the services run on.
        if (reply.has_result()) reply.mutable_result()->set_timestamp(impl_->Clock()());
        res.set_content(reply.SerializeAsString(), "application/x-protobuf");
    });
    // The channel's server tells of paid orders here, apart from the game's requests.
    impl_->http.Post(std::string(Oru::App::Pay::kQuickPayNoticePath),
                     [this](const httplib::Request& req, httplib::Response& res) {
                         std::lock_guard lock(impl_->mutex);
                         res.status = impl_->commerce ? impl_->commerce->ChannelPaid(req.body) : 404;
                     });
    impl_->http.Get(R"(/archive/([0-9a-f]+))", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(impl_->mutex);
        if (auto a = impl_->store.FindArchiveByKey(req.matches[1])) {
            res.set_content(a->data, "application/octet-stream");
        } else {
            res.status = 404;
        }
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
    impl_->http.WidenBacklog();
    impl_->thread = std::thread([this] { impl_->http.listen_after_bind(); });
    while (!impl_->http.is_running() && impl_->thread.joinable()) std::this_thread::yield();
    return true;
}

bool Server::Bind(std::string* error) {
    const int port = impl_->options.port;
    if (!impl_->http.bind_to_port("127.0.0.1", port)) {
        const int code = errno;
        if (error)
            *error = code == EADDRINUSE
                         ? "port " + std::to_string(port) + " on 127.0.0.1 is taken by another program"
                         : "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(code);
        return false;
    }
    impl_->port = port;
    impl_->http.WidenBacklog();
    return true;
}

bool Server::Serve() {
    return impl_->http.listen_after_bind();
}

void Server::Stop() {
    impl_->http.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int Server::Port() const {
    return impl_->port;
}

std::vector<Oru::Endpoints::Endpoint> Server::Routes() const {
    std::vector<Oru::Endpoints::Endpoint> out;
    for (const auto& service : impl_->services)
        for (const Services::Route& route : service->Routes()) out.push_back(route.endpoint);
    return out;
}

std::vector<std::string_view> ServedFields(const Server& server) {
    std::set<std::string_view> fields;
    for (const Oru::Endpoints::Endpoint& e : server.Routes())
        if (*e.field != '\0') fields.insert(e.field);
    return {fields.begin(), fields.end()};
}

}  // namespace PlayServer

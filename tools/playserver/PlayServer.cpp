// The installed cpp-httplib is the compiled build; its class layout depends on
// the same switches it was built with.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include "tools/playserver/PlayServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Oru.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "Oru/App/Api/FunctionApi.h"
#include "Oru/App/Api/ServiceApis.h"
#include "Vell/Core/Crypto/Md5.h"
#include "tools/playserver/Catalogue.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/RequestBounds.h"
#include "tools/playserver/Services/EquipService.h"
#include "tools/playserver/Services/GmService.h"
#include "tools/playserver/Services/GuideService.h"
#include "tools/playserver/Services/ProgressionService.h"
#include "tools/playserver/Services/TaskService.h"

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

std::string Md5(const std::string& text) {
    return Vell::Md5::Hex(std::string_view(text));
}

void AddRewards(google::protobuf::RepeatedPtrField<::Oru::RewardsInfo>& out,
                const std::vector<std::pair<std::int32_t, std::int64_t>>& rewards) {
    for (const auto& [id, count] : rewards) {
        ::Oru::RewardsInfo* r = out.Add();
        r->set_itemid(id);
        r->set_itemcount(count);
    }
}

using Rewards = std::vector<std::pair<std::int32_t, std::int64_t>>;

// A grant reaches the client's item bag as the balances after it and, for
// the reward popup, the amounts granted.
void AddGrant(Reply& reply, const Rewards& rewards, const std::vector<::App::ItemInfoData>& balances) {
    for (const ::App::ItemInfoData& b : balances) *reply.mutable_updateitemdata()->add_items() = b;
    for (const auto& [id, count] : rewards) {
        ::App::ItemInfoData* r = reply.mutable_commonreward()->add_items();
        r->set_id(id);
        r->set_num(count);
    }
}

void SetResult(Reply& reply, ::Oru::ErrorCode code, const std::string& message = {}) {
    reply.mutable_result()->set_errcode(code);
    if (!message.empty()) reply.mutable_result()->set_errmsg(message);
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
    static const std::vector<std::string_view> fields = {"loginReq",
                                                         "getVersionReq",
                                                         "getNoticeReq",
                                                         "getAgreementReq",
                                                         "GetAllProductsReq",
                                                         "BuyProductReq",
                                                         "GetUserPayTransactionReq",
                                                         "GetAllPayTransactionReq",
                                                         "VerifyTransactionReq",
                                                         "DoRewardReq",
                                                         "CompletePayReq",
                                                         "getArchiveInfoReq",
                                                         "uploadArchiveReq",
                                                         "useGiftPackCodeReq",
                                                         "getADInfoReq",
                                                         "quickAndroidVerifyAccountReq",
                                                         "GMAddItemRequest",
                                                         "GMOrderRequest",
                                                         "chapterChallengeRequest",
                                                         "EliteChapterChallengeRequest",
                                                         "battleInfoSyncRequest",
                                                         "chapterChallengeResultRequest",
                                                         "EliteChapterChallengeResultRequest",
                                                         "chapterSweepRequest",
                                                         "DoubleSweepRewardRequest",
                                                         "BattleDoubleRewardRequest",
                                                         "BattleShopRefreshRequest",
                                                         "SetDoubleSpeedBattleRequest",
                                                         "getChapterRewardRequest",
                                                         "getAllChapterRewardRequest",
                                                         "getHangUpRewardRequest",
                                                         "getQuickHangUpRewardRequest",
                                                         "syncPlayerEnergyRequest",
                                                         "updatePlayerInfoDataRequest",
                                                         "recordWatchADRequest",
                                                         "SkillNewRecrdRequset",
                                                         "WatchADCostItemRequest",
                                                         "RecordEliteChapterAutoTouchDataRequest",
                                                         "GMPassEliteChapterRequest",
                                                         "PassChapterRequest",
                                                         "GetGuideDataRequest",
                                                         "UpdateGuideDataRequest",
                                                         "GetAllTaskDataRequest",
                                                         "ReceiveTaskRewardRequest",
                                                         "TaskTimeChangeRequest",
                                                         "OneKeyReceiveTaskRewardRequest",
                                                         "ShopWatchAdRequest",
                                                         "RecordSharerTaskProgressRequest",
                                                         "ShareGameRequest"};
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
    // Quick accounts verified and not yet logged in, by the account id the
    // verification vouches for ("{channelID}_{sdkUserID}"). Expired checks
    // are dropped, and past the bound the earliest made.
    struct QuickVerification {
        std::int64_t at = 0;
        std::uint64_t order = 0;
    };
    std::map<std::string, QuickVerification> verifiedQuickUsers;
    std::uint64_t quickVerifications = 0;
    static constexpr std::int64_t kVerificationLifetime = 300;
    static constexpr std::size_t kMaxVerifiedQuickUsers = 1000;
    // The channel whose token this server checks: the desktop Quick channel,
    // whose SDK reports channel 0, as a client that leaves channelID unset does.
    static constexpr std::int32_t kDesktopQuickChannel = 0;

    std::shared_ptr<const cfg::Tables> tables;
    Services::ProgressionService progression;
    Services::GuideService guide;
    Services::TaskService tasks;
    Services::EquipService equipment;

    std::function<std::int64_t()> Clock() const {
        return options.clock ? options.clock : std::function<std::int64_t()>(Now);
    }

    explicit Impl(Options o)
        : options(std::move(o)),
          store(options.dataDir),
          tables(Services::LoadDesignData(options.designData)),
          progression(store, tables, Clock(), options.developer),
          guide(store, tables),
          tasks(store, tables, Clock()),
          equipment(store, tables) {
        AddRoutes();
        AddServiceRoutes();
        AddServices(progression.Routes());
        AddServices(guide.Routes());
        AddServices(tasks.Routes());
    }

    void AddServices(const std::map<std::string, Services::ServiceHandler>& handlers) {
        for (auto& [path, handler] : handlers)
            routes[path] = {
                true, [this, handler](Context& c) {
                    Services::ServiceCall call{c.request, c.reply, c.player->userId};
                    handler(call);
                    tasks.Observe(call);
                    if (c.reply.has_updateitemdata())
                        progression.SetItemFlags(*c.reply.mutable_updateitemdata()->mutable_items());
                }};
    }

    static std::string QuickAuthId(std::int32_t channel, const std::string& sdkUser) {
        return std::to_string(channel) + "_" + sdkUser;
    }
    void RememberQuickVerification(const std::string& authId) {
        const std::int64_t now = Clock()();
        std::erase_if(verifiedQuickUsers,
                      [&](const auto& entry) { return now - entry.second.at > kVerificationLifetime; });
        verifiedQuickUsers.erase(authId);
        while (verifiedQuickUsers.size() >= kMaxVerifiedQuickUsers)
            verifiedQuickUsers.erase(std::min_element(
                verifiedQuickUsers.begin(), verifiedQuickUsers.end(),
                [](const auto& a, const auto& b) { return a.second.order < b.second.order; }));
        verifiedQuickUsers[authId] = {now, quickVerifications++};
    }
    // A Quick account logs in once per verification of that SDK user on that
    // channel, which a claimed id alone cannot give.
    bool TakeQuickVerification(const std::string& authId) {
        const auto it = verifiedQuickUsers.find(authId);
        if (it == verifiedQuickUsers.end()) return false;
        const bool fresh = Clock()() - it->second.at <= kVerificationLifetime;
        verifiedQuickUsers.erase(it);
        return fresh;
    }

    void Login(Context& c, bool registering) {
        const ::Oru::LoginReq& req = c.request.loginreq();
        if (req.authsource() == ::Oru::AuthSource_Quick_Android && !TakeQuickVerification(req.authid()))
            return SetResult(c.reply, ::Oru::ErrorCode_Fail, "账号未验证");
        std::optional<Player> p = store.FindByAuth(req.authsource(), req.authid());
        bool isNew = false;
        if (!p && registering) {
            if (req.authid().empty()) return SetResult(c.reply, ::Oru::ErrorCode_Fail, "信息错误");
            p = store.Create(req.authsource(), req.authid(), Now());
            isNew = true;
            if (options.onNewPlayer) options.onNewPlayer(store, p->userId);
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
        progression.FillLogin(p->userId, p->createAt, c.reply);
        tasks.FillLogin(p->userId, c.reply);
        if (const auto cards = store.Record(p->userId, "card"))
            c.reply.mutable_getcarddataresponse()->ParseFromString(*cards);
        // Heroes as a prepared account was given them; no service of their own
        // changes them yet.
        if (const auto heroes = store.Record(p->userId, "heroes")) {
            ::Server::GetHeroDataListResponse* list = c.reply.mutable_getherodatalistresponse();
            list->ParseFromString(*heroes);
            for (const ::App::HeroInfoData& h : list->herodatalist())
                if (h.isgointobattle())
                    c.reply.mutable_getbattleheroidresponse()->set_gointobattleheroid(h.heroid());
        }
        equipment.FillLogin(p->userId, c.reply);
        auto* items = c.reply.mutable_getiteminfodatalistresponse();
        for (const ::App::ItemInfoData& item : store.Items(p->userId)) *items->add_iteminfodatalist() = item;
        progression.SetItemFlags(*items->mutable_iteminfodatalist());
        SetResult(c.reply, ::Oru::ErrorCode_Success);
    }

    void AddRoutes() {
        routes["api/v1/user/register"] = {false, [this](Context& c) { Login(c, true); }};
        routes["api/v1/user/login"] = {false, [this](Context& c) { Login(c, false); }};
        routes["api/v1/QuickAndroid/VerifyAccount"] = {
            false, [this](Context& c) {
                const ::Oru::QuickAndroidVerifyAccountReq& req = c.request.quickandroidverifyaccountreq();
                if (req.userid().empty() || req.token() != options.quickToken ||
                    req.channelid() != kDesktopQuickChannel)
                    return SetResult(c.reply, ::Oru::ErrorCode_Fail, "验证失败");
                RememberQuickVerification(QuickAuthId(kDesktopQuickChannel, req.userid()));
                SetResult(c.reply, ::Oru::ErrorCode_Success);
            }};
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

    ::Oru::TransactionInfo Info(const Transaction& t) {
        ::Oru::TransactionInfo info;
        info.set_id(t.id);
        info.set_userid(t.userId);
        info.set_productid(t.productId);
        info.set_packageid(t.packageId);
        info.set_cents(t.cents);
        info.set_channel(static_cast<::Oru::PayChannel>(t.channel));
        info.set_status(static_cast<::Oru::TransactionStatus>(t.status));
        info.set_createts(t.createTs);
        if (const Product* p = FindProduct(t.productId)) {
            info.set_name(p->name);
            AddRewards(*info.mutable_rewards(), p->rewards);
        }
        return info;
    }

    // The player's cards, as the login reply carries them.
    ::Server::GetCardDataResponse Cards(std::int64_t userId) {
        ::Server::GetCardDataResponse cards;
        if (const auto stored = store.Record(userId, "card")) cards.ParseFromString(*stored);
        return cards;
    }
    bool OwnsCard(std::int64_t userId, std::int32_t card) {
        return card == kPermanentCard && Cards(userId).ishavepermanentcard();
    }
    // Inside the reward step's unit: the card is owned from now on.
    void GiveCard(std::int64_t userId, std::int32_t card) {
        if (card != kPermanentCard) return;
        ::Server::GetCardDataResponse cards = Cards(userId);
        cards.set_ishavepermanentcard(true);
        store.SaveRecord(userId, "card", cards.SerializeAsString());
    }
    void AddCardChange(Reply& reply, std::int64_t userId, std::int32_t card) {
        if (card != kPermanentCard) return;
        const ::Server::GetCardDataResponse cards = Cards(userId);
        auto* change = reply.mutable_permanentcardchangeresponse();
        change->set_ishavepermanentcard(cards.ishavepermanentcard());
        change->set_lastreceivepermanentcardrewardtime(cards.lastreceivepermanentcardrewardtime());
    }

    // The caller's own transaction, or null with the result set.
    std::optional<Transaction> Owned(Context& c, const std::string& id) {
        std::optional<Transaction> t = store.FindTransaction(id);
        if (!t || t->userId != c.player->userId) {
            SetResult(c.reply, ::Oru::ErrorCode_Fail, "no such transaction");
            return std::nullopt;
        }
        return t;
    }

    // Moves a transaction one step on; a step asked twice is reported as handled.
    void Step(Context& c, const std::string& id, int from,
              const std::function<::Oru::TransactionInfo*()>& out) {
        std::optional<Transaction> t = Owned(c, id);
        if (!t) return;
        if (t->status != from) {
            SetResult(c.reply, ::Oru::ErrorCode_PaymentAlreadyHandleInOtherTrans);
            return;
        }
        t->status = from + 1;
        const bool rewarding = t->status == ::Oru::TransactionStatus_SendReward;
        const Product* product = FindProduct(t->productId);
        // Left where it is, so that it is rewarded once the product is sold again.
        if (rewarding && product == nullptr) {
            Log("no catalogue entry to reward " + t->id + " with: " + t->productId);
            return SetResult(c.reply, ::Oru::ErrorCode_Fail, "no such product");
        }
        // The step and its grant are kept together or not at all.
        std::vector<::App::ItemInfoData> balances;
        store.Atomically([&] {
            store.SaveTransaction(*t);
            if (rewarding) balances = store.Grant(t->userId, product->rewards);
            if (rewarding) GiveCard(t->userId, product->card);
        });
        *out() = Info(*t);
        if (rewarding) {
            auto* update = c.reply.mutable_updateplayerinfodataresponse();
            update->set_accumulatedcount(store.CompletedPayments(t->userId));
            AddGrant(c.reply, product->rewards, balances);
            AddCardChange(c.reply, t->userId, product->card);
        }
        SetResult(c.reply, ::Oru::ErrorCode_Success);
    }

    void AddServiceRoutes() {
        // Serve only reaches GM paths with --developer.
        routes["api/v1/GM/GMAddItemResponse"] = {
            true, [this](Context& c) {
                const ::Client::GMAddItemRequest& req = c.request.gmadditemrequest();
                Services::GmGrant g = Services::GMAddItem(store, c.player->userId, req);
                if (!g.refusal.empty()) return SetResult(c.reply, ::Oru::ErrorCode_Fail, g.refusal);
                AddGrant(c.reply, req.isshow() ? Rewards{{req.itemid(), req.itemcount()}} : Rewards{},
                         g.balances);
                SetResult(c.reply, ::Oru::ErrorCode_Success);
            }};
        // This server knows no GM orders; the developer reads that in the order's answer.
        routes["api/v1/GM/GMOrderResponse"] = {
            true, [](Context& c) {
                const ::Client::GMOrderRequest& req = c.request.gmorderrequest();
                c.reply.mutable_gmorderresponse()->set_gmresult("no such order: " + req.key() + " " +
                                                                std::to_string(req.orderid()));
                SetResult(c.reply, ::Oru::ErrorCode_Success);
            }};
        routes["api/v1/Payment/GetAllProducts"] = {true, [](Context& c) {
                                                       auto* list = c.reply.mutable_getallproductsresp();
                                                       for (const Product& p : Catalogue()) {
                                                           auto* info = list->add_productdatalist();
                                                           info->set_productid(p.productId);
                                                           info->set_name(p.name);
                                                           info->set_cents(p.cents);
                                                       }
                                                       SetResult(c.reply, ::Oru::ErrorCode_Success);
                                                   }};
        routes["api/v1/Payment/BuyProduct"] = {
            true, [this](Context& c) {
                const ::Oru::BuyProductReq& req = c.request.buyproductreq();
                const Product* p = FindProduct(req.productid());
                if (p == nullptr) return SetResult(c.reply, ::Oru::ErrorCode_Fail, "no such product");
                if (p->card != 0 && OwnsCard(c.player->userId, p->card))
                    return SetResult(c.reply, ::Oru::ErrorCode_Fail, "已拥有");
                Transaction t{RandomToken(),
                              c.player->userId,
                              p->productId,
                              req.packageid(),
                              p->cents,
                              req.channel(),
                              ::Oru::TransactionStatus_Create,
                              Now()};
                store.SaveTransaction(t);
                auto* resp = c.reply.mutable_buyproductresp();
                *resp->mutable_transactioninfo() = Info(t);
                resp->set_extrainfo(req.extrainfo());
                SetResult(c.reply, ::Oru::ErrorCode_Success);
            }};
        routes["api/v1/Payment/GetUserPayTransaction"] = {
            true, [this](Context& c) {
                std::optional<Transaction> t = Owned(c, c.request.getuserpaytransactionreq().transactionid());
                if (!t) return;
                *c.reply.mutable_getuserpaytransactionresp()->mutable_transactioninfo() = Info(*t);
                SetResult(c.reply, ::Oru::ErrorCode_Success);
            }};
        routes["api/v1/Payment/GetAllPayTransaction"] = {
            true, [this](Context& c) {
                auto* list = c.reply.mutable_getallpaytransactionresp();
                for (const Transaction& t : store.UnfinishedTransactions(c.player->userId))
                    *list->add_transactions() = Info(t);
                SetResult(c.reply, ::Oru::ErrorCode_Success);
            }};
        // Local play has no payment provider: any verification data counts as paid.
        routes["api/v1/Payment/VerifyTransaction"] = {
            true, [this](Context& c) {
                Step(c, c.request.verifytransactionreq().transactionid(), ::Oru::TransactionStatus_Create,
                     [&] { return c.reply.mutable_verifytransactionresp()->mutable_transactioninfo(); });
            }};
        routes["api/v1/Payment/DoRewardTransaction"] = {
            true, [this](Context& c) {
                Step(c, c.request.dorewardreq().transactionid(), ::Oru::TransactionStatus_Pay,
                     [&] { return c.reply.mutable_dorewardresp()->mutable_transactioninfo(); });
            }};
        routes["api/v1/Payment/CompleteTransaction"] = {
            true, [this](Context& c) {
                Step(c, c.request.completepayreq().transactionid(), ::Oru::TransactionStatus_SendReward,
                     [&] { return c.reply.mutable_completepayresp()->mutable_transactioninfo(); });
            }};
        routes["api/v1/archive/GetArchiveInfo"] = {
            true, [this](Context& c) {
                if (c.request.getarchiveinforeq().userid() != c.player->userId)
                    return SetResult(c.reply, ::Oru::ErrorCode_InvalidUser);
                auto* reply = c.reply.mutable_getarchiveinforeply();
                if (auto a = store.FindArchive(c.player->userId)) {
                    reply->set_hash(a->hash);
                    reply->set_url(BaseUrl() + "/archive/" + a->key);
                    reply->set_progress(a->progress);
                }
                SetResult(c.reply, ::Oru::ErrorCode_Success);
            }};
        routes["api/v1/archive/UploadArchive"] = {
            true, [this](Context& c) {
                const ::Oru::UploadArchiveReq& req = c.request.uploadarchivereq();
                if (req.userid() != c.player->userId) return SetResult(c.reply, ::Oru::ErrorCode_InvalidUser);
                if (Md5(req.data()) != req.hash())
                    return SetResult(c.reply, ::Oru::ErrorCode_Fail, "校验失败");
                store.SaveArchive(c.player->userId, {req.hash(), RandomToken(), req.data(), req.progress()});
                SetResult(c.reply, ::Oru::ErrorCode_Success);
            }};
        routes["api/v1/GiftPackCode/use"] = {true, [this](Context& c) { UseGiftCode(c); }};
        routes["api/v1/ad/GetADInfo"] = {true, [](Context& c) {
                                             c.reply.mutable_getadinforeply()->set_iscostitem(false);
                                             SetResult(c.reply, ::Oru::ErrorCode_Success);
                                         }};
    }

    void UseGiftCode(Context& c) {
        const ::Oru::UseGiftPackCodeReq& req = c.request.usegiftpackcodereq();
        if (Md5(req.code() + Oru::App::Api::ChannelToken(req.gamechannel()) + options.giftCodeSigningKey) !=
            req.sign())
            return SetResult(c.reply, ::Oru::ErrorCode_Fail, "签名错误");
        const GiftCode* code = nullptr;
        for (const GiftCode& g : GiftCodes())
            if (req.code() == g.code) code = &g;
        if (code == nullptr) return SetResult(c.reply, ::Oru::ErrorCode_Fail, "兑换码无效");
        bool redeemed = false;
        std::vector<::App::ItemInfoData> balances;
        store.Atomically([&] {
            redeemed = store.Redeem(c.player->userId, code->code);
            if (redeemed) balances = store.Grant(c.player->userId, code->rewards);
        });
        if (!redeemed) return SetResult(c.reply, ::Oru::ErrorCode_TimesLimit, "兑换码已使用");
        AddGrant(c.reply, code->rewards, balances);
        auto* reply = c.reply.mutable_usegiftpackcodereply();
        reply->set_giftpackid(code->giftPackId);
        reply->set_privilegeid(code->privilegeId);
        AddRewards(*reply->mutable_rewards(), code->rewards);
        reply->set_sign(Md5(std::to_string(code->giftPackId) + std::to_string(code->privilegeId) +
                            Oru::App::Api::GiftPackCodeApi::RewardsString(reply->rewards()) +
                            options.giftCodeSigningKey));
        SetResult(c.reply, ::Oru::ErrorCode_Success);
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
            SetResult(reply, ::Oru::ErrorCode_Fail, "bad request");
            return reply;
        }
        if (const std::optional<std::string> over = OverBounds(request)) {
            Log("refused " + path + ": " + *over);
            SetResult(reply, ::Oru::ErrorCode_Fail, "request too large: " + *over);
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
    // An idle kept-alive connection holds Stop for this long.
    impl_->http.set_keep_alive_timeout(1);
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

}  // namespace PlayServer

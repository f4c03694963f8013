/*
 * Runs the payment road: it places orders, takes the channel's paid notice and moves an order on
 * one step per request. BuyProduct stores an order at Create, ChannelPaid sets its paid mark, the
 * verify request then moves it to Pay, and the reward request grants the package's items.
 * Registered PurchaseEffects can refuse an order, count purchases, and add their own grants and
 * reply fields. The store holds the orders between requests, and the shop supplies further routes
 * and the login data.
 */
#include "tools/playserver/Services/CommerceService.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "Oru/App/Pay/QuickPayNotice.h"

namespace PlayServer::Services {

namespace {
// Whole seconds since the Unix epoch, the unit in which new orders are stamped.
std::int64_t WallClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
}  // namespace

// A given clock reaches just the shop, which falls back to WallClock without one. New orders are
// stamped from WallClock whichever clock is passed.
CommerceService::CommerceService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                                 std::function<std::int64_t()> clock, std::string noticeKey)
    : store_(store),
      tables_(tables),
      noticeKey_(std::move(noticeKey)),
      shop_(std::make_shared<CommerceShop>(
          store, tables, clock ? std::move(clock) : std::function<std::int64_t()>(WallClock))) {}

// Effects are asked and granted in the order they were added, and the first non-empty reason is
// the one reported. They are called without a null check, so a null pointer must not be added.
void CommerceService::AddPurchaseEffects(std::shared_ptr<PurchaseEffects> effects) {
    effects_.push_back(std::move(effects));
}

::Oru::TransactionInfo CommerceService::Info(const Transaction& t) const {
    ::Oru::TransactionInfo info;
    // Ids, price and status are the order's stored values, while name and rewards come from the
    // current tables. If the product or package has left them, the name stays unset or the rewards
    // empty, and the order is still reported.
    info.set_id(t.id);
    info.set_userid(t.userId);
    info.set_productid(t.productId);
    info.set_packageid(t.packageId);
    info.set_cents(t.cents);
    info.set_channel(static_cast<::Oru::PayChannel>(t.channel));
    info.set_status(static_cast<::Oru::TransactionStatus>(t.status));
    info.set_createts(t.createTs);
    if (const cfg::Mall::ProductCfg* p = Product(t.productId)) info.set_name(std::string(p->Name));
    AddRewards(*info.mutable_rewards(), PackageRewards(t.packageId));
    return info;
}

const cfg::Mall::ProductCfg* CommerceService::Product(const std::string& productId) const {
    return tables_ && tables_->Product() ? tables_->Product()->GetOrDefault(productId) : nullptr;
}

const cfg::MallItemCfg* CommerceService::Package(const std::string& packageId) const {
    return tables_ && tables_->MallItem() ? tables_->MallItem()->GetOrDefault(packageId) : nullptr;
}

// The package's items and its privilege experience, whatever the order said.
Rewards CommerceService::PackageRewards(const std::string& packageId) const {
    // An unknown package gives an empty set, so a caller that grants must check the package first,
    // as Step does.
    Rewards rewards;
    if (const cfg::MallItemCfg* package = Package(packageId)) {
        for (const auto& item : package->GiftContent) Merge(rewards, item.Id, item.Num);
        Merge(rewards, package->VipExp.Id, package->VipExp.Num);
    }
    return rewards;
}

// Answers with an HTTP status: 400 for a body that cannot be read, 403 for a wrong signature, 404
// for an unknown order and 200 once marked. The order's own status is not moved here; the mark is
// what lets the later verify request pass.
int CommerceService::ChannelPaid(std::string_view body) {
    const std::optional<Oru::App::Pay::QuickPayNotice> notice = Oru::App::Pay::ReadQuickPayNotice(body);
    if (!notice) return 400;
    // Tested before the order id is used, so a notice that fails neither looks up nor marks an
    // order.
    if (!Oru::App::Pay::IsSignedBy(*notice, noticeKey_)) {
        Log("refused a paid notice with a wrong signature");
        return 403;
    }
    const std::optional<Transaction> t = store_.FindTransaction(notice->cporderid);
    if (!t) return 404;
    store_.MarkChannelPaid(t->id);
    return 200;
}

void CommerceService::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    shop_->FillLogin(player, reply);
}

// The buyer's order of a counted package that is placed and not yet rewarded, if any.
std::optional<Transaction> CommerceService::OpenOrder(std::int64_t userId, const cfg::MallItemCfg& package) {
    // One effect returning a value, even an empty string, makes the package counted. Other
    // packages can have several open orders at once.
    const bool counted = std::any_of(effects_.begin(), effects_.end(), [&](const auto& e) {
        return e->CountReached(userId, package).has_value();
    });
    if (!counted) return std::nullopt;
    // A rewarded order that still waits for its completion is not open, so it does not hold up the
    // next purchase.
    for (const Transaction& t : store_.UnfinishedTransactions(userId))
        if (std::string_view(t.packageId) == std::string_view(package.PackageId) &&
            t.status < ::Oru::TransactionStatus_SendReward)
            return t;
    return std::nullopt;
}

// The caller's own transaction, or nothing with the refusal set.
std::optional<Transaction> CommerceService::Owned(ServiceCall& c, const std::string& id) {
    std::optional<Transaction> t = store_.FindTransaction(id);
    // Another player's order gets the same answer as a missing one, so the reply does not tell the
    // two apart.
    if (!t || t->userId != c.userId) {
        Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such transaction");
        return std::nullopt;
    }
    return t;
}

// Moves a transaction one step on; a step asked twice is reported as handled.
void CommerceService::Step(ServiceCall& c, const std::string& id, int from,
                           const std::function<::Oru::TransactionInfo*()>& out) {
    // The argument from is the status the order must have now. out is called after the step has
    // been kept, so a refusal creates no transaction message in the reply.
    std::optional<Transaction> t = Owned(c, id);
    if (!t) return;
    if (t->status != from) return Refuse(c.reply, ::Oru::ErrorCode_PaymentAlreadyHandleInOtherTrans);
    // Until the channel has said so, the order is not paid, whoever asks.
    if (from == ::Oru::TransactionStatus_Create && !store_.IsChannelPaid(t->id))
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, "not paid");
    // Changes the local copy, so the refusals below leave the stored order at from. The step
    // relies on consecutive status values: from Pay it must give SendReward, which turns on the
    // granting below.
    t->status = from + 1;
    const bool rewarding = t->status == ::Oru::TransactionStatus_SendReward;
    // Can be null on the steps that do not reward; it is dereferenced only when rewarding, after
    // the check below.
    const cfg::MallItemCfg* package = Package(t->packageId);
    // Left where it is, so that it is rewarded once the product and its package are sold again.
    if (rewarding && (Product(t->productId) == nullptr || package == nullptr)) {
        Log("no catalogue entry to reward " + t->id + " with: " + t->productId + " / " + t->packageId);
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such product");
    }
    // Built from the current package row, so an order pays what the package holds now, not what it
    // held when the order was placed.
    const Rewards rewards = rewarding ? PackageRewards(t->packageId) : Rewards{};
    // The step and its grant are kept together or not at all; the package's
    // count is asked again in the same unit, so that orders placed side by
    // side cannot each pay a once-only package.
    std::vector<::App::ItemInfoData> balances;
    // Carries the reason out of the unit: the early return inside leaves before the first write,
    // and a non-empty value then becomes the refusal.
    std::string overCount;
    store_.Atomically([&] {
        // All effects are asked before any of them grants, because a grant changes what
        // CountReached says. With two paid orders of the everyday bundle on one day, the first
        // adds its id to the list and the second finds the list non-empty and stops here.
        if (rewarding)
            for (const auto& e : effects_)
                if (const std::optional<std::string> why = e->CountReached(t->userId, *package);
                    why && !why->empty()) {
                    overCount = *why;
                    return;
                }
        store_.SaveTransaction(*t);
        if (rewarding) balances = store_.Grant(t->userId, rewards);
        // Each effect is handed whatever package was bought and must pass over those it does not
        // handle, as the everyday gift does when it finds no id.
        if (rewarding)
            for (const auto& e : effects_) e->Grant(t->userId, *package);
    });
    if (!overCount.empty()) {
        // The stored order is still at Pay, so its reward can be asked for again; an everyday
        // gift's order can pass once a new day has emptied the list.
        Log("paid order " + t->id + " is past its package's count and stays unrewarded: " + overCount);
        return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, overCount);
    }
    *out() = Info(*t);
    if (rewarding) {
        auto* update = c.reply.mutable_updateplayerinfodataresponse();
        update->set_accumulatedcount(store_.CompletedPayments(t->userId));
        ReportGrant(c.reply, balances, rewards);
        // Called after the unit, so that effects can read back what their Grant has just stored.
        for (const auto& e : effects_) e->AddChanges(c.reply, t->userId, *package);
    }
    Succeed(c.reply);
}

// The payment handlers capture this object, so it must outlive the routes it returns.
std::vector<Route> CommerceService::Routes() {
    namespace E = Oru::Endpoints;
    std::vector<Route> routes = shop_->Routes();
    std::vector<Route> payments = {
        {E::kGetAllProducts,
         [this](ServiceCall& c) {
             // Without a product table the reply is a successful empty list.
             auto* list = c.reply.mutable_getallproductsresp();
             if (tables_ && tables_->Product())
                 for (const cfg::Mall::ProductCfg* p : tables_->Product()->DataList()) {
                     auto* info = list->add_productdatalist();
                     info->set_productid(std::string(p->ID));
                     info->set_name(std::string(p->Name));
                     info->set_cents(p->Cents);
                 }
             Succeed(c.reply);
         }},
        {E::kBuyProduct,
         [this](ServiceCall& c) {
             const ::Oru::BuyProductReq& req = c.request.buyproductreq();
             const cfg::Mall::ProductCfg* p = Product(req.productid());
             if (p == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such product");
             // The order's price and rewards are the package's; the request's own are never read.
             const cfg::MallItemCfg* package = Package(req.packageid());
             // The price is the product's and the rewards are the package's, so a pair that does
             // not belong together would charge for one thing and give another.
             if (package == nullptr || std::string_view(package->ProductId) != std::string_view(p->ID))
                 return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no such package");
             // Asked before an open order is looked for, so a package an effect now refuses does
             // not get its earlier order answered again.
             for (const auto& e : effects_)
                 if (std::string why = e->Refusal(c.userId, *package); !why.empty())
                     return Refuse(c.reply, ::Oru::ErrorCode_Fail, why);
             if (const std::optional<Transaction> open = OpenOrder(c.userId, *package)) {
                 // One open order of a counted package: the unpaid one is
                 // answered again, so that orders placed before paying are one
                 // and a payment left half-way can still be made.
                 if (open->status != ::Oru::TransactionStatus_Create || store_.IsChannelPaid(open->id))
                     return Refuse(c.reply, ::Oru::ErrorCode_Fail, "该礼包的订单正在处理中");
                 // The stored order goes back with its first id, price and channel; the channel
                 // named in this request is not taken over.
                 auto* resp = c.reply.mutable_buyproductresp();
                 *resp->mutable_transactioninfo() = Info(*open);
                 resp->set_extrainfo(req.extrainfo());
                 return Succeed(c.reply);
             }
             // The price is copied into the order, so a later change of the product row does not
             // alter it. The fresh token becomes the order's id, which the channel's notice must
             // name for ChannelPaid to find it.
             Transaction t{RandomToken(),
                           c.userId,
                           std::string(p->ID),
                           req.packageid(),
                           p->Cents,
                           req.channel(),
                           ::Oru::TransactionStatus_Create,
                           WallClock()};
             // Stored before the reply is filled, since the notice and the later steps look the
             // order up in the store.
             store_.SaveTransaction(t);
             auto* resp = c.reply.mutable_buyproductresp();
             *resp->mutable_transactioninfo() = Info(t);
             resp->set_extrainfo(req.extrainfo());
             Succeed(c.reply);
         }},
        {E::kGetUserPayTransaction,
         [this](ServiceCall& c) {
             std::optional<Transaction> t = Owned(c, c.request.getuserpaytransactionreq().transactionid());
             if (!t) return;
             *c.reply.mutable_getuserpaytransactionresp()->mutable_transactioninfo() = Info(*t);
             Succeed(c.reply);
         }},
        {E::kGetAllPayTransaction,
         [this](ServiceCall& c) {
             auto* list = c.reply.mutable_getallpaytransactionresp();
             // The ids listed here are the ones the step requests take, so a client can go on with
             // an order left between two steps.
             for (const Transaction& t : store_.UnfinishedTransactions(c.userId))
                 *list->add_transactions() = Info(t);
             Succeed(c.reply);
         }},
        {E::kVerifyTransaction,
         [this](ServiceCall& c) {
             // Create to Pay: refused as not paid until ChannelPaid has set the order's mark, and
             // it can be repeated until then.
             Step(c, c.request.verifytransactionreq().transactionid(), ::Oru::TransactionStatus_Create,
                  [&] { return c.reply.mutable_verifytransactionresp()->mutable_transactioninfo(); });
         }},
        {E::kDoRewardTransaction,
         [this](ServiceCall& c) {
             // Pay to SendReward, the one step that grants. Asked a second time, the order is
             // already at SendReward, so the request is refused and nothing is granted twice.
             Step(c, c.request.dorewardreq().transactionid(), ::Oru::TransactionStatus_Pay,
                  [&] { return c.reply.mutable_dorewardresp()->mutable_transactioninfo(); });
         }},
        {E::kCompleteTransaction,
         [this](ServiceCall& c) {
             // Moves a rewarded order one status past SendReward; no items are granted and no
             // effects are called.
             Step(c, c.request.completepayreq().transactionid(), ::Oru::TransactionStatus_SendReward,
                  [&] { return c.reply.mutable_completepayresp()->mutable_transactioninfo(); });
         }},
    };
    for (Route& r : payments) routes.push_back(std::move(r));
    return routes;
}

}  // namespace PlayServer::Services

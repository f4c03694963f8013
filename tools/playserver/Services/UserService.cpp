/*
 * Verifies Quick users, and registers accounts or logs them in. A verification is kept in memory
 * under the account's auth id, and Login spends it before it looks the account up. Login then
 * creates the player if needed, issues a token and fills the reply inside one store transaction.
 * Verifications do not survive a restart.
 */
#include "tools/playserver/Services/UserService.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace PlayServer::Services {

namespace {
std::int64_t WallClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The auth id a Quick login must send to match its verification: channel 7 and user "abc" give
// "7_abc".
std::string QuickAuthId(std::int32_t channel, const std::string& sdkUser) {
    return std::to_string(channel) + "_" + sdkUser;
}
}  // namespace

UserService::UserService(PlayerStore& store, Setup setup) : store_(store), setup_(std::move(setup)) {}

void UserService::RememberQuickVerification(const std::string& authId) {
    const std::int64_t now = setup_.clock();
    std::erase_if(verifiedQuickUsers_,
                  [&](const auto& entry) { return now - entry.second.at > kVerificationLifetime; });
    // Dropping the user's own entry before the size check keeps a repeated verification from
    // pushing out someone else's.
    verifiedQuickUsers_.erase(authId);
    // Makes room for one entry, oldest first. The running order number decides, since several
    // entries can share one clock value.
    while (verifiedQuickUsers_.size() >= kMaxVerifiedQuickUsers)
        verifiedQuickUsers_.erase(
            std::min_element(verifiedQuickUsers_.begin(), verifiedQuickUsers_.end(),
                             [](const auto& a, const auto& b) { return a.second.order < b.second.order; }));
    verifiedQuickUsers_[authId] = {now, quickVerifications_++};
}

// A Quick account logs in once per verification of that SDK user on that
// channel, which a claimed id alone cannot give.
bool UserService::TakeQuickVerification(const std::string& authId) {
    const auto it = verifiedQuickUsers_.find(authId);
    if (it == verifiedQuickUsers_.end()) return false;
    // An entry exactly kVerificationLifetime old still counts, matching the strict comparison in
    // the cleanup above. It is erased either way.
    const bool fresh = setup_.clock() - it->second.at <= kVerificationLifetime;
    verifiedQuickUsers_.erase(it);
    return fresh;
}

void UserService::Login(ServiceCall& c, bool registering) {
    const ::Oru::LoginReq& req = c.request.loginreq();
    // The verification is spent here even if a later check refuses, so a Quick login to an unknown
    // account needs a new one before registering.
    if (req.authsource() == ::Oru::AuthSource_Quick_Android && !TakeQuickVerification(req.authid()))
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, "账号未验证");
    std::optional<Player> p = store_.FindByAuth(req.authsource(), req.authid());
    // Registering an existing account is not an error: it goes on as a plain login, with isnewuser
    // false.
    if (!p && !registering) return Refuse(c.reply, ::Oru::ErrorCode_InvalidUser, "no such account");
    if (!p && req.authid().empty()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "信息错误");
    const bool isNew = !p;
    // The account, its token and every feature's start state are made
    // together: a failure on the way leaves no half of an account behind.
    store_.Atomically([&] {
        if (isNew) {
            p = store_.Create(req.authsource(), req.authid(), WallClock());
            // Runs before fillLogin and the item list, so the reply shows what it gave the new
            // player.
            if (setup_.onNewPlayer) setup_.onNewPlayer(store_, p->userId);
        }
        ::Oru::LoginReply* lr = c.reply.mutable_loginreply();
        lr->set_userid(p->userId);
        lr->set_createat(p->createAt);
        lr->set_authsource(static_cast<::Oru::AuthSource>(p->authSource));
        lr->set_authid(p->authId);
        lr->set_isfreezing(false);
        lr->set_isnewuser(isNew);
        lr->mutable_tokendata()->set_accesstoken(store_.IssueToken(p->userId));
        // The start state of the features; each service fills its own.
        setup_.fillLogin(*p, c.reply);
        auto* items = c.reply.mutable_getiteminfodatalistresponse();
        for (const ::App::ItemInfoData& item : store_.Items(p->userId)) *items->add_iteminfodatalist() = item;
        SetItemFlags(setup_.tables.get(), *items->mutable_iteminfodatalist());
    });
    Succeed(c.reply);
}

std::vector<Route> UserService::Routes() {
    namespace E = Oru::Endpoints;
    // These handlers capture this, so the service must outlive its routes. The entries ending in
    // false are the ones a client calls before Login has issued it a token.
    return {
        {E::kUserRegister, [this](ServiceCall& c) { Login(c, true); }, false},
        {E::kUserLogin, [this](ServiceCall& c) { Login(c, false); }, false},
        {E::kQuickAndroidVerifyAccount,
         [this](ServiceCall& c) {
             const ::Oru::QuickAndroidVerifyAccountReq& req = c.request.quickandroidverifyaccountreq();
             if (req.userid().empty() || req.token() != setup_.quickToken ||
                 req.channelid() != kDesktopQuickChannel)
                 return Refuse(c.reply, ::Oru::ErrorCode_Fail, "验证失败");
             RememberQuickVerification(QuickAuthId(kDesktopQuickChannel, req.userid()));
             Succeed(c.reply);
         },
         false},
        {E::kUserHeartbeat, [](ServiceCall& c) { Succeed(c.reply); }},
    };
}

}  // namespace PlayServer::Services

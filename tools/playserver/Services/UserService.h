#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// Registration, login, the heartbeat and the Quick channel's verification.
// The login reply's feature parts come from every service through `fillLogin`;
// this service adds the account and, last, the item balances.
class UserService : public Service {
public:
    struct Setup {
        std::shared_ptr<const cfg::Tables> tables;
        std::function<std::int64_t()> clock;
        std::string quickToken;
        std::function<void(PlayerStore&, std::int64_t userId)> onNewPlayer;
        std::function<void(const Player&, ::Server::ServerMessage&)> fillLogin;
    };
    UserService(PlayerStore& store, Setup setup);

    std::vector<Route> Routes() override;

    static constexpr std::int64_t kVerificationLifetime = 300;
    static constexpr std::size_t kMaxVerifiedQuickUsers = 1000;
    // The channel whose token this server checks: the desktop Quick channel,
    // whose SDK reports channel 0, as a client that leaves channelID unset does.
    static constexpr std::int32_t kDesktopQuickChannel = 0;

private:
    void Login(ServiceCall& c, bool registering);
    void RememberQuickVerification(const std::string& authId);
    bool TakeQuickVerification(const std::string& authId);

    PlayerStore& store_;
    Setup setup_;
    // Quick accounts verified and not yet logged in, by the account id the
    // verification vouches for ("{channelID}_{sdkUserID}"). Expired checks
    // are dropped, and past the bound the earliest made.
    struct QuickVerification {
        std::int64_t at = 0;
        std::uint64_t order = 0;
    };
    std::map<std::string, QuickVerification> verifiedQuickUsers_;
    std::uint64_t quickVerifications_ = 0;
};

}  // namespace PlayServer::Services

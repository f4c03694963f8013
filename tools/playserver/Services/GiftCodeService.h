#pragma once
#include <string>

#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// Gift codes from the catalogue, each redeemed once per player; the request
// and the reply are signed with the key the client shares.
class GiftCodeService : public Service {
public:
    GiftCodeService(PlayerStore& store, std::string signingKey)
        : store_(store), signingKey_(std::move(signingKey)) {}
    std::vector<Route> Routes() override;

private:
    void Use(ServiceCall& c);

    PlayerStore& store_;
    std::string signingKey_;
};

}  // namespace PlayServer::Services

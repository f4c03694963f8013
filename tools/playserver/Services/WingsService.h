#pragma once
#include <cstdint>
#include <memory>

#include "App/Config/Tables.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The player's wings: the highest unlocked id of the wing ladder, the worn
// wing and how often each wing spirit was used. The next id unlocks once
// every task of its row holds by the state the server keeps; a spirit use
// takes one item of the spirit's id and stops at the worn wing's limit,
// UseSpiritItemLimitRatio times the spirit's UseCount.
class WingsService : public Service {
public:
    WingsService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables);

    std::vector<Route> Routes() override;
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace PlayServer::Services

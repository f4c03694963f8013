#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "App/Config/Tables.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The three dungeons, all from the design data: the artifact dungeon (its
// levels, weekly exchange shop, battle token and day mark), the god-war tower
// (its daily run, fast challenge, enhancement picks drawn from the player's
// secret seed, growth fund) and the lava dungeon (its floors, floor rewards,
// growth fund). A battle's result is taken only for the level the server
// admitted a battle of; days and weeks turn on the server's local calendar.
// Purchases (the token tiers, the funds) are not served.
class DungeonsService : public Service {
public:
    DungeonsService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                    std::function<std::int64_t()> clock);

    std::vector<Route> Routes() override;
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace PlayServer::Services

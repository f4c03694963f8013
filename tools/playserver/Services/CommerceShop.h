#pragma once
// The shop's part of the commerce service: the three draw boxes, the ad
// payouts, the travelling merchant, the black market, energy and the shop's
// day. Only the commerce service's own files include it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "App/Config/Tables.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// Everything it grants, draws or prices comes from the design data and the
// state it keeps; a draw comes from the player's secret seed. The day turns
// on the server's local calendar, before any request reads a daily count.
class CommerceShop {
public:
    CommerceShop(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                 std::function<std::int64_t()> clock);
    ~CommerceShop();

    std::vector<Route> Routes();
    void FillLogin(const Player& player, ::Server::ServerMessage& reply);

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace PlayServer::Services

#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "App/Config/Tables.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The player's veins, the dantian, the realm, the vein daily gifts and the
// vein growth fund, all from the design data: a punch costs the rate row's
// item, rolls a quality by the dantian level's weights and a vein of it with
// attributes inside its quality's ranges; the dantian upgrade and the day
// change run on the server's clock.
class VeinsService : public Service {
public:
    VeinsService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                 std::function<std::int64_t()> clock);

    std::vector<Route> Routes() override;
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace PlayServer::Services

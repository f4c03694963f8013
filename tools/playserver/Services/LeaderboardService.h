#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "App/Config/Tables.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The six boards, ranked over every player the store holds from what each
// feature keeps: the highest passed chapter and elite chapter, the tower's
// and the lava dungeon's highest passed level (by their tables' order), the
// arena's score (Boards.h) and the highest power the client
// reported. A player with nothing to rank is not on a board; equal values
// rank the older account first, and every rank is held once.
class LeaderboardService : public Service {
public:
    LeaderboardService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables);

    std::vector<Route> Routes() override;
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace PlayServer::Services

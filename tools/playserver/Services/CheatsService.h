#pragma once
#include <cstdint>
#include <memory>

#include "App/Config/Tables.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The player's cheat books. A book's copies are the bag count of its item, so
// a copy granted by any reward counts at once; the first copy is the book and
// the rest are spare. The store keeps each book's intensify level. Raising a
// book from level L pays row L of the intensify table: the currency of the
// book's quality and CostSelfNum spare copies, up to the table's row count.
// A new player is given the design data's default books once.
class CheatsService : public Service {
public:
    CheatsService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables);

    std::vector<Route> Routes() override;
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override;
    // A reply that granted book items tells the client the new copies.
    void Amend(ServiceCall& call) override;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace PlayServer::Services

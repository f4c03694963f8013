#pragma once
#include <cstdint>
#include <memory>

#include "App/Config/Tables.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The player's pets. A pet's copies are the bag count of its item, so a copy
// granted by any reward counts at once; the store keeps each pet's level and
// which one is the battle pet. A level costs the cost row of the pet's level:
// CostPetCount further copies (the pet itself is never spent) and the gold of
// its quality, up to the last level of the attribute table.
class PetsService : public Service {
public:
    PetsService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables);

    std::vector<Route> Routes() override;
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override;
    // A reply that changed the bag count of a pet's item tells the client
    // the pet's copies too.
    void Amend(ServiceCall& call) override;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace PlayServer::Services

#pragma once
#include <cstdint>
#include <memory>

#include "App/Config/Tables.h"
#include "App/Protobuf/Server.pb.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The player's equipment as a prepared account was given it: the pieces and
// the part records of its "equipment" record. None of the equipment requests
// is served yet, so nothing changes it after creation.
class EquipmentService : public Service {
public:
    EquipmentService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables);

    // The login reply's equipment: the stored pieces and parts, the worn
    // pieces as suit 0 (the selected one), one per part. A worn piece whose
    // Equips row is missing, or whose part is taken already, is sent as not worn.
    std::vector<Route> Routes() override { return {}; }
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override;

private:
    PlayerStore& store_;
    std::shared_ptr<const cfg::Tables> tables_;
};

}  // namespace PlayServer::Services

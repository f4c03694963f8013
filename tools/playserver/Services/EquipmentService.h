#pragma once
#include <cstdint>
#include <memory>

#include "App/Config/Tables.h"
#include "App/Protobuf/Server.pb.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The player's equipment: pieces, the three suits and the selected one, the
// part records (strength, stars, the star-up bonus), the resonance level and
// the jewels. Every request is checked against the stored record and the
// design data; costs are taken and random outcomes drawn here, never taken
// from the request.
class EquipmentService : public Service {
public:
    EquipmentService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables, bool developer);

    // The star-up bonus a failed attempt adds to the next one, in percentage
    // points; the design data names none.
    static constexpr std::int32_t kStarFailBonus = 10;
    // The quick strengthen buys at most this many levels.
    static constexpr int kQuickLevels = 10;
    // Pieces one developer generate request may make.
    static constexpr int kMaxGenerated = 100;

    std::vector<Route> Routes() override;
    // The stored equipment; a prepared account's worn pieces form suit 0.
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace PlayServer::Services

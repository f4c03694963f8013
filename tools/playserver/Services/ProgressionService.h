#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "App/Config/Tables.h"
#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/DesignData.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// Chapters, elite chapters, battles, energy, idle rewards and the new day.
// Every cost, grant and unlock comes from the design data and the player's
// stored record; what a request claims is only checked against them.
class ProgressionService : public Service {
public:
    // clock gives Unix seconds; tests drive it.
    ProgressionService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                       std::function<std::int64_t()> clock, bool developer);

    // Every route answers for the caller only.
    std::vector<Route> Routes() override;
    // The start state of a login reply; a first login creates it.
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override;

    // Seconds of energy recovery per point when the design data names none.
    static constexpr std::int64_t kDefaultRecoverSpan = 300;
    // A quick idle claim pays this many minutes of idle rewards.
    static constexpr std::int64_t kQuickHangUpMinutes = 120;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace PlayServer::Services

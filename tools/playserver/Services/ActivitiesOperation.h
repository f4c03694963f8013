#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "App/Config/Tables.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The operation activities: each activity's window comes from its design row
// on the server's local calendar (from the player's first day, a fixed date,
// or always), and the player's progress in all of them is one stored record
// whose daily counters a new local day resets. Every claim is paid once,
// from the design data, while its activity is open.
class ActivitiesOperation : public Service {
public:
    ActivitiesOperation(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                        std::function<std::int64_t()> clock);
    ~ActivitiesOperation() override;

    std::vector<Route> Routes() override;
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override;
    // Every completed payment counts, in whole yuan, toward the recharge rewards of the open activities.
    std::shared_ptr<PurchaseEffects> Payments() const;
    // Activity tasks count what other handlers did.
    void Observe(ServiceCall& call) override;

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace PlayServer::Services

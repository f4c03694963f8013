#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "App/Config/Tables.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The seven-day login and the seven-day celebration. The login pays one
// table row per login day of the server's local calendar, each once, in row
// order. The celebration runs for a new player from the local day the server
// first saw it for as many days as its task table has rows: its
// counters follow the events the other handlers raise, and every task, node
// and welfare pack is paid once, from the design data, while its day is
// unlocked. Its paid packs are sold through the payment road.
class ActivitiesSevenDay : public Service {
public:
    ActivitiesSevenDay(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                       std::function<std::int64_t()> clock);
    ~ActivitiesSevenDay() override;

    std::vector<Route> Routes() override;
    // Both states of a login reply; a new login day is counted first.
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override;
    // Counts the events of a successful handler toward the celebration and
    // pushes its state when a counter moved.
    void Observe(ServiceCall& call) override;
    // For the payment service's list: the celebration's paid packs.
    std::shared_ptr<PurchaseEffects> Purchases() const;

    // Shared with its purchase effects, which outlive no server.
    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace PlayServer::Services

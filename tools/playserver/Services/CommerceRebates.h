#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "App/Config/Tables.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/CommerceService.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The recharge rebate and the everyday gift. Every completed payment is kept
// (yuan and time) for the rebate, whose claim is paid once, after its window,
// from the design data's ratios. The everyday gift's bundle and child gifts
// are sold through the payment road: its purchase effects keep the day's
// bought list, which a new day of the server's local calendar empties.
class CommerceRebates : public Service {
public:
    CommerceRebates(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                    std::function<std::int64_t()> clock);
    ~CommerceRebates() override;

    std::vector<Route> Routes() override;
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override;
    // For the payment service's list: the payments the rebate counts and the everyday gift's purchases.
    std::vector<std::shared_ptr<PurchaseEffects>> Effects() const;

    // Shared with its purchase effects, which outlive no server.
    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace PlayServer::Services

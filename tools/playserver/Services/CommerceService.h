#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tools/playserver/Catalogue.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/CommerceShop.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// Payments at the catalogue's prices and what they make the buyer own: the
// items and the cards, whose state comes with the login reply. Local play has
// no payment provider: any verification data counts as paid. The shop's
// draws, exchanges and daily counts are its CommerceShop.
class CommerceService : public Service {
public:
    explicit CommerceService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables = nullptr,
                             std::function<std::int64_t()> clock = nullptr);

    std::vector<Route> Routes() override;
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override;

private:
    ::Oru::TransactionInfo Info(const Transaction& t) const;
    bool OwnsCard(std::int64_t userId, std::int32_t card);
    void GiveCard(std::int64_t userId, std::int32_t card);
    void AddCardChange(::Server::ServerMessage& reply, std::int64_t userId, std::int32_t card);
    std::optional<Transaction> Owned(ServiceCall& c, const std::string& id);
    void Step(ServiceCall& c, const std::string& id, int from,
              const std::function<::Oru::TransactionInfo*()>& out);

    PlayerStore& store_;
    std::shared_ptr<CommerceShop> shop_;
};

}  // namespace PlayServer::Services

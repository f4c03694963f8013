#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "App/Config/Tables.h"

#include "tools/playserver/Catalogue.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/CommerceShop.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// Payments at the catalogue's prices and what they make the buyer own: the
// items and the design data's package of the order and the cards, whose state
// comes with the login reply. An order is verified only once the channel's
// server has said, in a notice signed with the key the two share, that it was
// paid. The shop's draws, exchanges and daily counts are its CommerceShop.
// Prices and packages are the design data's product and package rows.
class CommerceService : public Service {
public:
    CommerceService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                    std::function<std::int64_t()> clock, std::string noticeKey);

    std::vector<Route> Routes() override;
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override;
    // The channel's paid notice (JSON); the HTTP status to answer with.
    int ChannelPaid(std::string_view body);
    void AddPurchaseEffects(std::shared_ptr<PurchaseEffects> effects);

private:
    ::Oru::TransactionInfo Info(const Transaction& t) const;
    const cfg::Mall::ProductCfg* Product(const std::string& productId) const;
    const cfg::MallItemCfg* Package(const std::string& packageId) const;
    Rewards PackageRewards(const std::string& packageId) const;
    std::optional<Transaction> Owned(ServiceCall& c, const std::string& id);
    std::optional<Transaction> OpenOrder(std::int64_t userId, const cfg::MallItemCfg& package);
    void Step(ServiceCall& c, const std::string& id, int from,
              const std::function<::Oru::TransactionInfo*()>& out);

    PlayerStore& store_;
    std::shared_ptr<const cfg::Tables> tables_;
    std::string noticeKey_;
    std::shared_ptr<CommerceShop> shop_;
    std::vector<std::shared_ptr<PurchaseEffects>> effects_;
};

}  // namespace PlayServer::Services

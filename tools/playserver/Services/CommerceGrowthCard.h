#pragma once
#include <memory>
#include <vector>

#include "App/Config/Tables.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/CommerceService.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The growth cards of the design data: a card is unlocked once its chapter is passed and bought through the
// payment road once; each position of its track (the rows sorted by chapter, as the client numbers them)
// pays its free reward once its chapter is passed and its paid rewards once more when the card is bought.
class CommerceGrowthCard : public Service {
public:
    CommerceGrowthCard(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables);

    std::vector<Route> Routes() override;
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override;
    // What buying a card's package makes the buyer own, for the payment service.
    std::shared_ptr<PurchaseEffects> Purchases() const;

    class CardPurchases;

private:
    void Claim(ServiceCall& c, std::int32_t cardId, std::int32_t index, bool free, bool every);

    PlayerStore& store_;
    std::shared_ptr<const cfg::Tables> tables_;
    std::shared_ptr<CardPurchases> purchases_;
};

}  // namespace PlayServer::Services

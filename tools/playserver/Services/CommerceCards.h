#pragma once
// The four cards and the first-charge gift: what their packages make the
// buyer own, the cards' daily claims and the report of a month card that ran
// out. Only the commerce service's own files and the service list include it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "App/Config/Tables.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/CommerceService.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// Ownership, end times and claim times are kept here and sent back as each
// card's change message; a daily reward is the card row's, granted once per
// day of the server's local calendar while the card is held.
class CommerceCards : public Service {
public:
    static constexpr std::int32_t kMonthCard = 50001;
    static constexpr std::int32_t kPermanentCard = 50002;
    static constexpr std::int32_t kFreeAdCard = 50003;
    static constexpr std::int32_t kCharteredBookCard = 50004;
    static constexpr std::int64_t kDaySeconds = 86'400;

    CommerceCards(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                  std::function<std::int64_t()> clock);

    std::vector<Route> Routes() override;
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override;
    // What the cards' and the gift's packages make the buyer own, for the payment service.
    std::shared_ptr<PurchaseEffects> Effects() const { return effects_; }

    // What the routes and the purchase effects share; defined in the source.
    struct State;

private:
    std::shared_ptr<State> state_;
    std::shared_ptr<PurchaseEffects> effects_;
};

}  // namespace PlayServer::Services

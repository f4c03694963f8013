#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "App/Config/Tables.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The privilege levels' one-time gifts. The level is the row the "VipExp" balance reaches, which paid
// packages grant; each level's gift is sold once, at or below the player's level, for its price in the
// "Stick" currency. The bought gifts are the player record's mask (bit n = level n), which the login
// reply carries.
class CommercePrivilege : public Service {
public:
    // Levels past this one have no bit in the mask.
    static constexpr std::int32_t kMaxGiftLevel = 62;

    CommercePrivilege(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables);

    std::vector<Route> Routes() override;

private:
    void BuyGift(ServiceCall& c);

    PlayerStore& store_;
    std::shared_ptr<const cfg::Tables> tables_;
};

}  // namespace PlayServer::Services

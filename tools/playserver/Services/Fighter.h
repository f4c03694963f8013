#pragma once
#include <cstdint>

#include "App/Config/Tables.h"
#include "tools/playserver/PlayerStore.h"

namespace PlayServer::Services {

// A player's fighter as the stored growth stands, by the client's own power
// rules over the records the login hands the client: the final attack and
// HP and the combat power. A stored record it reads that does not decode
// throws.
struct Fighter {
    std::int64_t Attack = 0;
    std::int64_t Hp = 0;
    std::int64_t Power = 0;
};
Fighter StoredFighter(PlayerStore& store, const cfg::Tables& tables, std::int64_t userId);

}  // namespace PlayServer::Services

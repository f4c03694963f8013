#pragma once
#include <cstdint>
#include <memory>

#include "App/Config/Tables.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The player's heroes, their talents and their decorations, kept in the
// store and changed only by the design data's rules: a level costs the
// Consumable of its HeroUpLevel row and stops at the star's LevelLimit, a
// star (or the unlock) costs its UpStarData element, slots open by the
// level or star their steps name, and a decoration rises by the shards its
// star row asks. Every catalogue hero is listed, the default ones unlocked.
class HeroesService : public Service {
public:
    HeroesService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables);

    std::vector<Route> Routes() override;
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override;

    // Universal hero shards, converted one for one into a hero's own.
    static constexpr std::int32_t kUniversalShard = 210010;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace PlayServer::Services

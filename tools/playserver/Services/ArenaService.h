#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "App/Config/Tables.h"
#include "App/Protobuf/App.pb.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The arena: one ladder of stored loadouts shared by every player, seeded
// with the design data's robots; opponents drawn from the player's secret
// seed, challenges paid with challenge tokens, results taken only for the
// challenge admitted last, the defence history, the daily and weekly rank
// rewards settled once per period, the weekly buff, the new day and the
// battle pass. Days and weeks turn on the server's local calendar. The paid
// battle-pass tiers are not served (no purchase flow exists).
class ArenaService : public Service {
public:
    ArenaService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                 std::function<std::int64_t()> clock);

    std::vector<Route> Routes() override;
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

// A player's arena id; robots keep the ids of their design-data rows, all below these.
std::int64_t ArenaIdOf(std::int64_t userId);

// The loadout a player's arena entry holds, named and dressed as the profile
// is now; none for a player who never entered the arena. A stored loadout
// that does not decode throws.
std::optional<::App::ArenaPlayerBattleInfoData> ArenaLoadoutOf(PlayerStore& store, std::int64_t userId);

}  // namespace PlayServer::Services

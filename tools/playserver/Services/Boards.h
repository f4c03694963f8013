#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "App/Config/Tables.h"
#include "App/Protobuf/App.pb.h"
#include "tools/playserver/PlayerStore.h"

namespace PlayServer::Services {

// The one server the play server is: the id its login gives the client and
// the boards' requests name.
inline constexpr std::int32_t kServerId = 1;

// The boards the leaderboard service reads from other services: each is
// defined by the service that keeps its data.

// The arena ranks its own ladder (robots among the players), so the arena
// board takes its rows as the arena service gives them: `Id` the arena id,
// `RankValue` the score, `Uid` the user id (0 for a robot).
struct ArenaRows {
    std::vector<::App::LeaderboardRankItem> rows;
    ::App::LeaderboardRankItem own;  // the player's row; Rank 0 when not on the ladder
};
// Ranks `first` to `last` (from 1, both included) and the row of player `userId`.
ArenaRows ArenaBoard(PlayerStore& store, std::int64_t userId, std::int32_t first, std::int32_t last);
// The rows of these arena ids in the order asked; an id not on the ladder has none.
std::vector<::App::LeaderboardRankItem> ArenaBoard(PlayerStore& store,
                                                   std::span<const std::int64_t> arenaIds);

// A player's loadout as the stored growth stands now: what an arena entry
// would hold, read without entering the arena (no entry made, nothing drawn).
// A stored record it reads that does not decode throws.
::App::ArenaPlayerBattleInfoData GrowthLoadout(PlayerStore& store, const cfg::Tables& tables,
                                               std::int64_t userId);
// A board row's name, portrait, frame and title and its podium looks (the
// hero in battle with its skin and weapon, the wing, artifact and pet) from a
// loadout: the arena's rows and the other boards' alike.
void SetLooks(::App::LeaderboardRankItem& row, const ::App::ArenaPlayerBattleInfoData& loadout);

// The highest combat power the player's client has reported; 0 when none,
// or when the record does not read as a number.
std::int64_t HighestReportedPower(PlayerStore& store, std::int64_t userId);

}  // namespace PlayServer::Services

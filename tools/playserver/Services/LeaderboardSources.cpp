/*
 * Answers both arena board queries without reading the store: the first returns just the asking
 * user's id with rank and value zero, the second an empty list.
 */
#include "tools/playserver/Services/LeaderboardSources.h"

namespace PlayServer::Services {

ArenaRows ArenaBoard(PlayerStore& store, std::int64_t userId, std::int32_t first, std::int32_t last) {
    (void)store;
    (void)first;
    (void)last;
    ArenaRows none;
    none.own.set_uid(userId);
    none.own.set_rank(0);
    none.own.set_rankvalue(0);
    return none;
}

std::vector<::App::LeaderboardRankItem> ArenaBoard(PlayerStore& store,
                                                   std::span<const std::int64_t> arenaIds) {
    (void)store;
    (void)arenaIds;
    return {};
}

}  // namespace PlayServer::Services

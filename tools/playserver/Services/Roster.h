#pragma once
#include <cstdint>

#include "App/Config/Tables.h"
#include "App/Protobuf/Server.pb.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// The heroes and pets a player holds, read from the store one way for the
// service that keeps them and for every feature whose checks rest on them.
// A stored list that does not decode throws (FindIntact).

::App::HeroInfoData* FindHero(::Server::GetHeroDataListResponse& list, std::int32_t heroId);
// The level cap of a star: its element's LevelLimit. A star the data has no
// element for allows no growth, rather than an unbounded one.
std::int32_t HeroLevelCap(const cfg::Tables& t, std::int32_t heroId, std::int32_t star, std::int32_t level);
// The stored heroes: every catalogue hero listed (the default ones
// unlocked), exactly one unlocked hero in battle when there is one. What
// follows from each hero's level and star is not filled in.
::Server::GetHeroDataListResponse HeroRoster(PlayerStore& store, const cfg::Tables& t, std::int64_t userId);
// What a new player's battle hero's first level-up costs.
Rewards NewHeroNextLevelCost(const cfg::Tables& t);

::App::PetInfoData* FindPet(::Server::GetAllPetDataResponse& list, std::int32_t cid);
// The last level the pet attribute table knows; 0 without rows.
std::int32_t PetTopLevel(const cfg::Tables& t);
// Every pet of the table, as the store and the bag hold the player now: a
// pet's copies are the bag count of its item.
::Server::GetAllPetDataResponse PetRoster(PlayerStore& store, const cfg::Tables& t, std::int64_t userId);

}  // namespace PlayServer::Services

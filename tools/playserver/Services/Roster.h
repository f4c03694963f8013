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
// Everything of a hero's record that follows from its level, star, unlock and
// looks, recomputed from the design data so that no stored value outlives a
// change of either.
void CompleteHero(const cfg::Tables& t, const ::Server::GetDecorationDataResponse& decorations,
                  ::App::HeroInfoData& h);
::Server::GetDecorationDataResponse StoredDecorations(PlayerStore& store, std::int64_t userId);
// The stored heroes, completed, as the login and the hero replies list them.
::Server::GetHeroDataListResponse CompletedHeroes(PlayerStore& store, const cfg::Tables& t,
                                                  std::int64_t userId);
// The hero in battle; 0 when none is.
std::int32_t BattleHeroOf(const ::Server::GetHeroDataListResponse& list);
// The hero a decoration belongs to by its catalogue row; 0 when it has none.
std::int32_t DecorationHeroOf(const cfg::Tables& t, std::int32_t kind, std::int32_t id);
// The talents in force: the open talent slots of unlocked heroes and the
// star rows of unlocked decorations; of those whose effect works in battle
// only, the battle hero's.
::Server::GetActivatedTalentResponse TalentsInForce(const cfg::Tables& t,
                                                    const ::Server::GetHeroDataListResponse& heroes,
                                                    const ::Server::GetDecorationDataResponse& decorations);

// What the battle hero's next level costs from its stored level (the entries
// of at least 1); nothing without a battle hero or a next level's row.
Rewards BattleHeroNextLevelCost(PlayerStore& store, const cfg::Tables& t, std::int64_t userId);

// The owned cheat books, in table order, as the store and the bag hold them
// now: a book is owned while the bag holds its item, and the rest of its
// copies are the bag's.
::Server::GetAllCheatsDataResponse CheatBooks(PlayerStore& store, const cfg::Tables& t, std::int64_t userId);

::App::PetInfoData* FindPet(::Server::GetAllPetDataResponse& list, std::int32_t cid);
// The last level the pet attribute table knows; 0 without rows.
std::int32_t PetTopLevel(const cfg::Tables& t);
// Every pet of the table, as the store and the bag hold the player now: a
// pet's copies are the bag count of its item.
::Server::GetAllPetDataResponse PetRoster(PlayerStore& store, const cfg::Tables& t, std::int64_t userId);

}  // namespace PlayServer::Services

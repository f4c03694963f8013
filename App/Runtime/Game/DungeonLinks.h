#pragma once

namespace App::Runtime::Game {

// The dungeon screens' ways into the arena, the leaderboard and the heroes.
void InstallDungeonLinks();

}  // namespace App::Runtime::Game

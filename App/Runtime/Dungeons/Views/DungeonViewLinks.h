#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Core/Transform.h"

namespace App::Runtime::Dungeons {

// What the dungeon screens reach in other features, through those features' queries; a test may put
// its own in their place. An empty one logs and does nothing.
struct DungeonViewLinks {
    // Filled on first use.
    static DungeonViewLinks& Instance();

    // The leaderboard screen on one board.
    std::function<void(std::int32_t leaderboardType)> OpenLeaderboard;
    // Loads the player's battle hero onto the node; false when there is none to show.
    std::function<bool(const Vell::Ref<Vell::Transform>& node)> ShowBattleHero;
    // Opens a screen by its registered name; false when no screen has that name.
    std::function<bool(const std::string& name, std::shared_ptr<Oru::Core::UI::UIViewParam> param)> OpenView;
};

// Puts back the links to the arena's and the heroes' queries.
void InstallDungeonLinks();

// Through the links' opener, or the view manager's when none is set.
bool OpenDungeonScreen(const std::string& name, std::shared_ptr<Oru::Core::UI::UIViewParam> param = {});

}  // namespace App::Runtime::Dungeons

#pragma once
#include <string_view>

#include "App/MiniGame/LevelMgr.h"

namespace Pinewick::Game {

// The puzzle's scene: one hand-made level with its template under a LevelMgr,
// on a screen-space overlay canvas laid out for a 2048 x 1152 picture.
struct PuzzleScene {
    // The login's transition scene: the login loads it when the server's
    // transition switch says so (the scene settings name the same address).
    static constexpr std::string_view kSceneName = "Transition";

    // Registers the scene and the actors' state hooks; the game's install calls it.
    static void Register();
    // Loads the puzzle in place of every open scene.
    static void Open();
    // Builds the scene's objects into the active scene; returns the level manager.
    static Vell::Ref<LevelMgr> Build();
};

}  // namespace Pinewick::Game

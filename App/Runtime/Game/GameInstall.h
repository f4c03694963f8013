#pragma once

namespace App::Runtime {
class GameArchitecture;
}

namespace App::Runtime::Game {

// Everything the game scene needs before it starts that no feature can set
// itself: the scene, the battle's drawn scene, controllers and screens over
// every battle mode, the links and the developer screens.
// `enableGuide`: the game scene runs the tutorial (the shipped game).
void InstallGame(bool enableGuide = false);

// Hands the chapter results the game sends on its own bus to the channel
// state log; every Init of the game's architecture calls it.
void HookStateLog(GameArchitecture& game);

#if ORU_DEV_TOOLS
// What the developer panel does inside the features (part of InstallGame).
void InstallGMActions();
#endif

}  // namespace App::Runtime::Game

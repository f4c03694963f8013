#pragma once

namespace App::Runtime::Game {

// Everything the game scene needs before it starts that no feature can set
// itself: the scene, the battle's drawn scene, controllers and screens over
// every battle mode, the links and the developer screens.
// `enableGuide`: the game scene runs the tutorial (the shipped game).
void InstallGame(bool enableGuide = false);

}  // namespace App::Runtime::Game

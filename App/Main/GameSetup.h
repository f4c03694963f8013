#pragma once

// What the game program and the tools that drive the game share: the content
// folder, the dialogs and start-up screens, the scenes and the native side.
namespace GameSetup {

// Half of the 1080x2160 reference the screens are laid out for.
inline constexpr int kWidth = 540;
inline constexpr int kHeight = 1080;

// Throws when the content folder is missing or ORU_PLAYSERVER_PORT is not a port.
// `enableGuide`: the game scene runs the tutorial, as the shipped game does.
void InstallGame(bool enableGuide = false);

// The game scene with its first screen open.
bool InGame();

}  // namespace GameSetup

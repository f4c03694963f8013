/*
 * Gives the puzzle's events fixed numbers from 0 to 3.
 */
#pragma once
#include <cstdint>

namespace Pinewick::Game {

enum class PowuGameEvent : std::int32_t { GameOver = 0, GamePass = 1, CheckGameResult = 2, GameReset = 3 };

}  // namespace Pinewick::Game

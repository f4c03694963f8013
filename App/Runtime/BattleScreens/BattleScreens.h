#pragma once

namespace App::Runtime::BattleScreens {

// Lets the battle modes open the battle screen and the result screen.
void InstallBattleScreens();

}  // namespace App::Runtime::BattleScreens

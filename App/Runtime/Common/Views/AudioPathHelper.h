/*
 * Gives the shared screens one place for their audio addresses: music goes by a bare name, effects
 * by an FX path with its extension. The reward popups and ButtonAudioEffect pass theirs to
 * PlayOneShot, so a changed string must still match a catalog entry.
 */
#pragma once

namespace App::Runtime::Common {

// The audio addresses the shared screens play, loaded through the asset catalog.
struct AudioPathHelper {
    static constexpr const char* LoaderBGM = "MM_Login";
    static constexpr const char* BattleBGM = "MM_battle";
    static constexpr const char* OtherViewBGM = "MM_Main";
    static constexpr const char* OnButtonClickFX = "FX/UI_Snow.mp3";
    static constexpr const char* GetRewardFX = "FX/UI_ActionSuccess.mp3";
    static constexpr const char* LotteryFX = "FX/UI_BoxOpen.mp3";
    static constexpr const char* UpgradeFX = "FX/UI_Upgrade.mp3";
    static constexpr const char* BattleWinFx = "FX/MM_battle_win.mp3";
    static constexpr const char* BattleFailFx = "FX/MM_battle_lose.mp3";
    static constexpr const char* EnterBattleFx = "FX/UI_EnterBattle.mp3";
};

}  // namespace App::Runtime::Common

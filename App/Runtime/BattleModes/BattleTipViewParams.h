#pragma once
#include <functional>

#include "Oru/Core/UI/UIViewParam.h"

namespace App::Runtime::BattleModes {

// The warning before a fight with picks left unspent: confirming runs the fight.
struct ArtifactDungeonTipViewParams : Oru::Core::UI::UIViewParam {
    std::function<void()> BattleAct;
};

// The preparation summary before a fight of a mode with a choice of cheats and skills.
struct ArtifactDungeonChallengePrepareViewParams : Oru::Core::UI::UIViewParam {
    // The arena shows the summary as its loadout, without a challenge.
    bool IsShowBattleBtn = true;
    // Opens the mode's rules text.
    std::function<void()> TipBtnAct;
};

}  // namespace App::Runtime::BattleModes

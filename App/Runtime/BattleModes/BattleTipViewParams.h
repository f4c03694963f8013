#pragma once
#include <functional>

#include "Oru/Core/UI/UIViewParam.h"

namespace App::Runtime::BattleModes {

// The warning before a fight with picks left unspent: confirming runs the fight.
struct ArtifactDungeonTipViewParams : Oru::Core::UI::UIViewParam {
    std::function<void()> BattleAct;
};

// The preparation summary: the arena sets its loadout there without a fight to start.
struct ArtifactDungeonChallengePrepareViewParams : Oru::Core::UI::UIViewParam {
    bool IsShowBattleBtn = true;
    std::function<void()> TipBtnAct;
};

}  // namespace App::Runtime::BattleModes

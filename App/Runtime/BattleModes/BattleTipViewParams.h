#pragma once
#include <functional>

#include "Oru/Core/UI/UIViewParam.h"

namespace App::Runtime::BattleModes {

// The warning before a fight with picks left unspent: confirming runs the fight.
struct ArtifactDungeonTipViewParams : Oru::Core::UI::UIViewParam {
    std::function<void()> BattleAct;
};

}  // namespace App::Runtime::BattleModes

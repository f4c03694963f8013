#pragma once
#include <functional>

#include "Oru/Core/UI/UIViewParam.h"

namespace App::Runtime::Dungeons {

// What the artifact dungeon's pre-battle preparation is opened with.
class ArtifactDungeonChallengePrepareViewParams : public Oru::Core::UI::UIViewParam {
public:
    bool IsShowBattleBtn = false;
    std::function<void()> TipBtnAct;
};

}  // namespace App::Runtime::Dungeons

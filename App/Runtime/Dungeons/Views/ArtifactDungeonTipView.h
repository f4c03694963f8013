/*
 * Declares a dialog with a cancel and a confirm button, where only confirming runs the action
 * passed in.
 */
#pragma once
#include <functional>

#include "App/Runtime/BattleModes/BattleTipViewParams.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::Dungeons {

class ArtifactDungeonTipViewController
    : public Oru::Core::UI::UIControllerOf<ArtifactDungeonTipViewController> {
public:
    ORU_WIDGET(Vell::Button, CancleBtn, "Panel/CancleBtn");
    ORU_WIDGET(Vell::Button, CertainBtn, "Panel/CertainBtn");
};

// Asks before a fight that leaves cheat points or skill stars unspent.
class ArtifactDungeonTipView : public Oru::Core::UI::UIViewOf<ArtifactDungeonTipViewController,
                                                              BattleModes::ArtifactDungeonTipViewParams> {
public:
    // Taken from the parameters in OnShow and called by CertainBtn; when empty, that button just
    // closes the dialog.
    std::function<void()> BattleAct;

protected:
    void OnCreate() override;
    void OnShow() override;
};

}  // namespace App::Runtime::Dungeons

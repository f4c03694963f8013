/*
 * Declares the pause screen, the param that carries the battle into it and the controller that
 * binds its buttons and reward grid. The opener fills the param before opening the view, which
 * copies the battle on show and uses that copy until it closes.
 */
#pragma once
#include "App/Runtime/BattleModes/IChapterCombat.h"
#include "App/Runtime/BattleScreens/BattleResultView.h"
#include "App/Runtime/Common/Queries/BattleModeQueries.h"
#include "App/Runtime/Progression/CombatPrepareModel.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::BattleScreens {

class BattlePauseViewParam : public Oru::Core::UI::UIViewParam {
public:
    // Borrowed, not owned. When null, the screen still opens but pauses nothing, and Exit returns
    // at once.
    Common::IBaseBattleSystem* BattleSystem = nullptr;
};

class BattlePauseController : public Oru::Core::UI::UIControllerOf<BattlePauseController> {
public:
    ORU_WIDGET(Vell::Button, Exit, "Panel/Exit");
    ORU_WIDGET(Vell::Button, Continue, "Panel/Continue");
    ORU_WIDGET(BattleResultGridAdapter, RewardGridAdapter, "Panel/RewardGrid");
};

// The battle stopped: the rewards so far, continue or give up.
class BattlePauseView : public Oru::Core::UI::UIViewOf<BattlePauseController, BattlePauseViewParam> {
public:
    void OnExit();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    Common::IBaseBattleSystem* _battleSystem = nullptr;
    Progression::CombatPrepareSystem* _combatPrepareSystem = nullptr;
    // Fetched once in OnCreate; its BattleRewards are read again on each show.
    Progression::CombatPrepareModel* _combatPrepareModel = nullptr;
};

}  // namespace App::Runtime::BattleScreens

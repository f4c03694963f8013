/*
 * Declares the screen that displays a battle system's cheats in a battle grid, with the param that
 * carries that system in. The opener fills the param, and the view copies the pointer when it is
 * shown.
 */
#pragma once
#include "App/Runtime/BattleModes/IBaseBattleSystem.h"
#include "App/Runtime/BattleScreens/BattleCheatsGrid.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::Dungeons {

class ArtifactDungeonCheatsRelationViewParam : public Oru::Core::UI::UIViewParam {
public:
    // The prepared mode's battle system.
    BattleModes::IBaseBattleSystem* BattleSystem = nullptr;
};

class ArtifactDungeonCheatsRelationViewController
    : public Oru::Core::UI::UIControllerOf<ArtifactDungeonCheatsRelationViewController> {
public:
    ORU_WIDGET(Vell::Button, CloseBtn, "Panel/CloseBtn");
    ORU_WIDGET(BattleScreens::BattleCheatsGrid, BattleCheatsGrid, "Panel/BattleCheatsGrid");
};

// The chosen cheats and their fetters, as a battle shows them.
class ArtifactDungeonCheatsRelationView
    : public Oru::Core::UI::UIViewOf<ArtifactDungeonCheatsRelationViewController,
                                     ArtifactDungeonCheatsRelationViewParam> {
protected:
    void OnCreate() override;
    void OnShow() override;

private:
    // Not owned, and null until OnShow takes it from the param. With null the grid is left
    // unfilled, so whoever opens the screen must set it.
    BattleModes::IBaseBattleSystem* _battleSystem = nullptr;
};

}  // namespace App::Runtime::Dungeons

#pragma once
#include "App/Runtime/BattleScreens/BattleCheatsGrid.h"
#include "App/Runtime/Dungeons/Views/ArtifactDungeonChallengePrepareView.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Dungeons {

class ArtifactDungeonCheatsPrepareViewController
    : public Oru::Core::UI::UIControllerOf<ArtifactDungeonCheatsPrepareViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, CheatsProcess, "Panel/CheatsProcess");
    ORU_WIDGET(Vell::Button, CheatsRelationBtn, "Panel/CheatsRelationBtn");
    ORU_WIDGET(Vell::Button, BackBtn, "Panel/BackBtn");
    ORU_WIDGET(ArtifactDungeonChallengePrepareViewCheatsGirdAdapter, BattleCheatsAdapter,
               "Panel/BattleCheats");
    ORU_WIDGET(ArtifactDungeonChallengePrepareViewCheatsGirdAdapter, UnBattleCheatsAdapter,
               "Panel/UnBattleCheats");
    ORU_WIDGET(BattleScreens::BattleFetterListAdapter, ListAdapter, "Panel/FetterList");
    // Each child is a quality tab: the first shows every quality.
    ORU_WIDGET(Vell::Transform, Tags, "Panel/Tags");
};

// The cheats picker: the chosen cheats, the owned ones left (by quality tab)
// and their fetters. The choice is stored with the mode whenever it closes.
class ArtifactDungeonCheatsPrepareView
    : public Oru::Core::UI::UIViewOf<ArtifactDungeonCheatsPrepareViewController> {
public:
    int CurrSelectTag() const { return _currSelectTag; }

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void RefreshView();
    void BackBtnOnclick();
    void CheatsRelationBtnOnclick();
    void OnTag(int index, bool on);

    BattleModes::DungeonBattlePrepareSystem* _dungeonBattlePrepareSystem = nullptr;
    BattleModes::DungeonBattlePrepareModel* _dungeonBattlePrepareModel = nullptr;
    int _currSelectTag = -1;
};

}  // namespace App::Runtime::Dungeons

#pragma once
#include <vector>

#include "App/Runtime/Common/Views/CommonBattleTokenView.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::Dungeons {

class ArtifactDungeonModel;
class ArtifactDungeonSystem;

class ArtifactDungeonTokenViewController
    : public Oru::Core::UI::UIControllerOf<ArtifactDungeonTokenViewController> {
public:
    ORU_WIDGET(Vell::Button, ClosetBtn, "ClosetBtn");
    ORU_WIDGET(Common::CommonBattleTokenView, CommonBattleTokenView, "CommonBattleTokenView");
};

// The artifact dungeon's battle pass, reached by the vitality spent in the dungeon.
class ArtifactDungeonTokenView : public Oru::Core::UI::UIViewOf<ArtifactDungeonTokenViewController> {
public:
    // One node per reward row, in table order.
    static std::vector<Common::CommonBattleTokenData> Nodes(const ArtifactDungeonModel& model);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void RefreshView();

    ArtifactDungeonModel* _artifactDungeonModel = nullptr;
    ArtifactDungeonSystem* _artifactDungeonSystem = nullptr;
};

}  // namespace App::Runtime::Dungeons

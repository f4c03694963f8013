#pragma once
#include <vector>

#include "App/Runtime/Common/Views/CommonGrowthFundView.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::Dungeons {

class LavaSecretDungeonGrowthFundViewController
    : public Oru::Core::UI::UIControllerOf<LavaSecretDungeonGrowthFundViewController> {
public:
    ORU_WIDGET(Common::CommonGrowthFundView, CommonGrowthFundView, "Panel/CommonGrowthFundView");
    ORU_WIDGET(Vell::Button, BackBtn, "BackBtn");
};

// The lava growth fund, through the shared fund panel.
class LavaSecretDungeonGrowthFundView
    : public Oru::Core::UI::UIViewOf<LavaSecretDungeonGrowthFundViewController> {
public:
    // The nodes as the panel is given them.
    static std::vector<Common::CommonBattleTokenData> Nodes();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void RefreshView();
};

}  // namespace App::Runtime::Dungeons

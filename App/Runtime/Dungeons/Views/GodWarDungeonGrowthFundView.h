#pragma once
#include <vector>

#include "App/Runtime/Common/Views/CommonGrowthFundView.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Selectable.h"

namespace cfg {
class GodWarGrowthFundReward;
}  // namespace cfg

namespace App::Runtime::Dungeons {

class GodWarDungeonModel;

class GodWarDungeonGrowthFundViewController
    : public Oru::Core::UI::UIControllerOf<GodWarDungeonGrowthFundViewController> {
public:
    ORU_WIDGET(Common::CommonGrowthFundView, CommonGrowthFundView, "Panel/CommonGrowthFundView");
    ORU_WIDGET(Vell::Button, BackBtn, "BackBtn");
};

// The tower's growth fund, through the shared fund panel.
class GodWarDungeonGrowthFundView : public Oru::Core::UI::UIViewOf<GodWarDungeonGrowthFundViewController> {
public:
    // The nodes as the panel is given them.
    static std::vector<Common::CommonBattleTokenData> Nodes(const cfg::GodWarGrowthFundReward& nodes,
                                                            const GodWarDungeonModel& model);
    // What the purchase grants: every node's paid items, then the fund's own gifts.
    static std::vector<cfg::item::Simple> PurchaseRewards(const cfg::GodWarGrowthFundReward& nodes,
                                                          const cfg::GodWarGrowthFundCfg& fund);

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void RefreshView();
};

}  // namespace App::Runtime::Dungeons

#pragma once
#include <memory>

#include "App/Runtime/BattleModes/BattleShopCtrls.h"
#include "App/Runtime/BattleModes/IBaseBattleSystem.h"
#include "App/Runtime/BattleScreens/BattleLevelUpPanelCtrl.h"
#include "App/Runtime/BattleScreens/BattleRefreshArea.h"
#include "App/Runtime/BattleScreens/BattleRefreshCheatsArea.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::BattleScreens {

class BattleLevelupController : public Oru::Core::UI::UIControllerOf<BattleLevelupController> {
public:
    ORU_WIDGET(BattleRefreshCheatsArea, RefreshCheatsArea, "Panel/RefreshCheatsArea");
    ORU_WIDGET(Vell::Transform, RatingsRoot, "Panel/Ratings/RatingsRoot");
    ORU_WIDGET(Vell::GameObject, RatingItem, "Panel/Ratings/RatingItem");
    ORU_WIDGET(Vell::Button, ShowCurrCheatsBtn, "Panel/ShowCurrCheatsBtn");
    ORU_WIDGET(BattleScreens::BattleRefreshArea, RefreshArea, "Panel/RefreshArea");
    ORU_WIDGET(Vell::UI::Text, TotalCheatsNum, "Panel/TotalCheatsNum");
    ORU_WIDGET(Vell::UI::Text, TotalFetterNum, "Panel/TotalFetterNum");
};

// The level-up pick: the odds of this run level, a rolled row of cheats and
// the run's totals. The battle stays paused while it is open; only the
// level-up panel closes it.
class BattleLevelupView : public Oru::Core::UI::UIViewOf<BattleLevelupController, BattleLevelupViewParam> {
public:
    void BuyCheats(int CheatsId);
    // The paid re-roll.
    void Refresh();
    void FillRatings();
    void RefreshCheatsCountInfo();
    void OnShowCurrCheats();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    static Vell::Task<void> Roll(std::weak_ptr<Oru::Core::UI::UIView> weak, bool isNeedCost);
    void FillCheatsItems();
    void CloseBattleLevelUpView();

    std::shared_ptr<BattleLevelupViewParam> _param;
    BattleModes::IBaseBattleSystem* _battleSystem = nullptr;
    BattleModes::IBattleCheatsShopCtrl* _ctrl = nullptr;
};

}  // namespace App::Runtime::BattleScreens

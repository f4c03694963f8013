#pragma once
#include <memory>

#include "App/Runtime/Battle/Controllers/BattleLevelUpPanelCtrl.h"
#include "App/Runtime/Battle/Modes/BattleShopCtrls.h"
#include "App/Runtime/Battle/Modes/IBaseBattleSystem.h"
#include "App/Runtime/Battle/Screens/BattleRefreshArea.h"
#include "App/Runtime/Battle/Screens/BattleRefreshCheatsArea.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Battle::Screens {

using Controllers::BattleLevelupViewParam;

class BattleLevelupController : public Oru::Core::UI::UIControllerOf<BattleLevelupController> {
public:
    ORU_WIDGET(BattleRefreshCheatsArea, RefreshCheatsArea, "Panel/RefreshCheatsArea");
    ORU_WIDGET(Vell::Transform, RatingsRoot, "Panel/Ratings/RatingsRoot");
    ORU_WIDGET(Vell::GameObject, RatingItem, "Panel/Ratings/RatingItem");
    ORU_WIDGET(Vell::Button, ShowCurrCheatsBtn, "Panel/ShowCurrCheatsBtn");
    ORU_WIDGET(Screens::BattleRefreshArea, RefreshArea, "Panel/RefreshArea");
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
    Progression::IBaseBattleSystem* _battleSystem = nullptr;
    Progression::IBattleCheatsShopCtrl* _ctrl = nullptr;
};

}  // namespace App::Runtime::Battle::Screens

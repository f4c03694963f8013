#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Runtime/Common/FeatureQueries.h"
#include "App/Runtime/Progression/BattleShopCtrls.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Battle::Screens {

class BattleLevelupViewParam : public Oru::Core::UI::UIViewParam {
public:
    Common::IBaseBattleSystem* BattleSystem = nullptr;
    Progression::IBattleCheatsShopCtrl* Ctrl = nullptr;
    // Hands the pick to the battle, which takes it at its next tick, so the
    // battle runs the same however long the player looks at the offers.
    std::function<void(int id)> Choose;
};

class BattleLevelupViewController : public Oru::Core::UI::UIControllerOf<BattleLevelupViewController> {
public:
    ORU_WIDGET(Vell::Transform, CheatsRoot, "Panel/RefreshCheatsArea/CheatsRoot");
    ORU_WIDGET(Vell::GameObject, CheatsItem, "Panel/RefreshCheatsArea/CheatsItem");
    ORU_WIDGET(Vell::UI::Text, TotalCheatsNum, "Panel/TotalCheatsNum");
    ORU_WIDGET(Vell::UI::Text, TotalFetterNum, "Panel/TotalFetterNum");
};

// The level-up pick: one cheat of the rolled row.
class BattleLevelupView
    : public Oru::Core::UI::UIViewOf<BattleLevelupViewController, BattleLevelupViewParam> {
public:
    void BuyCheats(int CheatsId);

protected:
    void OnShow() override;
    void OnClose() override;

private:
    void FillCheatsItems();
    void RefreshCheatsCountInfo();

    std::shared_ptr<BattleLevelupViewParam> _param;
    bool _chosen = false;
};

// "攻击力" for AttackP, "血量上限" for HPP, else empty.
std::string CheatAttrName(cfg::Role::AttrType type);

// Lets the chapter battles offer their cheat picks on this screen.
void InstallLevelupPicks();

}  // namespace App::Runtime::Battle::Screens

/*
 * Declares the recharge rebate screen: a controller that binds the panel's nodes and a view that
 * draws them from the model and sends the claim to the system.
 */
#pragma once
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Commerce {

// Forward declarations are enough because the header only holds pointers to these two types.
class RechargeRebatesModel;
class RechargeRebatesSystem;

class RechargeRebatesViewController : public Oru::Core::UI::UIControllerOf<RechargeRebatesViewController> {
public:
    ORU_WIDGET(Vell::Button, CloseBtn, "Panel/CloseBtn");
    ORU_WIDGET(Vell::UI::Text, ActivityDuration, "Panel/Time/ActivityDuration");
    ORU_WIDGET(Vell::UI::Text, RechargeText, "Panel/Recharge/RechargeText");
    ORU_WIDGET(Vell::GameObject, ContentRoot, "Panel/Rule/ContentRoot");
    ORU_WIDGET(Vell::GameObject, RewardsRoot, "Panel/RewardsRoot");
    ORU_WIDGET(Vell::Button, ReceiveBtn, "Panel/ReceiveBtn");
    ORU_WIDGET(Vell::Button, CertaionBtn, "Panel/CertaionBtn");
};

// The rebate activity: its window, what was recharged in it, the rebate it earns and, after the window,
// the claim.
class RechargeRebatesView : public Oru::Core::UI::UIViewOf<RechargeRebatesViewController> {
protected:
    void OnCreate() override;
    void OnShow() override;

private:
    // Can be repeated at any time; it redraws the state from the model and does nothing without
    // one.
    void Refresh();
    // Called once, from OnCreate, since the rule text does not depend on the player's progress.
    void WriteRules();

    // Borrowed pointers, filled in by OnCreate and null until then; the view does not delete them.
    RechargeRebatesModel* _model = nullptr;
    RechargeRebatesSystem* _system = nullptr;
};

}  // namespace App::Runtime::Commerce

/*
 * Declares the screen for the two daily energy windows: a controller that binds widgets to their
 * paths in the layout, and a view that draws them from the model and sends claims through the
 * system.
 */
#pragma once
#include <memory>

#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Activities {

class OperationActivityModel;
class OperationActivitySystem;

class ActivityVitalityViewController : public Oru::Core::UI::UIControllerOf<ActivityVitalityViewController> {
public:
    ORU_WIDGET(Vell::Button, AMReceiveBtn, "Panel/AM/AMReceiveBtn");
    ORU_WIDGET(Vell::Button, PMReceiveBtn, "Panel/PM/PMReceiveBtn");
    ORU_WIDGET(Vell::UI::Text, AMReceiveTxt, "Panel/AM/AMReceiveBtn/Text");
    ORU_WIDGET(Vell::UI::Text, PMReceiveTxt, "Panel/PM/PMReceiveBtn/Text");
    ORU_WIDGET(Vell::GameObject, AMReceiveed, "Panel/AM/AMReceiveed");
    ORU_WIDGET(Vell::GameObject, PMReceiveed, "Panel/PM/PMReceiveed");
    ORU_WIDGET(Vell::Transform, RewardItemsRoot1, "Panel/AM/RewardItemsRoot1");
    ORU_WIDGET(Vell::Transform, RewardItemsRoot2, "Panel/PM/RewardItemsRoot2");
    ORU_WIDGET(Vell::UI::Text, AMTip, "Panel/AM/AMTip");
    ORU_WIDGET(Vell::UI::Text, PMTip, "Panel/PM/PMTip");
};

// The free energy of the day: a morning and an afternoon window, each with
// its hours, its rewards and its claim, which the server checks.
class ActivityVitalityView : public Oru::Core::UI::UIViewOf<ActivityVitalityViewController> {
protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void Refresh();
    void RefreshButtons();
    void RefreshRewards();

    OperationActivityModel* _operationActivityModel = nullptr;
    OperationActivitySystem* _operationActivitySystem = nullptr;
    // Kept after the first successful load, so later refreshes reuse it. Until then a closed
    // button has no grey material, just the grey text color.
    Vell::Ref<Vell::Material> _uigaryMat;
    // True between the start of a load and its callback, to keep refreshes from starting a second
    // one.
    bool _loadingMat = false;
    // Holds a pointer to this view for async callbacks, which keep a weak reference and so notice
    // its destruction.
    std::shared_ptr<ActivityVitalityView*> _self = std::make_shared<ActivityVitalityView*>(this);
};

}  // namespace App::Runtime::Activities

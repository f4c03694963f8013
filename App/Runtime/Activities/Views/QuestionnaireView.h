#pragma once
#include <vector>

#include "App/Runtime/Common/CommonGainRewardItem.h"
#include "App/Runtime/Common/Views/CommonGainRewardView.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::Activities {

class QuestionnaireViewController : public Oru::Core::UI::UIControllerOf<QuestionnaireViewController> {
public:
    ORU_WIDGET(Vell::Button, GoToBut, "Panel/GoToBut");
    ORU_WIDGET(Common::CommonGainRewardViewGridAdpter, GridAdpter, "Panel/Grid");
    ORU_WIDGET(Vell::Button, CloseBtn, "Panel/CloseBtn");
};

// The running questionnaire's reward and the way to it.
class QuestionnaireView : public Oru::Core::UI::UIViewOf<QuestionnaireViewController> {
public:
    // The grid's entries of the running questionnaire: its rewards whose item exists.
    static std::vector<Common::CommonGainRewardItem> RewardItems();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void OnClickGoToBtn();
};

}  // namespace App::Runtime::Activities

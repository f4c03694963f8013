#pragma once
#include <memory>

#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Activities {

class SevenDayLoginModel;

class SevenDayLoginViewController : public Oru::Core::UI::UIControllerOf<SevenDayLoginViewController> {
public:
    ORU_WIDGET(Vell::Button, CloseBtn, "Panel/CloseBtn");
    ORU_WIDGET(Vell::Button, ReceiveBtn, "Panel/ReceiveBtn");
    ORU_WIDGET(Vell::Image, ReceiveBtnIcon, "Panel/ReceiveBtn");
    ORU_WIDGET(Vell::UI::Text, ReceiveBtnDesc, "Panel/ReceiveBtn/Desc");
    ORU_WIDGET(Vell::GameObject, RewardRoot, "Panel/RewardRoot");
};

// The seven-day login popup: one slot per login day, today's highlighted,
// the received ones marked, and the claim of today's reward.
class SevenDayLoginView : public Oru::Core::UI::UIViewOf<SevenDayLoginViewController> {
protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    void RefreshList();
    void RefreshButton();
    void OnReceive();

    SevenDayLoginModel* _model = nullptr;
    // Drops a grey material still loading once the button's state changed again.
    std::shared_ptr<int> _iconGrey = std::make_shared<int>(0);
    std::shared_ptr<int> _descGrey = std::make_shared<int>(0);
};

}  // namespace App::Runtime::Activities

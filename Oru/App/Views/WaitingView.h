/*
 * Declares the waiting overlay: the parameter carries its timing, the controller binds its
 * widgets, and the view drives them between OnShow and OnClose.
 */
#pragma once
#include <cstdint>

#include "Oru/Core/EventSystems/Delegate.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"

namespace Oru::App::Views {

class WaitingViewParam : public Core::UI::UIViewParam {
public:
    float speed = -30.0f;
    float interval = 0.05f;
    // Seconds until the overlay closes itself; 0 or less keeps it open until something else closes
    // it.
    float duration = 5.0f;
    float delay = 0.0f;
};

class WaitingViewController : public Core::UI::UIControllerOf<WaitingViewController> {
public:
    // Both widgets bind the same "Spinner" object, one to turn it and one to fade it.
    ORU_WIDGET(Vell::Transform, target, "Spinner");
    ORU_WIDGET(Vell::Image, image, "Spinner");
};

// Blocks input at once through its mask; the spinner shows after the delay.
class WaitingView : public Core::UI::UIViewOf<WaitingViewController, WaitingViewParam> {
protected:
    void OnShow() override;
    void OnClose() override;

private:
    void OnLateUpdate();
    static Vell::Task<void> RevealAfter(std::weak_ptr<WaitingView> self, float delay, std::int32_t index);
    void SetSpinnerAlpha(float alpha);

    std::shared_ptr<WaitingViewParam> _param;
    bool _alreadyAddLateUpdateListener = false;
    // Goes up on each close, which tells a delayed reveal that its showing has ended.
    std::int32_t _viewIndex = 0;
    double _lastRotationTime = 0;
    double _totalRotationTime = 0;
    Core::Action<> _lateUpdate;
};

}  // namespace Oru::App::Views

#pragma once
#include "Vell/UI/EventData.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::Common {

// Press feedback: the button shrinks to 0.95 while held, keeping the signs of
// its scale so a mirrored button stays mirrored.
class ButtonEffect : public Vell::Cloneable<ButtonEffect>,
                     public Vell::IPointerDownHandler,
                     public Vell::IPointerUpHandler {
public:
    Vell::Ref<Vell::Button> button;

    void OnPointerDown(Vell::PointerEventData& e) override;
    void OnPointerUp(Vell::PointerEventData& e) override;

protected:
    void Start() override;

private:
    void TweenScale(float from, float to);
};

// The click sound on every release.
class ButtonAudioEffect : public Vell::Cloneable<ButtonAudioEffect>, public Vell::IPointerUpHandler {
public:
    Vell::Ref<Vell::Button> button;

    void OnPointerUp(Vell::PointerEventData& e) override;

protected:
    void Start() override;
};

}  // namespace App::Runtime::Common

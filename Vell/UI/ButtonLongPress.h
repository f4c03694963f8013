#pragma once
#include "Vell/Core/Component.h"
#include "Vell/UI/EventData.h"
#include "Vell/UI/ListenerList.h"

namespace Vell {

// Fires onLongPress once while a press is held on its object for holdTime
// seconds of real time, so a paused game still shows its tips. The release
// that ends such a press clicks nothing: the tap and the long press of a cell
// do different things. A press that leaves the object or turns into a drag
// is no long press.
class ButtonLongPress : public Cloneable<ButtonLongPress, Behaviour>,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerExitHandler {
public:
    ButtonLongPress() = default;
    ButtonLongPress(const ButtonLongPress& other)
        : Cloneable<ButtonLongPress, Behaviour>(other),
          IPointerDownHandler(other),
          IPointerUpHandler(other),
          IPointerExitHandler(other),
          holdTime(other.holdTime) {}

    float holdTime = 0.5f;
    // Listeners are not copied by Instantiate: a copy starts with none.
    ListenerList<> onLongPress;

    bool isHeld() const { return held_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void Update() override;
    void OnDisable() override { held_ = fired_ = false; }

private:
    bool held_ = false;
    bool fired_ = false;
    float pressTime_ = 0.0f;
};

}  // namespace Vell

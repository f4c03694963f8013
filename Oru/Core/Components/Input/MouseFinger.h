#pragma once
#include "Vell/Core/Component.h"
#include "Vell/Math/Vector2.h"
#include "Vell/UI/ListenerList.h"

namespace Oru::Components::Input {

struct MouseFingerEvent {
    Vell::Vector2 position;
    int index = 0;  // the mouse button, or the touch's place in the touch list
};

// Mouse buttons and touches as begin, move and end events.
class MouseFinger : public Vell::Cloneable<MouseFinger> {
public:
    MouseFinger() = default;
    MouseFinger(const MouseFinger& other) : Vell::Cloneable<MouseFinger>(other) {}
    Vell::ListenerList<const MouseFingerEvent&> onInputBegin;
    Vell::ListenerList<const MouseFingerEvent&> onInputMove;
    Vell::ListenerList<const MouseFingerEvent&> onInputEnd;

protected:
    void Update() override;
};

}  // namespace Oru::Components::Input

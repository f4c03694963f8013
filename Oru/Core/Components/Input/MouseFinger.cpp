/*
 * Polls three mouse buttons and then the touch list each frame, and reports both through the same
 * begin, move and end events. Button 0 and the first touch share index 0, so listeners can't tell
 * them apart by index.
 */
#include "Oru/Core/Components/Input/MouseFinger.h"

#include "Vell/Platform/Input/Input.h"
#include "Vell/UI/ComponentRegistry.h"

namespace Oru::Components::Input {
namespace {

// Its listeners are added by code: the scene data only places it.
const bool registered = [] {
    Vell::ComponentRegistry::Register<MouseFinger>("MouseFinger");
    return true;
}();

}  // namespace

void MouseFinger::Update() {
    const Vell::Vector3 mouse = Vell::Input::mousePosition();
    for (int b = 0; b < 3; ++b) {
        const MouseFingerEvent e{Vell::Vector2(mouse.x, mouse.y), b};
        if (Vell::Input::GetMouseButtonDown(b)) onInputBegin.Invoke(e);
        // Fires on each frame the button is held, even if the mouse is still.
        if (Vell::Input::GetMouseButton(b)) onInputMove.Invoke(e);
        if (Vell::Input::GetMouseButtonUp(b)) onInputEnd.Invoke(e);
    }
    for (int i = 0; i < Vell::Input::touchCount(); ++i) {
        const Vell::Touch t = Vell::Input::GetTouch(i);
        const MouseFingerEvent e{t.position, i};
        if (t.phase == Vell::TouchPhase::Began) onInputBegin.Invoke(e);
        // A new touch sends begin and then move, as a pressed button does.
        if (t.phase == Vell::TouchPhase::Began || t.phase == Vell::TouchPhase::Moved) onInputMove.Invoke(e);
        if (t.phase == Vell::TouchPhase::Ended) onInputEnd.Invoke(e);
    }
}

}  // namespace Oru::Components::Input

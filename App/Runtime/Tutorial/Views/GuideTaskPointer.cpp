/*
 * Reads button 0 and the mouse position from the input system; without a press, `at` is left as it
 * was.
 */
#include "App/Runtime/Tutorial/Views/GuideTaskPointer.h"

#include "Vell/Platform/Input/Input.h"

namespace App::Runtime::Tutorial {

bool GuideTaskPointer::PressedThisFrame(Vell::Vector2& at) {
    if (!Vell::Input::GetMouseButtonDown(0)) return false;
    const Vell::Vector3 mouse = Vell::Input::mousePosition();
    at = {mouse.x, mouse.y};
    return true;
}

}  // namespace App::Runtime::Tutorial

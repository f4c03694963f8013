/*
 * Passes the pointer position, mouse buttons and Escape on to Input, with the position's z fixed
 * at 0.
 */
#include "Vell/Sdl/SdlPolledPointer.h"

#include "Vell/Platform/Input/Input.h"

namespace Vell::SdlPolledPointer {

void Move(Vector2 screenPoint) {
    Input::SetMousePosition({screenPoint.x, screenPoint.y, 0.0f});
}

void Button(int index, bool held) {
    Input::SetMouseButton(index, held);
}

void BackKey(bool held) {
    Input::SetKey(KeyCode::Escape, held);
}

}  // namespace Vell::SdlPolledPointer

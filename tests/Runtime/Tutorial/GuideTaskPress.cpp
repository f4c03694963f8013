/*
 * Sets the pointer position first and the button second, so a press belongs to the new point.
 */
#include "tests/Runtime/Tutorial/GuideTaskPress.h"

#include "Vell/Platform/Input/Input.h"

namespace App::Runtime::Tutorial::Test {

void HoldPrimary(Vell::Vector2 at, bool held) {
    Vell::Input::SetMousePosition({at.x, at.y, 0.0f});
    Vell::Input::SetMouseButton(0, held);
}

}  // namespace App::Runtime::Tutorial::Test

/*
 * Copies the polled mouse state into plain fields at each update, for tests to compare after
 * frames run.
 */
#include "tests/Vell/Sdl/PointerProbe.h"

#include "Vell/Platform/Input/Input.h"

namespace Vell::Test {

void PointerProbe::Update() {
    if (Input::GetMouseButtonDown(0)) downs.push_back(Input::mousePosition());
    if (Input::GetMouseButtonUp(0)) ++ups;
    rightHeld = Input::GetMouseButton(1);
    last = Input::mousePosition();
}

}  // namespace Vell::Test

#pragma once
#include "Vell/Math/Vector2.h"

namespace Vell::SdlPolledPointer {

// The pointer Input reports to code that polls it rather than taking UI
// events. Apart from SdlInput, since Input's key codes clash with the UI
// events' own.
void Move(Vector2 screenPoint);
// Left 0, right 1, middle 2.
void Button(int index, bool held);
// Escape, which stands for the phone's back key.
void BackKey(bool held);

}  // namespace Vell::SdlPolledPointer

#pragma once
#include "Vell/Math/Vector2.h"

namespace App::Runtime::Tutorial {

// The primary pointer as the finger overlay reads it. Apart from the overlay
// so that the platform's input header, whose key codes clash with the UI
// events', stays out of the screens' sources.
struct GuideTaskPointer {
    // Whether the primary button (a touch) went down this frame; `at` is then its screen point.
    static bool PressedThisFrame(Vell::Vector2& at);
};

}  // namespace App::Runtime::Tutorial

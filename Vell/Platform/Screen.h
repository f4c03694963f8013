#pragma once
#include "Vell/Math/Rect.h"

namespace Vell {

enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

// The display as the game sees it. The front end (or a test) tells it the size
// and safe area; the orientation the game asks for is recorded by EngineSettings.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // The area not covered by notches and rounded corners; the whole screen by default.
    static Rect safeArea();
    static ScreenOrientation orientation();

    // A new size resets the safe area to the whole screen.
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);
    static void SetDpi(float dpi);
    static void SetOrientation(ScreenOrientation orientation);
};

}  // namespace Vell

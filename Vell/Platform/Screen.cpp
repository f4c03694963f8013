/*
 * Holds a single record of the display that the front end or a test fills in and the game reads
 * back. The setters store values as given, without clamping, and an engine reset restores the
 * upright phone defaults. A caller with both a size and a safe area must set the size first, as
 * SetSize overwrites the area.
 */
#include "Vell/Platform/Screen.h"

#include "Vell/Core/Engine.h"
#include "Vell/Platform/EngineSettings.h"

namespace Vell {
namespace {

// A phone held upright: the size the game's layouts are designed for.
constexpr int kStartWidth = 1080;
constexpr int kStartHeight = 1920;

struct ScreenState {
    int width = kStartWidth;
    int height = kStartHeight;
    float dpi = 96.0f;
    Rect safeArea{0.0f, 0.0f, static_cast<float>(kStartWidth), static_cast<float>(kStartHeight)};
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    ScreenState() {
        Engine::AddResetHook([this] { *this = Fresh(); });
    }
    // Goes through the private constructor because the public one registers a reset hook: using it
    // here would add a hook on each reset, bound to a temporary. The int only tells the two
    // constructors apart.
    static ScreenState Fresh() {
        ScreenState s(0);
        return s;
    }

private:
    explicit ScreenState(int) {}
};

ScreenState& S() {
    static ScreenState s;
    return s;
}

}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
float Screen::dpi() {
    return S().dpi;
}
Rect Screen::safeArea() {
    return S().safeArea;
}
ScreenOrientation Screen::orientation() {
    return S().orientation;
}

void Screen::SetSize(int width, int height) {
    ScreenState& s = S();
    s.width = width;
    s.height = height;
    s.safeArea = Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
}

void Screen::SetSafeArea(Rect area) {
    S().safeArea = area;
}
void Screen::SetDpi(float dpi) {
    S().dpi = dpi;
}

// Width and height are not swapped to match; that is left to SetSize.
void Screen::SetOrientation(ScreenOrientation orientation) {
    S().orientation = orientation;
    EngineSettings::Record("Screen.orientation", static_cast<int>(orientation));
}

}  // namespace Vell

#pragma once
#include <optional>

#include "Vell/Math/Vector2.h"
#include "Vell/UI/EventData.h"

union SDL_Event;

namespace Vell {

class EventSystem;

// Feeds SDL's mouse, wheel, touch, key and text-input events to the event
// system through the same calls tests use, and the mouse (or the first touch)
// to the polled pointer that Input reports. Window pixels (y down) become
// screen points (y up) of the game's screen size.
class SdlInput {
public:
    // The window's size in the units of its mouse events.
    void SetWindowSize(int width, int height);

    // True when the event was one for the UI; also true for a quit request,
    // which quitRequested() then reports.
    bool Handle(const SDL_Event& event, EventSystem& events);
    bool quitRequested() const { return quit_; }

    // The key an SDL key press stands for, with ctrl/cmd for the clipboard keys.
    static std::optional<KeyCode> MapKey(int sdlKeycode, int modifiers);

    Vector2 ToScreen(float windowX, float windowY) const;

private:
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    Vector2 lastMouse_;
    bool quit_ = false;
};

}  // namespace Vell

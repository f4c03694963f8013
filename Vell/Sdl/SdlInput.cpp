/*
 * Translates SDL events into calls on the event system and, for the mouse and Escape, into the
 * state that polling code reads. Handle is the entry point: it converts positions with ToScreen,
 * maps buttons and keys, and returns whether the event was consumed. Touches reach the event
 * system as finger events, while their mouse copies update just the polled pointer. The last real
 * mouse position is kept because wheel events are sent on with it.
 */
#include "Vell/Sdl/SdlInput.h"

#include <SDL.h>

#include "Vell/Platform/Screen.h"
#include "Vell/Sdl/SdlPolledPointer.h"
#include "Vell/UI/EventSystem.h"

namespace Vell {
namespace {

// Negative, so it cannot equal a finger id, which TouchId keeps at 0 or above.
constexpr int kMouse = -1;

std::optional<PointerButton> MapButton(std::uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return PointerButton::Left;
        case SDL_BUTTON_RIGHT:
            return PointerButton::Right;
        case SDL_BUTTON_MIDDLE:
            return PointerButton::Middle;
        default:
            return std::nullopt;
    }
}

// Indexes follow the polled order, right 1 and middle 2, which differs from SDL's button numbers.
int PolledButton(PointerButton button) {
    switch (button) {
        case PointerButton::Right:
            return 1;
        case PointerButton::Middle:
            return 2;
        default:
            return 0;
    }
}

// Finger ids are large and arbitrary; the event system wants small ones.
int TouchId(SDL_FingerID finger) {
    // Keeps the low 31 bits, so the result is not negative: 0x100000005 becomes 5.
    return static_cast<int>(finger & 0x7fffffff);
}

}  // namespace

void SdlInput::SetWindowSize(int width, int height) {
    windowWidth_ = width;
    windowHeight_ = height;
}

// Scales by screen size over window size, then flips y. In a 1080x2160 window on a 540x1080
// screen, (200, 400) becomes (100, 880). An unset window size falls back to the screen's, and a
// size of 0 there to a scale of 1, which avoids dividing by zero.
Vector2 SdlInput::ToScreen(float windowX, float windowY) const {
    const float w = windowWidth_ > 0 ? static_cast<float>(windowWidth_) : static_cast<float>(Screen::width());
    const float h =
        windowHeight_ > 0 ? static_cast<float>(windowHeight_) : static_cast<float>(Screen::height());
    const float sx = w > 0 ? static_cast<float>(Screen::width()) / w : 1.0f;
    const float sy = h > 0 ? static_cast<float>(Screen::height()) / h : 1.0f;
    return {windowX * sx, static_cast<float>(Screen::height()) - windowY * sy};
}

std::optional<KeyCode> SdlInput::MapKey(int key, int modifiers) {
    const bool command = (modifiers & (KMOD_CTRL | KMOD_GUI)) != 0;
    // Other keys fall through to the plain table, so Ctrl+Left is still LeftArrow. A letter
    // without ctrl or cmd maps to nothing here; typed text arrives as SDL_TEXTINPUT.
    if (command) {
        switch (key) {
            case SDLK_c:
                return KeyCode::Copy;
            case SDLK_x:
                return KeyCode::Cut;
            case SDLK_v:
                return KeyCode::Paste;
            case SDLK_a:
                return KeyCode::SelectAll;
            default:
                break;
        }
    }
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_TAB:
            return KeyCode::Tab;
        default:
            return std::nullopt;
    }
}

bool SdlInput::Handle(const SDL_Event& e, EventSystem& events) {
    switch (e.type) {
        case SDL_QUIT:
            // Stays set once raised; nothing here clears it.
            quit_ = true;
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetWindowSize(e.window.data1, e.window.data2);
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const std::optional<PointerButton> button = MapButton(e.button.button);
            // Extra buttons stop here, before either the polled state or the event system sees
            // them.
            if (!button) return false;
            // The polled pointer is the mouse, or the first touch through SDL's mouse copy of it.
            const Vector2 at = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // Position goes before the button, so a press is polled where it happened.
            SdlPolledPointer::Move(at);
            SdlPolledPointer::Button(PolledButton(*button), e.type == SDL_MOUSEBUTTONDOWN);
            // Touches arrive as finger events too; their mouse copies would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            lastMouse_ = at;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                events.PointerDown(kMouse, lastMouse_, *button);
            else
                events.PointerUp(kMouse, lastMouse_);
            return true;
        }
        case SDL_MOUSEMOTION: {
            const Vector2 at = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            SdlPolledPointer::Move(at);
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            // Touch copies have returned by now, so a finger does not move the point that
            // scrolling uses.
            lastMouse_ = at;
            events.PointerMove(kMouse, lastMouse_);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            // A flipped wheel reports its amounts with the opposite sign; this turns them back.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            events.Scroll(lastMouse_, {e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Finger positions run from 0 to 1 with y down, so the window's size plays no part:
            // (0.5, 0.25) on a 540x1080 screen is (270, 810).
            const Vector2 p{e.tfinger.x * static_cast<float>(Screen::width()),
                            (1.0f - e.tfinger.y) * static_cast<float>(Screen::height())};
            const int id = TouchId(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN)
                events.PointerDown(id, p);
            else if (e.type == SDL_FINGERUP)
                events.PointerUp(id, p);
            else
                events.PointerMove(id, p);
            return true;
        }
        case SDL_TEXTINPUT:
            // Committed text, from the keyboard or an input method's composition.
            events.TextInput(e.text.text);
            return true;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE) SdlPolledPointer::BackKey(false);
            return false;
        case SDL_KEYDOWN: {
            // Auto-repeat is kept from the polled key but still reaches the event system below, so
            // a held Backspace goes on deleting.
            if (e.key.keysym.sym == SDLK_ESCAPE && e.key.repeat == 0) SdlPolledPointer::BackKey(true);
            const std::optional<KeyCode> key = MapKey(e.key.keysym.sym, e.key.keysym.mod);
            if (!key) return false;
            events.Key(*key);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace Vell

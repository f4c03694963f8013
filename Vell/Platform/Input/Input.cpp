/*
 * Holds one process-wide input state that the setters write and the getters read. Presses and
 * button releases are stored as the number of the frame they belong to and compared with
 * Time::frameCount, so they lapse as frames advance and nothing has to clear them. An engine reset
 * replaces the whole state.
 */
#include "Vell/Platform/Input/Input.h"

#include <array>
#include <map>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Time.h"

namespace Vell {
namespace {

struct State {
    std::map<std::string, std::pair<float, float>, std::less<>> axes;
    std::array<bool, 3> held{};
    // -1 stands for a change that has not been recorded yet.
    std::array<int, 3> downFrame{-1, -1, -1};
    std::array<int, 3> upFrame{-1, -1, -1};
    std::map<KeyCode, bool> keys;
    std::map<KeyCode, int> keyDownFrame;
    Vector3 mouse;
    std::vector<Touch> touches;
};

// The first call registers the reset hook, once. The hook assigns a fresh State in place, so the
// object's address stays the same.
State& S() {
    static State s;
    static const bool hooked = [] {
        Engine::AddResetHook([] { S() = State{}; });
        return true;
    }();
    (void)hooked;
    return s;
}

// The frame a change recorded now belongs to.
int ChangeFrame() {
    // With frameCount at 10 between frames, a press is stamped 11 and reads as down once
    // frameCount reaches 11. Stamped 10, it would be missed by code that polls during frames.
    return Engine::InFrame() ? Time::frameCount : Time::frameCount + 1;
}

bool ValidButton(int b) {
    return b >= 0 && b < 3;
}

}  // namespace

float Input::GetAxis(std::string_view name) {
    auto it = S().axes.find(name);
    return it == S().axes.end() ? 0.0f : it->second.first;
}
float Input::GetAxisRaw(std::string_view name) {
    auto it = S().axes.find(name);
    return it == S().axes.end() ? 0.0f : it->second.second;
}
bool Input::GetMouseButton(int b) {
    return ValidButton(b) && S().held[static_cast<std::size_t>(b)];
}
bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && S().downFrame[static_cast<std::size_t>(b)] == Time::frameCount;
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && S().upFrame[static_cast<std::size_t>(b)] == Time::frameCount;
}
Vector3 Input::mousePosition() {
    return S().mouse;
}
bool Input::GetKey(KeyCode key) {
    auto it = S().keys.find(key);
    return it != S().keys.end() && it->second;
}
bool Input::GetKeyDown(KeyCode key) {
    auto it = S().keyDownFrame.find(key);
    return it != S().keyDownFrame.end() && it->second == Time::frameCount;
}
int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
Touch Input::GetTouch(int index) {
    // An index outside the list throws std::out_of_range; a negative one becomes a huge size_t and
    // fails the same check.
    return S().touches.at(static_cast<std::size_t>(index));
}

void Input::SetAxis(std::string name, float value, float raw) {
    S().axes[std::move(name)] = {value, raw};
}
void Input::SetMousePosition(Vector3 position) {
    S().mouse = position;
}
void Input::SetMouseButton(int b, bool held) {
    if (!ValidButton(b)) return;
    const auto i = static_cast<std::size_t>(b);
    // Only a change of state is stamped, so repeating held = true does not renew the press. The
    // two stamps are separate, so a press and release within one frame report both.
    if (held && !S().held[i]) S().downFrame[i] = ChangeFrame();
    if (!held && S().held[i]) S().upFrame[i] = ChangeFrame();
    S().held[i] = held;
}
void Input::SetKey(KeyCode key, bool held) {
    // operator[] inserts an unknown key as false, so its first held = true counts as a press.
    bool& was = S().keys[key];
    if (held && !was) S().keyDownFrame[key] = ChangeFrame();
    was = held;
}
void Input::SetTouches(std::vector<Touch> touches) {
    S().touches = std::move(touches);
}

}  // namespace Vell

#pragma once
#include <string>
#include <string_view>

#include "Vell/Core/GameObject.h"
#include "Vell/UI/EventSystem.h"
#include "Vell/UI/RectTransform.h"

namespace Vell {

// Drives the UI as a player would, through the event system's raycasts:
// by widget path (a name or a path of names from a root) or at a point.
class UiTestDriver {
public:
    // The current event system, made when there is none.
    static EventSystem& Events();

    // The screen point at a normalized place of a widget's rectangle.
    static Vector2 ScreenPoint(const RectTransform& rect, Vector2 normalized = {0.5f, 0.5f});
    // The same for a widget by path; throws ArgumentError when there is none.
    static Vector2 ScreenPoint(std::string_view path, Vector2 normalized = {0.5f, 0.5f});

    static void ClickAt(Vector2 point, int pointerId = 0);
    static void Click(std::string_view path);
    // Presses, steps frames of real time for `seconds`, then releases.
    static void HoldAt(Vector2 point, float seconds, int pointerId = 0);
    static void Hold(std::string_view path, float seconds);
    // Presses at `from`, moves in equal steps to `to`, releases there.
    static void Drag(Vector2 from, Vector2 to, int steps = 5, int pointerId = 0);
    static void DragBy(std::string_view path, Vector2 delta, int steps = 5);
    static void ScrollAt(Vector2 point, Vector2 delta);
    // Clicks the field, then types the text.
    static void Type(std::string_view path, const std::string& text);
    static void Key(KeyCode key);
};

}  // namespace Vell

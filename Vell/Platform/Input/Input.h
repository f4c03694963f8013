#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Vell/Math/Vector2.h"
#include "Vell/Math/Vector3.h"

namespace Vell {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// The keys the framework's camera components read.
enum class KeyCode { Q, E, W, A, S, D, LeftShift, Escape };

// The player's input as the game polls it: named axes ("Mouse X", "Mouse Y",
// "Mouse ScrollWheel", "Horizontal", "Vertical"), mouse buttons 0 to 2, keys
// and touches. Headless it is state that the front end or a test records; a
// press or release counts as "this frame" for the frame it happens in (the
// next frame when recorded between frames).
class Input {
public:
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static int touchCount();
    static Touch GetTouch(int index);

    // Recording.
    static void SetAxis(std::string name, float value, float raw);
    static void SetAxis(std::string name, float value) { SetAxis(std::move(name), value, value); }
    static void SetMousePosition(Vector3 position);
    static void SetMouseButton(int button, bool held);
    static void SetKey(KeyCode key, bool held);
    static void SetTouches(std::vector<Touch> touches);
};

}  // namespace Vell

#pragma once
#include "Vell/Math/Color.h"
#include "Vell/Math/Rect.h"
#include "Vell/Math/Vector2.h"

namespace App::Runtime::Common {

// Debug lines for the immediate-mode GUI. A rectangle stands for its diagonal;
// the colour defaults to the GUI's content colour and the width to 1.
class Drawing {
public:
    static void DrawLine(const Vell::Rect& rect);
    static void DrawLine(const Vell::Rect& rect, Vell::Color color);
    static void DrawLine(const Vell::Rect& rect, float width);
    static void DrawLine(const Vell::Rect& rect, Vell::Color color, float width);
    static void DrawLine(Vell::Vector2 pointA, Vell::Vector2 pointB);
    static void DrawLine(Vell::Vector2 pointA, Vell::Vector2 pointB, Vell::Color color);
    static void DrawLine(Vell::Vector2 pointA, Vell::Vector2 pointB, float width);
    static void DrawLine(Vell::Vector2 pointA, Vell::Vector2 pointB, Vell::Color color, float width);
};

}  // namespace App::Runtime::Common

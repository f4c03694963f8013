/*
 * Draws a line by stretching and turning a one-pixel texture through the GUI matrix. The short
 * overloads fill in colour or width, turn a rectangle into two corner points, and end in the last
 * overload. That one alone touches the GUI's shared matrix and colour, and puts both back after
 * drawing.
 */
#include "App/Runtime/Common/Views/Drawing.h"

#include "Vell/Assets/Texture2D.h"
#include "Vell/Math/Mathf.h"
#include "Vell/UI/ImmediateGui.h"

namespace App::Runtime::Common {

namespace {

// One 1x1 texture shared by every line; made again only if the engine has let it go.
const Vell::Ref<Vell::Texture2D>& LineTexture() {
    static Vell::Ref<Vell::Texture2D> texture;
    if (!texture.IsAlive()) texture = Vell::MakeRef<Vell::Texture2D>(1, 1);
    return texture;
}

Vell::Vector2 Diagonal(const Vell::Rect& r) {
    return {r.x + r.width, r.y + r.height};
}

}  // namespace

void Drawing::DrawLine(const Vell::Rect& rect) {
    DrawLine(rect, Vell::GUI::contentColor(), 1.0f);
}
void Drawing::DrawLine(const Vell::Rect& rect, Vell::Color color) {
    DrawLine(rect, color, 1.0f);
}
void Drawing::DrawLine(const Vell::Rect& rect, float width) {
    DrawLine(rect, Vell::GUI::contentColor(), width);
}
void Drawing::DrawLine(const Vell::Rect& rect, Vell::Color color, float width) {
    DrawLine(Vell::Vector2(rect.x, rect.y), Diagonal(rect), color, width);
}
void Drawing::DrawLine(Vell::Vector2 pointA, Vell::Vector2 pointB) {
    DrawLine(pointA, pointB, Vell::GUI::contentColor(), 1.0f);
}
void Drawing::DrawLine(Vell::Vector2 pointA, Vell::Vector2 pointB, Vell::Color color) {
    DrawLine(pointA, pointB, color, 1.0f);
}
void Drawing::DrawLine(Vell::Vector2 pointA, Vell::Vector2 pointB, float width) {
    DrawLine(pointA, pointB, Vell::GUI::contentColor(), width);
}

void Drawing::DrawLine(Vell::Vector2 pointA, Vell::Vector2 pointB, Vell::Color color, float width) {
    const Vell::Matrix4x4 savedMatrix = Vell::GUI::matrix();
    const Vell::Color savedColor = Vell::GUI::color();
    Vell::GUI::color() = color;

    const Vell::Vector2 d = pointB - pointA;
    const float length = d.magnitude();
    float angle = 0.0f;
    // Coinciding points keep angle 0 and skip the division by a length of zero.
    if (length >= 1e-15f) {
        // Rounding can push the ratio slightly past 1, for which an arc cosine has no value; the
        // clamp prevents that.
        angle = Vell::Mathf::Acos(Vell::Mathf::Clamp(d.x / length, -1.0f, 1.0f)) * Vell::Mathf::Rad2Deg;
        // Acos gives 0 to 180 degrees, so the sign comes from y: from (0, 10) to (0, 0) it gives
        // 90, and the angle becomes -90.
        if (pointB.y < pointA.y) angle = -angle;
    }
    // The pivot sits at half the texture's height, so the width grows evenly to both sides: width
    // 4 covers pointA.y - 1.5 to pointA.y + 2.5.
    Vell::GUIUtility::ScaleAroundPivot(Vell::Vector2(length, width),
                                       Vell::Vector2(pointA.x, pointA.y + 0.5f));
    Vell::GUIUtility::RotateAroundPivot(angle, pointA);
    Vell::GUI::DrawTexture(Vell::Rect(pointA.x, pointA.y, 1.0f, 1.0f), LineTexture());

    Vell::GUI::matrix() = savedMatrix;
    Vell::GUI::color() = savedColor;
}

}  // namespace App::Runtime::Common

#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Vell/Core/Ref.h"
#include "Vell/Math/Color.h"
#include "Vell/Math/Matrix4x4.h"
#include "Vell/Math/Rect.h"
#include "Vell/Math/Vector2.h"

namespace Vell {

class Texture2D;

// How a label is drawn: its font size in pixels (0: the front end's default)
// and its text colour.
struct GUIStyle {
    int fontSize = 0;
    Color textColor{0.9f, 0.9f, 0.9f, 1.0f};
};

// The immediate-mode debug GUI. A draw is recorded with the matrix and colour
// current at the call, in screen pixels with y down, and kept until the next
// frame starts: what shows is what was drawn during the last frame.
namespace GUI {

struct TextureDraw {
    Rect position;
    Ref<Texture2D> texture;
    Matrix4x4 matrix;
    Color color;
};

// One line of text from the top left of its rectangle, clipped to it.
struct LabelDraw {
    Rect position;
    std::string text;
    GUIStyle style;
    Matrix4x4 matrix;
};

Matrix4x4& matrix();
Color& color();
Color& contentColor();
void DrawTexture(const Rect& position, const Ref<Texture2D>& texture);
const std::vector<TextureDraw>& Draws();
// The default label style, to copy and change.
const GUIStyle& label();
void Label(const Rect& position, std::string_view text, const GUIStyle& style);
// The labels of this frame, drawn over the UI by the front end.
std::span<const LabelDraw> Labels();
// Clears the recorded draws and puts matrix and colours back to their defaults.
void Reset();

}  // namespace GUI

namespace GUIUtility {

// Both put the new transform in front of the GUI matrix, so it acts after what is already there.
void ScaleAroundPivot(Vector2 scale, Vector2 pivot);
void RotateAroundPivot(float angleDegrees, Vector2 pivot);

}  // namespace GUIUtility

}  // namespace Vell

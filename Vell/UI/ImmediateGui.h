#pragma once
#include <vector>

#include "Vell/Core/Ref.h"
#include "Vell/Math/Color.h"
#include "Vell/Math/Matrix4x4.h"
#include "Vell/Math/Rect.h"
#include "Vell/Math/Vector2.h"

namespace Vell {

class Texture2D;

// The immediate-mode debug GUI. A draw is recorded with the matrix and colour
// current at the call, in screen pixels with y down, until the frame's GUI pass
// takes and clears the list.
namespace GUI {

struct TextureDraw {
    Rect position;
    Ref<Texture2D> texture;
    Matrix4x4 matrix;
    Color color;
};

Matrix4x4& matrix();
Color& color();
Color& contentColor();
void DrawTexture(const Rect& position, const Ref<Texture2D>& texture);
const std::vector<TextureDraw>& Draws();
// Clears the recorded draws and puts matrix and colours back to their defaults.
void Reset();

}  // namespace GUI

namespace GUIUtility {

// Both put the new transform in front of the GUI matrix, so it acts after what is already there.
void ScaleAroundPivot(Vector2 scale, Vector2 pivot);
void RotateAroundPivot(float angleDegrees, Vector2 pivot);

}  // namespace GUIUtility

}  // namespace Vell

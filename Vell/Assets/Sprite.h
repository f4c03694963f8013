#pragma once
#include <string>

#include "Vell/Assets/Texture2D.h"
#include "Vell/Math/Rect.h"
#include "Vell/Math/Vector2.h"
#include "Vell/Math/Vector4.h"

namespace Vell {

// A rectangle of a texture, with its pivot, nine-slice border and scale.
// A sprite without a texture draws as a plain rectangle.
class Sprite : public Object {
public:
    Sprite() = default;
    Sprite(const Sprite& other) = default;

    Ref<Texture2D> texture;
    Rect textureRect;           // in pixels of the texture
    Vector2 pivot{0.5f, 0.5f};  // normalised
    Vector4 border;             // left, bottom, right, top in pixels
    float pixelsPerUnit = 100.0f;

    Rect rect() const { return textureRect; }
    // The sprite's own pixel at (x, y) of its rectangle; transparent when outside.
    Color GetPixel(int x, int y) const;
};

}  // namespace Vell

/*
 * Maps sprite coordinates onto its texture: with a rectangle at (10, 20), pixel (3, 2) reads
 * texture pixel (13, 22).
 */
#include "Vell/Assets/Sprite.h"

namespace Vell {

Color Sprite::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= static_cast<int>(textureRect.width) ||
        y >= static_cast<int>(textureRect.height))
        return Color(0, 0, 0, 0);
    if (!texture.IsSet()) return Color(1, 1, 1, 1);
    return texture->GetPixel(static_cast<int>(textureRect.x) + x, static_cast<int>(textureRect.y) + y);
}

}  // namespace Vell

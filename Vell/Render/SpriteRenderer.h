#pragma once
#include "Vell/Assets/Sprite.h"
#include "Vell/Math/Color.h"
#include "Vell/Render/Renderer.h"

namespace Vell {

// Draws one sprite at its object's transform, tinted by `color`.
class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer> {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer&) = default;

    Ref<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
};

}  // namespace Vell

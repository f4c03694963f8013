/*
 * Decides whether a touch counts by the alpha of the sprite pixel under it. The screen point
 * becomes a point local to the rectangle, is shifted to the corner, mapped to texture pixels and
 * compared with the threshold. A disabled mask, or one without an image or sprite, accepts every
 * point.
 */
#include "App/Runtime/Common/Views/HoleMask.h"

#include <cmath>

#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/ComponentRegistry.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransformUtility.h"

namespace App::Runtime::Common {
namespace {

ORU_REGISTER_COMPONENT(HoleMask, .Field("showMaskGraphic", &Vell::Mask::showMaskGraphic)
                                     .Field("alpahThreshold", &HoleMask::alpahThreshold));

// One axis of a point in the rectangle to the texture, the borders kept at
// their size and the middle stretched as a sliced image draws it.
float SlicedAxis(float p, float size, float lo, float hi, float texStart, float texSize) {
    // With size 200, borders of 10 and a texture 50 wide starting at 0, p = 5 gives 5, p = 195
    // gives 45, and p = 100 gives 10 + 90 / 180 * 30 = 25.
    if (p < lo) return texStart + p;
    if (p > size - hi) return texStart + texSize - (size - p);
    return texStart + lo + (p - lo) / (size - lo - hi) * (texSize - lo - hi);
}

}  // namespace

bool HoleMask::IsRaycastLocationValid(Vell::Vector2 screenPoint,
                                      const Vell::ICameraProjection* eventCamera) const {
    if (!isActiveAndEnabled()) return true;
    const auto image = GetComponent<Vell::Image>();
    if (!image.IsSet() || !image->sprite().IsSet()) return true;
    const auto rt = transform().As<Vell::RectTransform>();
    if (!rt.IsSet()) return true;
    const auto sprite = image->sprite();
    if (!sprite->texture.IsSet()) {
        Vell::Log::Error(
            "Mask texture not readable, set your sprite to Texture Type 'Advanced' and check 'Read/Write "
            "Enabled'"
            "The sprite has no texture.");
        // Without pixels to read, the whole rectangle counts as opaque: points inside are refused,
        // points outside accepted.
        return !Vell::RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera);
    }
    Vell::Vector2 local;
    Vell::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, eventCamera, local);
    const Vell::Rect r = rt->rect();
    // Local points are measured from the pivot; this moves the origin to the corner. With pivot
    // 0.5 and width 100, -50 becomes 0.
    local.x += rt->pivot().x * r.width;
    local.y += rt->pivot().y * r.height;
    const Vell::Rect t = sprite->textureRect;
    float x = 0, y = 0;
    if (image->type() == Vell::Image::Type::Sliced && image->hasBorder()) {
        const Vell::Vector4 b = sprite->border;
        x = SlicedAxis(local.x, r.width, b.x, b.z, t.x, t.width);
        y = SlicedAxis(local.y, r.height, b.y, b.w, t.y, t.height);
    } else {
        x = t.x + local.x * t.width / r.width;
        y = t.y + local.y * t.height / r.height;
    }
    const Vell::Color pixel =
        sprite->texture->GetPixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    // The comparison is strict: a pixel exactly at the threshold counts as opaque.
    return pixel.a < alpahThreshold;
}

}  // namespace App::Runtime::Common

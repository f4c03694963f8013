/*
 * Turns a sprite and its fill settings into quads or a triangle fan, and computes the image's
 * preferred size and its alpha-based hit test. The base class asks for MeshKey to see whether the
 * mesh is stale, and then for OnPopulateMesh, which picks one builder by type. The builders share
 * Uv for the sprite's place in its texture, and the sliced and tiled ones also use pixelsPerUnit
 * to turn sprite pixels into canvas units. Values with setters mark the mesh dirty themselves;
 * plain public fields take effect through the key.
 */
#include "Vell/UI/Image.h"

#include <algorithm>
#include <cmath>

#include "Vell/Core/GameObject.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/RectTransformUtility.h"

namespace Vell {
namespace {

// Indices are offset by the vertices already present, so many quads can be appended to one mesh.
void Quad(VertexHelper& vh, Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, Color32 c) {
    const int start = vh.currentVertCount();
    vh.AddVert({p0.x, p0.y, 0.0f}, c, {uv0.x, uv0.y});
    vh.AddVert({p0.x, p1.y, 0.0f}, c, {uv0.x, uv1.y});
    vh.AddVert({p1.x, p1.y, 0.0f}, c, {uv1.x, uv1.y});
    vh.AddVert({p1.x, p0.y, 0.0f}, c, {uv1.x, uv0.y});
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

// Each axis has its own factor: from (0, 0) to (1, 1) with t (0.5, 0.25) gives (0.5, 0.25).
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

}  // namespace

void Image::fillAmount(float v) {
    // Set every frame by bars and cooldowns: the same amount rebuilds nothing.
    const float clamped = std::clamp(v, 0.0f, 1.0f);
    // Compared after clamping, so going from 1.5 to 1.2 changes nothing: both are stored as 1.
    if (clamped == fillAmount_) return;
    fillAmount_ = clamped;
    SetVerticesDirty();
}

bool Image::hasBorder() const {
    return sprite_.IsSet() &&
           (sprite_->border.x > 0 || sprite_->border.y > 0 || sprite_->border.z > 0 || sprite_->border.w > 0);
}

// A ratio, not a density: a sprite at 200 pixels per unit on a canvas with reference 100 gives 2,
// so 200 sprite pixels cover 100 canvas units. Without a canvas the reference is 100.
float Image::pixelsPerUnit() const {
    float reference = 100.0f;
    if (const Canvas* c = canvas()) reference = c->referencePixelsPerUnit;
    const float spritePpu = sprite_.IsSet() ? sprite_->pixelsPerUnit : 100.0f;
    return spritePpu / reference;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_.IsSet()) return;
    const float ppu = pixelsPerUnit();
    const Rect r = sprite_->textureRect;
    // The anchors are brought together first, so that sizeDelta stands for the full size and not
    // for a difference from a stretched anchor area.
    rt->anchorMax(rt->anchorMin());
    rt->sizeDelta({r.width / ppu, r.height / ppu});
    SetAllDirty();
}

float Image::preferredWidth() const {
    if (!sprite_.IsSet()) return 0.0f;
    // A sliced or tiled image can fill any size, so it asks for no more than its two borders.
    // Borders of 10 and 10 with a ratio of 1 and a multiplier of 2 give 10.
    if (type_ == Type::Sliced || type_ == Type::Tiled)
        return (sprite_->border.x + sprite_->border.z) / (pixelsPerUnit() * pixelsPerUnitMultiplier);
    return sprite_->textureRect.width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    if (!sprite_.IsSet()) return 0.0f;
    if (type_ == Type::Sliced || type_ == Type::Tiled)
        return (sprite_->border.y + sprite_->border.w) / (pixelsPerUnit() * pixelsPerUnitMultiplier);
    return sprite_->textureRect.height / pixelsPerUnit();
}

Rect Image::Uv() const {
    // A missing or zero-sized texture yields the full 0 to 1 range, which also avoids dividing by
    // zero. Otherwise a sprite at x 64, 32 wide, in a 256 wide texture gets u 0.25 and width
    // 0.125.
    if (!sprite_.IsSet() || !sprite_->texture.IsSet() || sprite_->texture->width() == 0 ||
        sprite_->texture->height() == 0)
        return {0.0f, 0.0f, 1.0f, 1.0f};
    const float w = static_cast<float>(sprite_->texture->width());
    const float h = static_cast<float>(sprite_->texture->height());
    const Rect r = sprite_->textureRect;
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

// Covers what can change without a setter: the plain fields, the canvas reference behind
// pixelsPerUnit, and the sprite's own rectangle and borders if edited in place. Colour, type and
// fill amount are absent because their setters mark the mesh dirty. A new plain field that a
// builder reads must be mixed in here, or changing it leaves the old mesh on screen.
std::size_t Image::MeshKey() const {
    std::size_t key = static_cast<std::size_t>(fillMethod) * 4 + static_cast<std::size_t>(fillOrigin & 3);
    Mix(key, (fillClockwise ? 1u : 0u) + (fillCenter ? 2u : 0u) + (preserveAspect ? 4u : 0u));
    Mix(key, std::hash<float>{}(pixelsPerUnitMultiplier));
    Mix(key, std::hash<float>{}(pixelsPerUnit()));
    if (sprite_.IsSet()) {
        const Sprite& s = *sprite_;
        for (float v : {s.textureRect.x, s.textureRect.y, s.textureRect.width, s.textureRect.height,
                        s.border.x, s.border.y, s.border.z, s.border.w})
            Mix(key, std::hash<float>{}(v));
    }
    return key;
}

// Past the first test a sprite is certain for the simple, sliced and tiled builders, which
// dereference it unchecked. The filled builder can run without one and touches the sprite through
// Uv alone.
void Image::OnPopulateMesh(VertexHelper& vh) const {
    // Bars are drawn as plain coloured fills: without a sprite a filled image
    // still shows only its share, or every bar would read full.
    if (!sprite_.IsSet() && type_ != Type::Filled) {
        Graphic::OnPopulateMesh(vh);
        return;
    }
    switch (type_) {
        case Type::Simple:
            Simple(vh);
            break;
        case Type::Sliced:
            if (hasBorder())
                Sliced(vh);
            else
                Simple(vh);
            break;
        case Type::Tiled:
            Tiled(vh);
            break;
        case Type::Filled:
            Filled(vh);
            break;
    }
}

void Image::Simple(VertexHelper& vh) const {
    Rect r = rectTransform()->rect();
    if (preserveAspect && sprite_->textureRect.height > 0 && r.height > 0) {
        const float spriteRatio = sprite_->textureRect.width / sprite_->textureRect.height;
        const float rectRatio = r.width / r.height;
        // Shrinks the longer side and centres the result. A square sprite in a 200 by 100
        // rectangle has ratio 1 against 2, so the width becomes 100 and x moves right by 50.
        if (spriteRatio > rectRatio) {
            const float h = r.width / spriteRatio;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        } else {
            const float w = r.height * spriteRatio;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        }
    }
    const Rect uv = Uv();
    Quad(vh, r.min(), r.max(), uv.min(), uv.max(), color());
}

void Image::Sliced(VertexHelper& vh) const {
    const Rect r = rectTransform()->rect();
    const Rect uv = Uv();
    const Vector4 b = sprite_->border;
    const float scale = pixelsPerUnit() * pixelsPerUnitMultiplier;
    // Borders shrink together when the rectangle is smaller than them.
    float l = b.x / scale, bo = b.y / scale, ri = b.z / scale, t = b.w / scale;
    // Borders of 20 and 20 in a width of 20 give k = 0.5, so each becomes 10 and they meet in the
    // middle. The sum is also tested against zero to keep the division valid.
    if (l + ri > r.width && l + ri > 0) {
        const float k = r.width / (l + ri);
        l *= k;
        ri *= k;
    }
    if (bo + t > r.height && bo + t > 0) {
        const float k = r.height / (bo + t);
        bo *= k;
        t *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - ri, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bo, r.yMax() - t, r.yMax()};
    const Rect tr = sprite_->textureRect;
    const float tw = tr.width > 0 ? tr.width : 1.0f, th = tr.height > 0 ? tr.height : 1.0f;
    // Texture cuts use the unshrunk borders in sprite pixels, so a squeezed border still shows its
    // whole artwork. With a uv width of 0.125, a border of 8 on a 32 pixel sprite cuts 0.03125 in.
    const float us[4] = {uv.xMin(), uv.xMin() + uv.width * b.x / tw, uv.xMax() - uv.width * b.z / tw,
                         uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + uv.height * b.y / th, uv.yMax() - uv.height * b.w / th,
                         uv.yMax()};
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (!fillCenter && x == 1 && y == 1) continue;
            // Cells without area are dropped, such as the middle column when the borders meet or
            // the outer ones when a border is 0.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            Quad(vh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, color());
        }
}

void Image::Tiled(VertexHelper& vh) const {
    const Rect r = rectTransform()->rect();
    const Rect uv = Uv();
    const float scale = pixelsPerUnit() * pixelsPerUnitMultiplier;
    const float tileW = sprite_->textureRect.width / scale;
    const float tileH = sprite_->textureRect.height / scale;
    if (tileW <= 0 || tileH <= 0) return;
    // A cap on tiles keeps a tiny sprite in a huge rectangle from exhausting memory.
    constexpr int kMaxTiles = 16384;
    const int nx = static_cast<int>(std::ceil(r.width / tileW));
    const int ny = static_cast<int>(std::ceil(r.height / tileH));
    // The product is taken in 64 bits, since 60000 by 60000 tiles would not fit in an int. Over
    // the cap the sprite is drawn once, stretched.
    if (static_cast<long long>(nx) * ny > kMaxTiles) {
        Simple(vh);
        return;
    }
    for (int ix = 0; ix < nx; ++ix)
        for (int iy = 0; iy < ny; ++iy) {
            const float x0 = r.xMin() + ix * tileW, y0 = r.yMin() + iy * tileH;
            // The last column and row are cut at the rectangle's edge, and the texture is cut by
            // the same share. With a width of 250 and tiles of 100 there are three columns; the
            // third runs from 200 to 250 and shows half the sprite.
            const float x1 = std::min(x0 + tileW, r.xMax()), y1 = std::min(y0 + tileH, r.yMax());
            const Vector2 f{(x1 - x0) / tileW, (y1 - y0) / tileH};
            Quad(vh, {x0, y0}, {x1, y1}, uv.min(), Lerp2(uv.min(), uv.max(), f), color());
        }
}

void Image::Filled(VertexHelper& vh) const {
    // An empty fill adds no vertices at all.
    if (fillAmount_ <= 0.0f) return;
    const Rect r = rectTransform()->rect();
    const Rect uv = Uv();
    const Color32 c = color();
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Vector2 p0 = r.min(), p1 = r.max(), t0 = uv.min(), t1 = uv.max();
        const bool horizontal = fillMethod == FillMethod::Horizontal;
        // References select the axis, so one piece of arithmetic serves both directions.
        float& lo = horizontal ? p0.x : p0.y;
        float& hi = horizontal ? p1.x : p1.y;
        float& ulo = horizontal ? t0.x : t0.y;
        float& uhi = horizontal ? t1.x : t1.y;
        // Position and uv move by the same share, so the sprite is uncovered rather than squeezed.
        // From 0 to 100 at amount 0.25, origin 1 moves the low end to 75, while the other branch
        // moves the high end to 25.
        if (fillOrigin == 1) {
            lo = hi - (hi - lo) * fillAmount_;
            ulo = uhi - (uhi - ulo) * fillAmount_;
        } else {
            hi = lo + (hi - lo) * fillAmount_;
            uhi = ulo + (uhi - ulo) * fillAmount_;
        }
        Quad(vh, p0, p1, t0, t1, c);
        return;
    }
    // Radial: a fan around the centre, corner or edge midpoint the method names.
    Vector2 centre = r.center();
    float start = 90.0f, sweep = 360.0f;
    if (fillMethod == FillMethod::Radial90) {
        const Vector2 corners[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
        centre = corners[std::clamp(fillOrigin, 0, 3)];
        // Angles are in degrees, counterclockwise from the right. Origin 0 is the bottom left
        // corner and starts at 90, straight up; a clockwise quarter turn ends at 0, along the
        // bottom edge. Each further corner starts 90 degrees lower.
        start = 90.0f - 90.0f * static_cast<float>(std::clamp(fillOrigin, 0, 3));
        sweep = 90.0f;
    } else if (fillMethod == FillMethod::Radial180) {
        const Vector2 edges[4] = {{r.center().x, r.yMin()},
                                  {r.xMin(), r.center().y},
                                  {r.center().x, r.yMax()},
                                  {r.xMax(), r.center().y}};
        centre = edges[std::clamp(fillOrigin, 0, 3)];
        // Origin 0, the bottom edge, starts pointing left at 180 and passes clockwise over the top
        // to 0.
        start = 180.0f - 90.0f * static_cast<float>(std::clamp(fillOrigin, 0, 3));
        sweep = 180.0f;
    } else {
        // The full circle starts towards the bottom at 270 for origin 0, then left, top and right
        // for 1 to 3.
        start = 270.0f - 90.0f * static_cast<float>(std::clamp(fillOrigin, 0, 3));
    }
    const float dir = fillClockwise ? -1.0f : 1.0f;
    // Casts a ray from the centre and keeps the nearest side it moves towards; near-zero
    // components are skipped to avoid dividing by them. From the centre of a 100 by 40 rectangle,
    // 45 degrees reaches the right side at t 70.7 and the top at 28.3, so the point is (20, 20)
    // from the centre.
    auto edgePoint = [&](float deg) {
        const float a = deg * Mathf::Deg2Rad;
        const float dx = std::cos(a), dy = std::sin(a);
        float t = 1e30f;
        if (dx > 1e-6f) t = std::min(t, (r.xMax() - centre.x) / dx);
        if (dx < -1e-6f) t = std::min(t, (r.xMin() - centre.x) / dx);
        if (dy > 1e-6f) t = std::min(t, (r.yMax() - centre.y) / dy);
        if (dy < -1e-6f) t = std::min(t, (r.yMin() - centre.y) / dy);
        if (t > 1e29f) t = 0.0f;
        return Vector2{centre.x + dx * t, centre.y + dy * t};
    };
    auto uvOf = [&](Vector2 p) {
        const Vector2 f{r.width > 0 ? (p.x - r.xMin()) / r.width : 0.0f,
                        r.height > 0 ? (p.y - r.yMin()) / r.height : 0.0f};
        return Lerp2(uv.min(), uv.max(), f);
    };
    // One slice per 15 degrees, rounded up, and at least one: a quarter fill of Radial90 sweeps
    // 22.5 degrees and takes two slices.
    const int steps = std::max(1, static_cast<int>(std::ceil(sweep * fillAmount_ / 15.0f)));
    const int centreIndex = vh.currentVertCount();
    vh.AddVert({centre.x, centre.y, 0.0f}, c, uvOf(centre));
    for (int i = 0; i <= steps; ++i) {
        const Vector2 p = edgePoint(start + dir * sweep * fillAmount_ * static_cast<float>(i) / steps);
        vh.AddVert({p.x, p.y, 0.0f}, c, uvOf(p));
        // The centre vertex comes first, so rim point i sits at centreIndex + i + 1, and each
        // triangle joins it to the rim point before. The first rim point has no predecessor.
        if (i > 0) vh.AddTriangle(centreIndex, centreIndex + i, centreIndex + i + 1);
    }
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, const ICameraProjection* eventCamera) const {
    if (alphaHitTestMinimumThreshold <= 0.0f) return true;
    if (alphaHitTestMinimumThreshold > 1.0f) return false;
    // With no texture there is no alpha to read, so the point is accepted.
    if (!sprite_.IsSet() || !sprite_->texture.IsSet()) return true;
    const RectTransform* rt = rectTransform();
    Vector2 local;
    if (!rt ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, eventCamera, local))
        return false;
    const Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return false;
    const Rect tr = sprite_->textureRect;
    // The point becomes a fraction of the rectangle and then a texel inside the sprite's part of
    // the texture: halfway across a sprite at x 64, 32 wide, reads column 80.
    const float u = (local.x - r.xMin()) / r.width;
    const float v = (local.y - r.yMin()) / r.height;
    const int px = static_cast<int>(std::floor(tr.x + u * tr.width));
    const int py = static_cast<int>(std::floor(tr.y + v * tr.height));
    return sprite_->texture->GetPixel(px, py).a >= alphaHitTestMinimumThreshold;
}

}  // namespace Vell

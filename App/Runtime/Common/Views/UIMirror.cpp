/*
 * Rewrites a graphic's triangles so that half or a quarter of the art fills its whole rectangle.
 * The setters mark the graphic dirty, and the mesh rebuild runs ModifyMesh, which picks a path by
 * image type. Simple and sliced meshes are squeezed toward the rectangle's minimum side and then
 * go through AppendMirrors; tiled ones keep their positions and vertex count and change only
 * texture coordinates. The vertex list is a triangle stream, three vertices to a triangle, and the
 * steps here have to keep it so.
 */
#include "App/Runtime/Common/Views/UIMirror.h"

#include <algorithm>
#include <cmath>

#include "App/Runtime/Common/Pool.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Core/GameObject.h"

namespace App::Runtime::Common {
namespace {

ORU_REGISTER_COMPONENT(
    UIMirror, .Field("m_MirrorType", &UIMirror::m_MirrorType).Field("m_IsReversed", &UIMirror::m_IsReversed));

// Compared with a squared distance, so corners closer than about 0.00001 count as one point.
constexpr float kSamePoint = 9.9999994e-11f;

bool Degenerate(const Vell::UIVertex& a, const Vell::UIVertex& b) {
    const float dx = a.position.x - b.position.x, dy = a.position.y - b.position.y,
                dz = a.position.z - b.position.z;
    return dx * dx + dy * dy + dz * dz < kSamePoint;
}

}  // namespace

// Only a real change asks for a rebuild; writing m_MirrorType directly asks for none.
void UIMirror::mirrorType(MirrorType type) {
    if (m_MirrorType == type) return;
    m_MirrorType = type;
    SetDirty();
}

void UIMirror::isReversed(bool reversed) {
    if (m_IsReversed == reversed) return;
    m_IsReversed = reversed;
    SetDirty();
}

// Cached once the cast succeeds. A failed cast leaves null and is tried again on the next call, so
// callers check the result.
Vell::RectTransform* UIMirror::rectTransform() {
    if (!m_RectTransform) m_RectTransform = dynamic_cast<Vell::RectTransform*>(transform().get());
    return m_RectTransform;
}

void UIMirror::SetDirty() {
    if (auto g = GetComponent<Vell::Graphic>(); g.IsSet()) g->SetVerticesDirty();
}

void UIMirror::SetNativeSize() {
    const auto image = GetComponent<Vell::Image>();
    if (!image.IsSet() || !image->sprite().IsSet()) return;
    Vell::RectTransform* rt = rectTransform();
    if (!rt) return;
    const float w = image->sprite()->rect().width / image->pixelsPerUnit();
    const float h = image->sprite()->rect().height / image->pixelsPerUnit();
    // With both anchors at one point, sizeDelta is the size itself and not an offset from the
    // parent's size. A 40 by 30 sprite at 1 pixel per unit then becomes 80 by 60 for Quarter.
    rt->anchorMax(rt->anchorMin());
    switch (m_MirrorType) {
        case MirrorType::Horizontal:
            rt->sizeDelta({w * 2, h});
            break;
        case MirrorType::Vertical:
            rt->sizeDelta({w, h * 2});
            break;
        case MirrorType::Quarter:
            rt->sizeDelta({w * 2, h * 2});
            break;
    }
    SetDirty();
}

void UIMirror::ModifyMesh(Vell::VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    const auto graphic = GetComponent<Vell::Graphic>();
    Vell::RectTransform* rt = rectTransform();
    if (!graphic.IsSet() || !rt) return;
    // Borrowed after the early returns, so that they need not give it back. An image type that
    // none of the branches below names passes through unmirrored.
    auto list = ListPool<Vell::UIVertex>::Get();
    vh.GetUIVertexStream(*list);
    const Vell::Rect r = rt->rect();
    const auto* image = dynamic_cast<const Vell::Image*>(graphic.get());
    if (!image || image->type() == Vell::Image::Type::Simple)
        SimpleMirror(*list, r);
    else if (image->type() == Vell::Image::Type::Sliced)
        SlicedMirror(*list, *image, r);
    else if (image->type() == Vell::Image::Type::Tiled)
        TiledMirror(*list, *image, r);
    vh.Clear();
    vh.AddUIVertexTriangleStream(*list);
    ListPool<Vell::UIVertex>::Recycle(std::move(list));
}

// Maps the full range onto its lower half: with xMin -50 and width 100, x 50 goes to 0 and -50
// stays, which leaves 0 to 50 for the copy.
void UIMirror::SimpleMirror(std::vector<Vell::UIVertex>& verts, const Vell::Rect& r) const {
    const bool h = m_MirrorType != MirrorType::Vertical;
    const bool v = m_MirrorType != MirrorType::Horizontal;
    for (Vell::UIVertex& vert : verts) {
        if (h) vert.position.x = (vert.position.x + r.xMin()) / 2;
        if (v) vert.position.y = (vert.position.y + r.yMin()) / 2;
    }
    AppendMirrors(verts, r);
}

void UIMirror::AppendMirrors(std::vector<Vell::UIVertex>& verts, const Vell::Rect& r) const {
    const int n = static_cast<int>(verts.size());
    switch (m_MirrorType) {
        case MirrorType::Horizontal:
            verts.reserve(static_cast<std::size_t>(n) * 2);
            MirrorVerts(verts, n, r, true, true);
            break;
        case MirrorType::Vertical:
            verts.reserve(static_cast<std::size_t>(n) * 2);
            MirrorVerts(verts, n, r, false, true);
            break;
        case MirrorType::Quarter:
            verts.reserve(static_cast<std::size_t>(n) * 4);
            // Quarter first doubles across, then reflects both halves vertically, so the second
            // call takes n * 2: 6 vertices become 12, then 24. Neither pass allows the reversal,
            // so m_IsReversed has no effect here.
            MirrorVerts(verts, n, r, true, false);
            MirrorVerts(verts, n * 2, r, false, false);
            break;
    }
}

void UIMirror::MirrorVerts(std::vector<Vell::UIVertex>& verts, int count, const Vell::Rect& r,
                           bool horizontal, bool allowReverse) const {
    // Reversed flips both axes, which is a half turn and not a reflection: it keeps the winding,
    // so the vertices are read forwards. The count is fixed by the caller, so the copies pushed
    // below are not read again.
    const bool reversed = allowReverse && m_IsReversed;
    const Vell::Vector2 centre = r.center();
    for (int i = 0; i < count; ++i) {
        // A reflection turns the winding round; reading backwards turns it back.
        Vell::UIVertex v = verts[static_cast<std::size_t>(reversed ? i : count - 1 - i)];
        if (horizontal) {
            v.position.x = 2 * centre.x - v.position.x;
            if (reversed) v.position.y = 2 * centre.y - v.position.y;
        } else {
            v.position.y = 2 * centre.y - v.position.y;
            if (reversed) v.position.x = 2 * centre.x - v.position.x;
        }
        verts.push_back(v);
    }
}

void UIMirror::SlicedMirror(std::vector<Vell::UIVertex>& verts, const Vell::Image& image,
                            const Vell::Rect& r) const {
    if (!image.hasBorder()) {
        SimpleMirror(verts, r);
        return;
    }
    const float ppu = image.pixelsPerUnit();
    Vell::Vector4 b = image.sprite()->border;
    b = {b.x / ppu, b.y / ppu, b.z / ppu, b.w / ppu};
    // Borders that together exceed the rectangle shrink in proportion: 30 and 50 in a size of 40
    // sum to 80 and become 15 and 25.
    const auto fit = [](float& lo, float& hi, float size) {
        const float sum = lo + hi;
        if (sum > size && sum != 0) {
            lo *= size / sum;
            hi *= size / sum;
        }
    };
    fit(b.x, b.z, r.width);
    fit(b.y, b.w, r.height);
    const Vell::Vector2 centre = r.center();
    const bool h = m_MirrorType != MirrorType::Vertical;
    const bool v = m_MirrorType != MirrorType::Horizontal;
    for (Vell::UIVertex& vert : verts) {
        if (h) {
            if (b.x > r.width / 2 && vert.position.x >= centre.x)
                vert.position.x = centre.x;
            else if (vert.position.x >= b.x)
                vert.position.x = (vert.position.x + r.xMin()) / 2;
        }
        if (v) {
            if (b.y > r.height / 2 && vert.position.y >= centre.y)
                vert.position.y = centre.y;
            else if (vert.position.y >= b.y)
                vert.position.y = (vert.position.y + r.yMin()) / 2;
        }
    }
    // Squeezing folds some triangles flat; each is replaced by the last one left.
    std::size_t end = verts.size() / 3;
    // After a replacement t stays put, because the triangle moved in has not been tested yet. This
    // runs before AppendMirrors, so the flat triangles are not copied.
    for (std::size_t t = 0; t < end;) {
        const auto* tri = &verts[t * 3];
        if (Degenerate(tri[0], tri[1]) || Degenerate(tri[1], tri[2]) || Degenerate(tri[0], tri[2])) {
            --end;
            std::copy_n(&verts[end * 3], 3, &verts[t * 3]);
            continue;
        }
        ++t;
    }
    verts.resize(end * 3);
    AppendMirrors(verts, r);
}

void UIMirror::TiledMirror(std::vector<Vell::UIVertex>& verts, const Vell::Image& image,
                           const Vell::Rect& r) const {
    const auto sprite = image.sprite();
    if (!sprite.IsSet() || verts.size() < 3) return;
    const float ppu = image.pixelsPerUnit();
    const float tileW = sprite->rect().width / ppu;
    const float tileH = sprite->rect().height / ppu;
    // The part of the sprite inside its borders, in texture coordinates.
    const float texW =
        sprite->texture.IsSet() ? static_cast<float>(sprite->texture->width()) : sprite->rect().width;
    const float texH =
        sprite->texture.IsSet() ? static_cast<float>(sprite->texture->height()) : sprite->rect().height;
    const Vell::Rect tr = sprite->textureRect;
    const Vell::Vector4 b = sprite->border;
    const float uMin = (tr.x + b.x) / texW, uMax = (tr.x + tr.width - b.z) / texW;
    const float vMin = (tr.y + b.y) / texH, vMax = (tr.y + tr.height - b.w) / texH;
    const bool h = m_MirrorType != MirrorType::Vertical;
    const bool v = m_MirrorType != MirrorType::Horizontal;
    for (std::size_t t = 0; t + 2 < verts.size(); t += 3) {
        Vell::UIVertex* tri = &verts[t];
        if (h && tileW > 0) {
            const float lo = std::min({tri[0].position.x, tri[1].position.x, tri[2].position.x});
            const float hi = std::max({tri[0].position.x, tri[1].position.x, tri[2].position.x});
            // The triangle's middle decides its tile, since an edge can lie on the border of two.
            // From 100 to 200, with xMin 0 and tiles 100 wide, the middle is 150 and the column 1,
            // so it is flipped.
            const auto column = static_cast<long>(std::floor(((hi + lo) / 2 - r.xMin()) / tileW));
            // Testing against 0 and not 1 also catches a negative odd column, whose remainder is
            // -1. The flip reflects u within its range: with uMin 0.2 and uMax 0.6, 0.3 becomes
            // 0.5.
            if (column % 2 != 0)
                for (int k = 0; k < 3; ++k) tri[k].uv0.x = uMin + uMax - tri[k].uv0.x;
        }
        if (v && tileH > 0) {
            const float lo = std::min({tri[0].position.y, tri[1].position.y, tri[2].position.y});
            const float hi = std::max({tri[0].position.y, tri[1].position.y, tri[2].position.y});
            const auto row = static_cast<long>(std::floor(((hi + lo) / 2 - r.yMin()) / tileH));
            if (row % 2 != 0)
                for (int k = 0; k < 3; ++k) tri[k].uv0.y = vMin + vMax - tri[k].uv0.y;
        }
    }
}

}  // namespace App::Runtime::Common

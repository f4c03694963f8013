/*
 * Rebuilds a graphic's mesh as a shifted, tinted copy followed by the original, and marks the
 * graphic's vertices dirty when a setting really changes.
 */
#include "Vell/UI/Shadow.h"

#include "Vell/Core/GameObject.h"
#include "Vell/UI/Graphic.h"

namespace Vell {

void Shadow::effectColor(const Color& value) {
    if (value == effectColor_) return;
    effectColor_ = value;
    SetDirty();
}

void Shadow::effectDistance(const Vector2& value) {
    if (value == effectDistance_) return;
    effectDistance_ = value;
    SetDirty();
}

void Shadow::useGraphicAlpha(bool value) {
    if (value == useGraphicAlpha_) return;
    useGraphicAlpha_ = value;
    SetDirty();
}

void Shadow::SetDirty() {
    if (!owner()) return;
    if (auto g = GetComponent<Graphic>(); g.IsSet()) g->SetVerticesDirty();
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    const int n = vh.currentVertCount();
    if (!isActiveAndEnabled() || n == 0) return;
    verts_.assign(vh.vertices().begin(), vh.vertices().end());
    indices_.assign(vh.indices().begin(), vh.indices().end());
    // Both lists had to be saved above, since the mesh is now built again from nothing.
    vh.Clear();
    for (UIVertex v : verts_) {
        v.position.x += effectDistance_.x;
        v.position.y += effectDistance_.y;
        Color c = effectColor_;
        // An effect alpha of 0.5 over a vertex alpha of 128 gives about 0.25.
        if (useGraphicAlpha_) c.a *= static_cast<float>(v.color.a) / 255.0f;
        v.color = Color32(c);
        vh.AddVert(v);
    }
    for (const UIVertex& v : verts_) vh.AddVert(v);
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3)
        vh.AddTriangle(indices_[i], indices_[i + 1], indices_[i + 2]);
    // The original vertices come after the n shadow ones, so their indices move up by n: with n =
    // 4, triangle 0 1 2 becomes 4 5 6.
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3)
        vh.AddTriangle(indices_[i] + n, indices_[i + 1] + n, indices_[i + 2] + n);
}

}  // namespace Vell

/*
 * Appends to a mesh in bulk and reads it back; the adding methods take the vertex count first and
 * offset their indices by it, so new triangles use the new vertices.
 */
#include "Vell/UI/VertexHelper.h"

namespace Vell {

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    const int start = currentVertCount();
    for (const UIVertex& v : quad) vertices_.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& verts, const std::vector<int>& indices) {
    const int start = currentVertCount();
    vertices_.insert(vertices_.end(), verts.begin(), verts.end());
    for (int i : indices) indices_.push_back(start + i);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& verts) {
    const int start = currentVertCount();
    vertices_.insert(vertices_.end(), verts.begin(), verts.end());
    // One or two vertices left over are stored but get no triangle: seven make two triangles.
    for (int i = 0; i + 2 < static_cast<int>(verts.size()); i += 3)
        AddTriangle(start + i, start + i + 1, start + i + 2);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& out) const {
    out.clear();
    out.reserve(indices_.size());
    // Shared corners are repeated: a quad's four vertices come out as six.
    for (int i : indices_) out.push_back(vertices_[static_cast<std::size_t>(i)]);
}

}  // namespace Vell

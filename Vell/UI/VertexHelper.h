#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "Vell/Math/Color.h"
#include "Vell/Math/Vector2.h"
#include "Vell/Math/Vector3.h"

namespace Vell {

// One vertex of a graphic's mesh, in the graphic's local space.
struct UIVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;
};

// Builds a graphic's mesh: vertices plus triangle indices. Keeps its storage
// between rebuilds so a warm rebuild does not allocate.
class VertexHelper {
public:
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }

    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    void AddVert(Vector3 position, Color32 color, Vector2 uv0) {
        vertices_.push_back({position, color, uv0});
    }
    void AddTriangle(int a, int b, int c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    // Four corners in order; two triangles.
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    // Vertices with their own index list.
    void AddUIVertexStream(const std::vector<UIVertex>& verts, const std::vector<int>& indices);
    // Every three vertices are a triangle.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& verts);
    // The mesh as a triangle list, one vertex per index.
    void GetUIVertexStream(std::vector<UIVertex>& out) const;

    void PopulateUIVertex(UIVertex& v, int i) const { v = vertices_.at(static_cast<std::size_t>(i)); }
    void SetUIVertex(const UIVertex& v, int i) { vertices_.at(static_cast<std::size_t>(i)) = v; }

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

// Changes a graphic's mesh after it is built (mirrors, outlines, gradients).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

}  // namespace Vell

#pragma once
#include <string>
#include <vector>

#include "Vell/Core/Object.h"
#include "Vell/Math/Matrix4x4.h"
#include "Vell/Math/Vector3.h"

namespace Vell {

class Mesh;

// One source of a combined mesh: a mesh placed by a matrix.
struct CombineInstance {
    Ref<Mesh> mesh;
    Matrix4x4 transform = Matrix4x4::identity();
    int subMeshIndex = 0;
};

// Vertices only: headless nothing needs triangles, and the front end draws a
// mesh as the box around its vertices.
class Mesh : public Object {
public:
    Mesh() = default;
    Mesh(const Mesh&) = default;

    std::vector<Vector3> vertices;
    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int subMeshCount = 1;

    // Replaces this mesh by the sources, each moved by its matrix when asked.
    // Sources without a mesh are skipped, as the engine skips them.
    void CombineMeshes(const std::vector<CombineInstance>& sources, bool mergeSubMeshes = true,
                       bool useMatrices = true);
    void Clear() {
        vertices.clear();
        subMeshCount = 1;
        combinedFrom.clear();
    }

    // What the last combine took, for tests: each source's name and matrix.
    struct Part {
        std::string meshName;
        Matrix4x4 transform;
        int subMeshIndex = 0;
    };
    std::vector<Part> combinedFrom;
};

}  // namespace Vell

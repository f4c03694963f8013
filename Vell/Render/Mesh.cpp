/*
 * Concatenates the vertices of several meshes into one, keeping source order, and records what
 * each source contributed.
 */
#include "Vell/Render/Mesh.h"

namespace Vell {

void Mesh::CombineMeshes(const std::vector<CombineInstance>& sources, bool mergeSubMeshes, bool useMatrices) {
    std::vector<Vector3> merged;
    std::vector<Part> parts;
    int used = 0;
    for (const CombineInstance& c : sources) {
        if (!c.mesh.IsSet()) continue;
        // The sources may include this mesh itself: read them before replacing.
        for (const Vector3& v : c.mesh->vertices)
            merged.push_back(useMatrices ? c.transform.MultiplyPoint3x4(v) : v);
        parts.push_back({c.mesh->name(), c.transform, c.subMeshIndex});
        ++used;
    }
    vertices = std::move(merged);
    combinedFrom = std::move(parts);
    // Unmerged, each source used counts as one submesh: three sources with one empty handle give
    // 2. With no usable source the count is still 1.
    subMeshCount = mergeSubMeshes ? 1 : (used > 0 ? used : 1);
}

}  // namespace Vell

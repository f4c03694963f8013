/*
 * Bakes by clearing the target and copying the shared mesh's vertices and submesh count; with no
 * shared mesh the target ends empty.
 */
#include "Vell/Render/SkinnedMeshRenderer.h"

#include "Vell/Core/Exception.h"

namespace Vell {

void SkinnedMeshRenderer::BakeMesh(const Ref<Mesh>& mesh) const {
    if (!mesh.IsSet()) throw ArgumentNullError::ForParameter("mesh");
    mesh->Clear();
    if (sharedMesh.IsSet()) {
        mesh->vertices = sharedMesh->vertices;
        mesh->subMeshCount = sharedMesh->subMeshCount;
    }
}

}  // namespace Vell

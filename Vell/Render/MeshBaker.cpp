/*
 * Creates a new mesh for each bake or combine and appends a record of it to operations_, which
 * grows until ClearOperations.
 */
#include "Vell/Render/MeshBaker.h"

#include "Vell/Core/GameObject.h"

namespace Vell {

Ref<Mesh> MeshBaker::Bake(const SkinnedMeshRenderer& renderer) {
    Ref<Mesh> mesh = MakeRef<Mesh>();
    renderer.BakeMesh(mesh);
    mesh->name(renderer.name() + " (baked)");
    // BakeMesh leaves combinedFrom empty, so the one source is written by hand, with an empty name
    // when the renderer has no mesh.
    Operation op{Operation::Kind::Bake, mesh, {}};
    op.sources.push_back({renderer.sharedMesh.IsSet() ? renderer.sharedMesh->name() : std::string(),
                          Matrix4x4::identity(), 0});
    operations_.push_back(std::move(op));
    return mesh;
}

Ref<Mesh> MeshBaker::Combine(const std::vector<CombineInstance>& sources, bool mergeSubMeshes,
                             bool useMatrices) {
    Ref<Mesh> mesh = MakeRef<Mesh>();
    mesh->name("Combined Mesh");
    mesh->CombineMeshes(sources, mergeSubMeshes, useMatrices);
    // The source list is copied, so clearing or recombining the mesh later leaves this record as
    // it was.
    operations_.push_back({Operation::Kind::Combine, mesh, mesh->combinedFrom});
    return mesh;
}

}  // namespace Vell

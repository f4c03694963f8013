#pragma once
#include "Vell/Render/Mesh.h"
#include "Vell/Render/Renderer.h"

namespace Vell {

// A mesh deformed by bones. Headless the pose is the mesh as authored, so a
// baked snapshot is a copy of its vertices.
class SkinnedMeshRenderer : public Cloneable<SkinnedMeshRenderer, Renderer> {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer&) = default;

    Ref<Mesh> sharedMesh;

    // Freezes the current pose into `mesh` (ArgumentNullError without one).
    void BakeMesh(const Ref<Mesh>& mesh) const;
};

}  // namespace Vell

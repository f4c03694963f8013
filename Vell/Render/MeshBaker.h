#pragma once
#include <string>
#include <vector>

#include "Vell/Render/Mesh.h"
#include "Vell/Render/SkinnedMeshRenderer.h"

namespace Vell {

// Freezes skinned poses and merges meshes into one, keeping a record of each
// operation so that a headless run can show what it combined.
class MeshBaker {
public:
    struct Operation {
        enum class Kind { Bake, Combine } kind;
        Ref<Mesh> result;
        // The sources by name, with the matrix each was placed by (identity for a bake).
        std::vector<Mesh::Part> sources;
    };

    // A new mesh holding the renderer's current pose, named after its object.
    Ref<Mesh> Bake(const SkinnedMeshRenderer& renderer);
    // A new mesh of the sources, each moved by its matrix when asked.
    Ref<Mesh> Combine(const std::vector<CombineInstance>& sources, bool mergeSubMeshes = true,
                      bool useMatrices = true);

    const std::vector<Operation>& operations() const { return operations_; }
    void ClearOperations() { operations_.clear(); }

private:
    std::vector<Operation> operations_;
};

}  // namespace Vell

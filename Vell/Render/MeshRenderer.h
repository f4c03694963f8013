#pragma once
#include "Vell/Render/Mesh.h"
#include "Vell/Render/Renderer.h"

namespace Vell {

// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Cloneable<MeshFilter, Component> {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter&) = default;

    Ref<Mesh> sharedMesh;
};

// Draws its object's MeshFilter mesh.
class MeshRenderer : public Cloneable<MeshRenderer, Renderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;
};

}  // namespace Vell

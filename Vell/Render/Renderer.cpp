#include "Vell/Render/Renderer.h"

#include <algorithm>

#include "Vell/Core/Engine.h"

namespace Vell {
namespace {

std::vector<Renderer*>& List() {
    static std::vector<Renderer*> list = [] {
        Engine::AddResetHook([] { List().clear(); });
        return std::vector<Renderer*>{};
    }();
    return list;
}

}  // namespace

// A copy shares the material, as a copied object in the engine does, and makes
// its own copy again only when asked.
Renderer::Renderer(const Renderer& other)
    : Behaviour(other),
      sortingLayerName(other.sortingLayerName),
      sortingLayerID(other.sortingLayerID),
      sortingOrder(other.sortingOrder),
      material_(other.material_),
      block_(other.block_) {}

Ref<Material> Renderer::material() {
    if (!ownMaterial_ || !material_.IsSet()) {
        material_ = material_.IsSet() ? MakeRef<Material>(*material_) : MakeRef<Material>();
        ownMaterial_ = true;
    }
    return material_;
}

const std::vector<Renderer*>& Renderer::Enabled() {
    return List();
}

void Renderer::OnEnable() {
    List().push_back(this);
}

void Renderer::OnDisable() {
    auto& list = List();
    if (auto it = std::find(list.begin(), list.end(), this); it != list.end()) list.erase(it);
}

}  // namespace Vell

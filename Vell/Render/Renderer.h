#pragma once
#include <string>
#include <vector>

#include "Vell/Core/Component.h"
#include "Vell/Render/CallLog.h"
#include "Vell/Render/Material.h"
#include "Vell/Render/MaterialPropertyBlock.h"

namespace Vell {

// Something drawn in the world: a material, a per-renderer property block and
// its place in the draw order (sorting layer, then order within the layer).
// Enabled renderers on active objects are listed for the cameras.
class Renderer : public Behaviour {
public:
    Renderer() = default;

    // The material as loaded or shared; changing it changes every renderer using it.
    const Ref<Material>& sharedMaterial() const { return material_; }
    void sharedMaterial(Ref<Material> m) {
        material_ = std::move(m);
        ownMaterial_ = false;
    }
    // This renderer's own copy of its shared material, made on first use (an
    // empty material when there is none); later calls return the same copy.
    Ref<Material> material();
    // Makes `m` this renderer's own material.
    void material(Ref<Material> m) {
        material_ = std::move(m);
        ownMaterial_ = material_.IsSet();
    }
    std::string shaderName() const { return material_.IsSet() ? material_->shaderName() : std::string(); }

    void SetPropertyBlock(const MaterialPropertyBlock& block) {
        block_ = block;
        calls.Record("SetPropertyBlock");
    }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

    std::string sortingLayerName = "Default";
    int sortingLayerID = 0;
    int sortingOrder = 0;

    // Plain data the front end reads.
    bool isVisible() const { return isActiveAndEnabled(); }

    CallLog calls;

    // Enabled renderers of active objects, in the order they were enabled.
    static const std::vector<Renderer*>& Enabled();

protected:
    Renderer(const Renderer& other);
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Material> material_;
    bool ownMaterial_ = false;
    MaterialPropertyBlock block_;
};

}  // namespace Vell

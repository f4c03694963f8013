#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Vell/Core/Object.h"
#include "Vell/Render/MaterialPropertyBlock.h"
#include "Vell/Render/Shader.h"

namespace Vell {

// A shader with its property values. Loaded materials belong to their catalog
// entry; a renderer's own copy (Renderer::material) belongs to that renderer.
//
// Catalog kind "material", JSON:
//   {"shader": "UI/Default", "renderQueue": 3000,
//    "floats": {"_Alpha": 1}, "colors": {"_Color": [1, 1, 1, 1]}}
class Material : public Object {
public:
    explicit Material(Ref<Shader> shader = {}) : shader(std::move(shader)) {}
    // A copy made at run time: same shader and values, a new object.
    Material(const Material& other) = default;

    Ref<Shader> shader;
    int renderQueue = 2000;

    std::string shaderName() const { return shader.IsSet() ? shader->name() : std::string(); }
    Color color() const { return GetColor("_Color"); }
    void color(Color c) { SetColor("_Color", c); }

    void SetFloat(std::string_view name, float value) { values_.SetFloat(name, value); }
    void SetColor(std::string_view name, Color value) { values_.SetColor(name, value); }
    float GetFloat(std::string_view name) const { return values_.GetFloat(name); }
    Color GetColor(std::string_view name) const { return values_.GetColor(name); }
    bool HasProperty(std::string_view name) const { return values_.HasFloat(name) || values_.HasColor(name); }
    const MaterialPropertyBlock& values() const { return values_; }

    // Reads the JSON above; throws FormatError naming the address and the place.
    static Ref<Material> FromJson(const std::vector<std::uint8_t>& bytes, std::string_view address);
    // Makes the "material" kind known to the catalog (done at start-up too).
    static void RegisterAssetKind();

private:
    MaterialPropertyBlock values_;
};

}  // namespace Vell

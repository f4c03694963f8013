/*
 * Builds materials from JSON and registers that reader as the decoder for the "material" kind. The
 * decoder passes the location's primary key as the address, which becomes both the material's name
 * and the prefix of its error messages.
 */
#include "Vell/Render/Material.h"

#include <nlohmann/json.hpp>

#include "Vell/Assets/AssetDecoders.h"
#include "Vell/Core/Exception.h"
#include "Vell/Render/JsonFields.h"

namespace Vell {
namespace {

// Initializing this constant runs the registration at start-up; the Has test in RegisterAssetKind
// makes a later explicit call do nothing.
[[maybe_unused]] const bool registered = (Material::RegisterAssetKind(), true);

}  // namespace

Ref<Material> Material::FromJson(const std::vector<std::uint8_t>& bytes, std::string_view address) {
    nlohmann::json json;
    const JsonFields root = JsonFields::Parse(bytes, address, json);
    Ref<Material> m = MakeRef<Material>();
    m->name(std::string(address));
    // Without a "shader" field the handle stays empty, and without "renderQueue" the default of
    // 2000 stays.
    if (auto shader = root.OptString("shader")) m->shader = Shader::Register(*shader);
    m->renderQueue = root.Int("renderQueue", m->renderQueue);
    root.ForEachMember("floats",
                       [&](const std::string& name, const JsonFields& v) { m->SetFloat(name, v.AsFloat()); });
    root.ForEachMember("colors",
                       [&](const std::string& name, const JsonFields& v) { m->SetColor(name, v.AsColor()); });
    return m;
}

void Material::RegisterAssetKind() {
    if (AssetDecoders::Has("material")) return;
    AssetDecoders::Register("material", [](const std::vector<std::uint8_t>& bytes, const ResourceLocation& l,
                                           const AssetDecoders::ReadSibling&) {
        return Ref<Object>(FromJson(bytes, l.primaryKey));
    });
}

}  // namespace Vell

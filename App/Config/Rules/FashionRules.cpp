/*
 * Builds the names of actions and effects under a weapon skin, and finds the suffix a cloth skin
 * uses.
 */
#include "App/Config/Rules/FashionRules.h"

namespace cfg::Rules {

std::string SkinActionName(std::string_view action, const Combat::FFFashionCfg* weaponSkin) {
    std::string name(action);
    if (weaponSkin != nullptr) name.append("_").append(weaponSkin->ActionSuffix);
    return name;
}

std::string SkinEffectName(std::string_view effect, const Combat::FFFashionCfg* weaponSkin) {
    std::string name(effect);
    if (weaponSkin != nullptr && !weaponSkin->EffectsSuffix.empty())
        name.append("_").append(weaponSkin->EffectsSuffix);
    return name;
}

// Only the first Resource entry is looked at. The underscore stays in the result, so "body_a_b"
// gives "_a_b"; the fallback returns EffectsSuffix exactly as stored, with no underscore added.
std::string ClothSkinSuffix(const Combat::FFFashionCfg& cloth) {
    if (!cloth.Resource.empty()) {
        const std::string& model = cloth.Resource.front();
        const std::size_t at = model.find('_');
        if (at != std::string::npos) return model.substr(at);
    }
    return cloth.EffectsSuffix;
}

}  // namespace cfg::Rules

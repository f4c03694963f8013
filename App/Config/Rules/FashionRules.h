#pragma once
#include <string>
#include <string_view>

#include "App/Config/Gen/Records.h"

namespace cfg::Rules {

// An action or animation name as a weapon skin changes it: "_" and the
// suffix are appended even when the suffix is empty ("Born_").
std::string SkinActionName(std::string_view action, const Combat::FFFashionCfg* weaponSkin);
// An effect name as a weapon skin changes it: only a non-empty suffix.
std::string SkinEffectName(std::string_view effect, const Combat::FFFashionCfg* weaponSkin);
// A cloth's skin suffix: from the first "_" of its model name on, else its
// EffectsSuffix.
std::string ClothSkinSuffix(const Combat::FFFashionCfg& cloth);

}  // namespace cfg::Rules

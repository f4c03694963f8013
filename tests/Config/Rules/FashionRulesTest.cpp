/*
 * Checks how a skin changes action, effect and model names through its suffixes, and what stays
 * unchanged without a skin.
 */
#include <gtest/gtest.h>

#include <string>

#include "App/Config/Rules/FashionRules.h"

namespace {

cfg::Combat::FFFashionCfg Skin(std::string effects, std::string action) {
    cfg::Combat::FFFashionCfg f;
    f.EffectsSuffix = std::move(effects);
    f.ActionSuffix = std::move(action);
    return f;
}

TEST(WeaponSkin, ActionSuffixAlwaysEffectSuffixOnlyWhenSet) {
    const auto onlyAction = Skin("", "red");
    const auto none = Skin("", "");
    const auto both = Skin("fire", "red");
    EXPECT_EQ(cfg::Rules::SkinActionName("Born", &onlyAction), "Born_red");
    EXPECT_EQ(cfg::Rules::SkinEffectName("hit", &onlyAction), "hit");
    // An empty action suffix still adds the underscore, while an empty effect suffix adds nothing.
    EXPECT_EQ(cfg::Rules::SkinActionName("Born", &none), "Born_");
    EXPECT_EQ(cfg::Rules::SkinEffectName("hit", &both), "hit_fire");
    EXPECT_EQ(cfg::Rules::SkinActionName("Born", nullptr), "Born");
    EXPECT_EQ(cfg::Rules::SkinEffectName("hit", nullptr), "hit");
}

TEST(ClothSkin, ModelNameSuffixOverridesTheColumn) {
    auto cloth = Skin("blue", "");
    EXPECT_EQ(cfg::Rules::ClothSkinSuffix(cloth), "blue");
    cloth.Resource = {"hero"};
    EXPECT_EQ(cfg::Rules::ClothSkinSuffix(cloth), "blue");
    // The part from the first underscore of the first resource wins, underscore included. Without
    // an underscore, as in "hero", the EffectsSuffix column is used.
    cloth.Resource = {"hero_gold_v2", "other_x"};
    EXPECT_EQ(cfg::Rules::ClothSkinSuffix(cloth), "_gold_v2");
}

}  // namespace

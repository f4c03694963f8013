#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Vell/Core/Component.h"
#include "Vell/Core/Transform.h"

namespace App::Runtime::Battle::Controllers {

// The named attachment points of a role model: its bones and its decoration
// anchors, as the model asset lists them.
class BonesMapping : public Vell::Cloneable<BonesMapping, Vell::Behaviour> {
public:
    static constexpr std::array<const char*, 11> boneNames = {
        "e_Body",    "Head",    "AttackSpot", "e_Head",          "RightWeapon",    "LeftWeapon",
        "ribbonpos", "wingpos", "Pelvis1",    "ArtifactPoint_a", "ArtifactPoint_b"};
    static constexpr std::array<const char*, 7> decorationEffectNames = {
        "DecorationHead", "DecorationBody",       "DecorationLeftHand",   "DecorationRightHand",
        "DecorationWing", "DecorationLeftWeapon", "DecorationRightWeapon"};

    // One entry per bone name (null where the model has none).
    std::vector<Vell::Ref<Vell::Transform>> bonesList;
    // Empty, or one entry per decoration name.
    std::vector<Vell::Ref<Vell::Transform>> decorationEffectList;

    void Remap(const Vell::RefRemap& remap) override;

    // Fills bonesList when the model is made; nothing calls it in a running game.
    void CorrectBone();
    // Children before their parent (post-order); with oneLevel only the
    // direct children and `tan` itself are looked at.
    static std::vector<Vell::Ref<Vell::Transform>> FindTransformInChild(const Vell::Ref<Vell::Transform>& tan,
                                                                        const std::vector<std::string>& names,
                                                                        bool oneLevel);
    // The first node the list form would give for this one name, found without a list.
    static Vell::Ref<Vell::Transform> FindTransformInChild(const Vell::Ref<Vell::Transform>& tan,
                                                           std::string_view name, bool oneLevel);
    std::map<std::string, Vell::Ref<Vell::Transform>> getBonesDic() const;
    std::map<std::string, Vell::Ref<Vell::Transform>> GetDecorationEffectDic() const;

    // The same entries without a map, by their place in boneNames and
    // decorationEffectNames (null where the dictionary has none): what a
    // screen's model takes on every open.
    using Bones = std::array<Vell::Ref<Vell::Transform>, boneNames.size()>;
    using DecorationEffects = std::array<Vell::Ref<Vell::Transform>, decorationEffectNames.size()>;
    Bones BoneArray() const;
    DecorationEffects DecorationEffectArray() const;
    // The place of a name in boneNames or decorationEffectNames, or -1.
    static int BoneIndex(std::string_view name);
    static int DecorationEffectIndex(std::string_view name);
};

}  // namespace App::Runtime::Battle::Controllers

/*
 * Finds a role model's attachment points by node name and hands them out as arrays or as
 * name-keyed maps. CorrectBone searches the hierarchy and stores one transform per bone name;
 * BoneArray and DecorationEffectArray read the stored lists, turn dead references into null, and
 * feed the two map getters. The place of a name in its name array is the key that ties lists,
 * arrays and index lookups together, so a stored list must keep the order of its names.
 */
#include "App/Runtime/Battle/View/BonesMapping.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle::Controllers {

namespace {

// The nodes named one of `names`, children before their parent; runs for every bone
// of a model as it is made, so names are compared in place.
void Search(const Vell::Ref<Vell::Transform>& tan, std::span<const std::string> names, bool oneLevel,
            std::vector<Vell::Ref<Vell::Transform>>& out) {
    const auto named = [&](const Vell::Ref<Vell::Transform>& t) {
        const std::string_view name = t->gameObject()->nameView();
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (int i = 0; i < tan->childCount(); ++i) {
        const Vell::Ref<Vell::Transform> child = tan->GetChild(i);
        // A deeper child is tested inside its own recursive call, where it is `tan`; testing it
        // here as well would list it twice.
        if (!oneLevel) {
            Search(child, names, false, out);
        } else if (named(child)) {
            out.push_back(child);
        }
    }
    // Testing the node after its children gives the post-order: for A holding B holding C, all
    // with matching names, `out` receives C, B, A.
    if (named(tan)) out.push_back(tan);
}

// The first node Search would give for one name.
Vell::Ref<Vell::Transform> First(const Vell::Ref<Vell::Transform>& tan, std::string_view name,
                                 bool oneLevel) {
    // Walks in the same order as Search but stops at the first hit, so when a node and its
    // descendant share the name, the descendant wins.
    for (int i = 0; i < tan->childCount(); ++i) {
        const Vell::Ref<Vell::Transform> child = tan->GetChild(i);
        if (!oneLevel) {
            if (Vell::Ref<Vell::Transform> found = First(child, name, false); found.IsSet()) return found;
        } else if (child->gameObject()->nameView() == name) {
            return child;
        }
    }
    return tan->gameObject()->nameView() == name ? tan : Vell::Ref<Vell::Transform>{};
}

template <std::size_t N>
int IndexOf(const std::array<const char*, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    // Callers that turn the result into an array index must use a listed name, since -1 cast to
    // std::size_t lies far past the end.
    return -1;
}

// The set entries of an array by place in a name list, keyed by their names.
template <std::size_t N>
std::map<std::string, Vell::Ref<Vell::Transform>> ByName(
    const std::array<const char*, N>& names, const std::array<Vell::Ref<Vell::Transform>, N>& entries) {
    std::map<std::string, Vell::Ref<Vell::Transform>> out;
    for (std::size_t i = 0; i < N; ++i)
        if (entries[i].IsSet()) out.emplace(names[i], entries[i]);
    return out;
}

}  // namespace

void BonesMapping::Remap(const Vell::RefRemap& remap) {
    remap(bonesList);
    remap(decorationEffectList);
}

std::vector<Vell::Ref<Vell::Transform>> BonesMapping::FindTransformInChild(
    const Vell::Ref<Vell::Transform>& tan, const std::vector<std::string>& names, bool oneLevel) {
    std::vector<Vell::Ref<Vell::Transform>> out;
    // A dead root is logged and gives an empty list, so the result alone does not tell it from a
    // search without a match.
    if (!tan.IsAlive()) {
        Vell::Log::Error(" FindTransformInChild -> tan Is Null");
        return out;
    }
    Search(tan, names, oneLevel, out);
    return out;
}

Vell::Ref<Vell::Transform> BonesMapping::FindTransformInChild(const Vell::Ref<Vell::Transform>& tan,
                                                              std::string_view name, bool oneLevel) {
    if (!tan.IsAlive()) {
        Vell::Log::Error(" FindTransformInChild -> tan Is Null");
        return {};
    }
    return First(tan, name, oneLevel);
}

void BonesMapping::CorrectBone() {
    bonesList.clear();
    bonesList.reserve(boneNames.size());
    const Vell::Ref<Vell::Transform> root = transform();
    // A name that is not found still pushes its null, which keeps the places aligned: without a
    // "Head" node, entry 1 is null and "AttackSpot" stays at 2.
    for (const char* name : boneNames) bonesList.push_back(FindTransformInChild(root, name, false));
}

BonesMapping::Bones BonesMapping::BoneArray() const {
    Bones out;
    // Both sizes bound the loop, so a short list leaves the remaining places null and surplus
    // entries are ignored.
    for (std::size_t i = 0; i < boneNames.size() && i < bonesList.size(); ++i)
        if (bonesList[i].IsAlive()) out[i] = bonesList[i];
    return out;
}

BonesMapping::DecorationEffects BonesMapping::DecorationEffectArray() const {
    DecorationEffects out;
    const Bones bones = BoneArray();
    // A weapon bone carries the weapon model the role view attached there.
    for (const auto& [bone, anchor] : {std::pair{"LeftWeapon", "DecorationLeftWeapon"},
                                       std::pair{"RightWeapon", "DecorationRightWeapon"}}) {
        // The names paired above have to exist in both name arrays, because neither index is
        // checked: "LeftWeapon" is bone 5 and fills decoration 5, "RightWeapon" is bone 4 and
        // fills decoration 6.
        const Vell::Ref<Vell::Transform>& t = bones[static_cast<std::size_t>(BoneIndex(bone))];
        // The first child counts as the weapon; a bone without children leaves its anchor null
        // unless the decoration list below supplies it.
        if (t.IsSet() && t->childCount() > 0)
            out[static_cast<std::size_t>(DecorationEffectIndex(anchor))] = t->GetChild(0);
    }
    // A decoration list naming a weapon anchor too takes the place of the bone's child.
    for (std::size_t i = 0; i < decorationEffectNames.size() && i < decorationEffectList.size(); ++i)
        if (decorationEffectList[i].IsAlive()) out[i] = decorationEffectList[i];
    return out;
}

int BonesMapping::BoneIndex(std::string_view name) {
    return IndexOf(boneNames, name);
}

int BonesMapping::DecorationEffectIndex(std::string_view name) {
    return IndexOf(decorationEffectNames, name);
}

std::map<std::string, Vell::Ref<Vell::Transform>> BonesMapping::getBonesDic() const {
    return ByName(boneNames, BoneArray());
}

std::map<std::string, Vell::Ref<Vell::Transform>> BonesMapping::GetDecorationEffectDic() const {
    return ByName(decorationEffectNames, DecorationEffectArray());
}

}  // namespace App::Runtime::Battle::Controllers

/*
 * Checks how a model's bones are found by name and kept in a list whose slots follow a fixed table
 * of names. CorrectBone fills that list by searching the tree, while a model asset can bring its
 * own list through the prefab loader. The dictionaries are built from the lists and leave out
 * empty slots, so callers look a bone up by name without meeting a null.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "App/Runtime/Battle/View/BattlePrefabs.h"
#include "App/Runtime/Battle/View/BonesMapping.h"
#include "Vell/UI/PrefabLoader.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

class BonesMappingTest : public Vell::Test::EngineTest {
protected:
    Vell::Ref<Vell::Transform> Node(const std::string& name, const Vell::Ref<Vell::Transform>& parent) {
        Vell::Ref<Vell::GameObject> go = Vell::GameObject::Create(name);
        if (parent.IsSet()) go->transform()->SetParent(parent, false);
        return go->transform();
    }
};

// model { arm { Head (deep) }, Head (shallow), LeftWeapon { sword } }
TEST_F(BonesMappingTest, TheSearchFindsChildrenBeforeParentsAndTheBoneTableKeepsItsOrder) {
    const auto model = Node("model", {});
    const auto deep = Node("Head", Node("arm", model));
    const auto shallow = Node("Head", model);
    const auto weapon = Node("LeftWeapon", model);
    const auto sword = Node("sword", weapon);

    // With false, the walk goes to the bottom of each branch first, so the Head under arm is met
    // before the one directly under the model.
    EXPECT_EQ(Controllers::BonesMapping::FindTransformInChild(model, "Head", false), deep);
    // With true, the direct child wins although arm comes earlier in the tree; a plain depth-first
    // walk would still reach the deep one first.
    EXPECT_EQ(Controllers::BonesMapping::FindTransformInChild(model, "Head", true), shallow);
    // The list form returns every match and not just the first, and the root itself can be one of
    // them.
    EXPECT_EQ(Controllers::BonesMapping::FindTransformInChild(model, std::vector<std::string>{"Head", "model"}, false),
              (std::vector<Vell::Ref<Vell::Transform>>{deep, shallow, model}));

    Vell::Ref<Controllers::BonesMapping> bones = model->gameObject()->AddComponent<Controllers::BonesMapping>();
    EXPECT_TRUE(bones->bonesList.empty()) << "the list comes with the model, not from waking";
    bones->CorrectBone();
    // Bones that the model lacks still take a slot, since callers rely on a slot's index to know
    // which name it stands for.
    ASSERT_EQ(bones->bonesList.size(), Controllers::BonesMapping::boneNames.size());
    // The deep Head is chosen, which matches the search that goes through children first.
    EXPECT_EQ(bones->bonesList[1], deep);    // "Head"
    EXPECT_EQ(bones->bonesList[5], weapon);  // "LeftWeapon"
    const auto dic = bones->getBonesDic();
    // Of all the names in the table this model has two, Head and LeftWeapon.
    EXPECT_EQ(dic.size(), 2u);
    EXPECT_FALSE(dic.contains("wingpos"));

    // The weapon bone's model is its decoration anchor; a listed anchor wins.
    EXPECT_EQ(bones->GetDecorationEffectDic(),
              (std::map<std::string, Vell::Ref<Vell::Transform>>{{"DecorationLeftWeapon", sword}}));
    const auto wing = Node("wingAnchor", model);
    // The list must have a slot for each decoration name before single slots can be set by index;
    // the others stay empty and add no entry.
    bones->decorationEffectList.assign(Controllers::BonesMapping::decorationEffectNames.size(), {});
    bones->decorationEffectList[4] = wing;
    // Slot 5 is DecorationLeftWeapon, so this entry competes with the sword found under the weapon
    // bone and replaces it.
    bones->decorationEffectList[5] = shallow;
    EXPECT_EQ(bones->GetDecorationEffectDic(),
              (std::map<std::string, Vell::Ref<Vell::Transform>>{{"DecorationLeftWeapon", shallow},
                                                                 {"DecorationWing", wing}}));
}

TEST_F(BonesMappingTest, AModelAssetBringsItsBoneListWithNullsWhereItHasNoBone) {
    // The loader has to know the "BonesMapping" type before it parses a prefab that names it.
    BattlePrefabs::Register();
    const Vell::Ref<Vell::GameObject> model = Vell::PrefabLoader::Load(
        nlohmann::json::parse(R"({"name": "m", "components": [{"type": "BonesMapping",
            "bonesList": [null, "arm/Head"]}], "children": [{"name": "arm", "children": [{"name": "Head"}]}]})"),
        "units/m");
    const auto bones = model->GetComponent<Controllers::BonesMapping>();
    // The list keeps the asset's own length of 2 and is not padded to the size of the name table.
    ASSERT_EQ(bones->bonesList.size(), 2u);
    EXPECT_FALSE(bones->bonesList[0].IsSet());
    EXPECT_EQ(bones->bonesList[1], model->transform()->Find("arm/Head"));
    EXPECT_EQ(bones->getBonesDic().size(), 1u);
    const Vell::Ref<Vell::GameObject> copy = Vell::GameObject::Instantiate(model);
    // The copy's entry must point into the copy. If it still pointed at the source, the copy's
    // effects would hang on another model's bone.
    EXPECT_EQ(copy->GetComponent<Controllers::BonesMapping>()->bonesList[1], copy->transform()->Find("arm/Head"));
}

TEST_F(BonesMappingTest, ASearchWithoutARootIsEmptyAndLogged) {
    EXPECT_TRUE(Controllers::BonesMapping::FindTransformInChild({}, std::vector<std::string>{"Head"}, false).empty());
    EXPECT_FALSE(Controllers::BonesMapping::FindTransformInChild({}, "Head", true).IsSet());
    ASSERT_FALSE(Vell::Log::Entries().empty());
    // The leading space is part of the logged text, and the comparison is exact.
    EXPECT_EQ(Vell::Log::Entries().back().text, " FindTransformInChild -> tan Is Null");
}

}  // namespace
}  // namespace App::Runtime::Battle

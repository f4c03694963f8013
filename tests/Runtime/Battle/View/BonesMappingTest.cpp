#include <gtest/gtest.h>

#include <string>

#include "App/Runtime/Battle/View/BonesMapping.h"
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

    EXPECT_EQ(BonesMapping::FindTransformInChild(model, "Head", false), deep);
    EXPECT_EQ(BonesMapping::FindTransformInChild(model, "Head", true), shallow);
    EXPECT_EQ(BonesMapping::FindTransformInChild(model, std::vector<std::string>{"Head", "model"}, false),
              (std::vector<Vell::Ref<Vell::Transform>>{deep, shallow, model}));

    Vell::Ref<BonesMapping> bones = model->gameObject()->AddComponent<BonesMapping>();
    ASSERT_EQ(bones->bonesList.size(), BonesMapping::boneNames.size());
    EXPECT_EQ(bones->bonesList[1], deep);    // "Head"
    EXPECT_EQ(bones->bonesList[5], weapon);  // "LeftWeapon"
    const auto dic = bones->getBonesDic();
    EXPECT_EQ(dic.size(), 2u);
    EXPECT_FALSE(dic.contains("wingpos"));

    // The weapon bone's model is its decoration anchor; a listed anchor wins.
    EXPECT_EQ(bones->GetDecorationEffectDic(),
              (std::map<std::string, Vell::Ref<Vell::Transform>>{{"DecorationLeftWeapon", sword}}));
    const auto wing = Node("wingAnchor", model);
    bones->decorationEffectList.assign(BonesMapping::decorationEffectNames.size(), {});
    bones->decorationEffectList[4] = wing;
    bones->decorationEffectList[5] = shallow;
    EXPECT_EQ(bones->GetDecorationEffectDic(),
              (std::map<std::string, Vell::Ref<Vell::Transform>>{{"DecorationLeftWeapon", shallow},
                                                                 {"DecorationWing", wing}}));
}

TEST_F(BonesMappingTest, ASearchWithoutARootIsEmptyAndLogged) {
    EXPECT_TRUE(BonesMapping::FindTransformInChild({}, std::vector<std::string>{"Head"}, false).empty());
    EXPECT_FALSE(BonesMapping::FindTransformInChild({}, "Head", true).IsSet());
    ASSERT_FALSE(Vell::Log::Entries().empty());
    EXPECT_EQ(Vell::Log::Entries().back().text, " FindTransformInChild -> tan Is Null");
}

}  // namespace
}  // namespace App::Runtime::Battle

/*
 * Drives a HeroAnimationCtrl frame by frame over a fake asset catalogue and checks what ends up
 * under each bone and which animation plays. The free helpers build small object trees, Asset
 * turns each into a catalogue item with its own delivery delay, and Look describes the hero to
 * load. A test installs its catalogue before calling LoadRes, because the loads are served from
 * it, then advances time with Frames. Results are read back from the live hierarchy through Under
 * and Played, so the tests mostly vary the order in which parts arrive, or leave parts out.
 */
#include <gmock/gmock.h>

#include "App/Runtime/Battle/View/BonesMapping.h"
#include "App/Runtime/Heroes/HeroAnimationCtrl.h"
#include "Vell/Anim/ParticleSystemRenderer.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Core/Log.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Heroes::Test {
namespace {

using Mode = Vell::FakeAssetProvider::Mode;
using Oru::Core::UI::UILayer;
using ::testing::ElementsAre;

// An unset parent is allowed and leaves the new object without one; Body and Weapon build their
// roots that way.
Vell::Ref<Vell::GameObject> Node(const std::string& name, const Vell::Ref<Vell::Transform>& parent) {
    Vell::Ref<Vell::GameObject> go = Vell::GameObject::Create(name);
    if (parent.IsSet()) go->transform()->SetParent(parent, false);
    return go;
}

// A particle effect whose renderer starts on sorting layer 0.
Vell::Ref<Vell::GameObject> Effect(const std::string& name, const Vell::Ref<Vell::Transform>& parent = {}) {
    Vell::Ref<Vell::GameObject> go = Node(name, parent);
    go->AddComponent<Vell::ParticleSystemRenderer>();
    return go;
}

// A body with both weapon bones, a wing bone and a head anchor.
Vell::Ref<Vell::GameObject> Body(const std::string& name, bool withMapping = true) {
    Vell::Ref<Vell::GameObject> body = Node(name, {});
    for (const char* bone : {"RightWeapon", "LeftWeapon", "wingpos"}) Node(bone, body->transform());
    Vell::Ref<Vell::GameObject> head = Node("HeadAnchor", body->transform());
    body->AddComponent<Vell::Animator>();
    // Passing false gives a body that has the bones but no component naming them, which is how
    // Hero/Bare provokes the missing mapping error.
    if (withMapping) {
        auto mapping = body->AddComponent<Battle::Controllers::BonesMapping>();
        mapping->CorrectBone();
        // The list runs parallel to decorationEffectNames, so it gets one slot per name. Only slot
        // 0 is filled; the other places stay unset references, so a loaded effect has just the
        // head to go to.
        mapping->decorationEffectList.resize(Battle::Controllers::BonesMapping::decorationEffectNames.size());
        mapping->decorationEffectList[0] = head->transform();  // "DecorationHead"
    }
    return body;
}

// A weapon whose effects are its inactive children.
Vell::Ref<Vell::GameObject> Weapon(const std::string& name) {
    Vell::Ref<Vell::GameObject> weapon = Node(name, {});
    // Both effects start switched off, so a test can tell that exactly the one named by the look
    // was switched on.
    for (const char* fx : {"blade1", "blade2"}) Effect(fx, weapon->transform())->SetActive(false);
    return weapon;
}

// The frames count goes with Mode::AfterFrames; the immediate items in these tests leave it at 0.
Vell::FakeAssetProvider::Item Asset(const std::string& key, Vell::Ref<Vell::GameObject> object,
                                    Mode mode = Mode::Immediate, int frames = 0) {
    // The template hangs under an inactive holder, so it is not active in the scene, while its own
    // active flag stays as it was built.
    Vell::Ref<Vell::GameObject> holder = Vell::GameObject::Create("Template");
    holder->SetActive(false);
    object->transform()->SetParent(holder->transform(), false);
    Vell::FakeAssetProvider::Item item;
    item.key = key;
    item.object = std::move(object);
    item.kind = "prefab";
    item.mode = mode;
    item.frames = frames;
    return item;
}

class HeroAnimationCtrlTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The object's name matters: the missing mapping error is expected to end in
        // "HeroAniCtrl".
        ctrl = Node("HeroAniCtrl", {})->AddComponent<HeroAnimationCtrl>();
    }

    static std::shared_ptr<HeroAnimationData> Look(std::string body, std::string weapon,
                                                   std::string weaponBone) {
        auto d = std::make_shared<HeroAnimationData>();
        d->RoleModelName = std::move(body);
        // The dictionary is keyed by the model's asset and holds the bone it goes to, so a wing is
        // added to the same look with a second Set.
        d->BoneModelResDict.Set(std::move(weapon), std::move(weaponBone));
        // Position and scale differ from the usual defaults, so finding them on the shown body
        // proves that they were copied from the look.
        d->Position = {1, 2, 3};
        d->Scale = {2, 2, 2};
        return d;
    }

    // The names of the children of a bone or anchor of the shown body.
    std::vector<std::string> Under(const std::string& path) const {
        std::vector<std::string> out;
        const auto body = ctrl->_animationModel;
        const auto t = body.IsAlive() ? body->transform()->Find(path) : Vell::Ref<Vell::Transform>();
        // A missing body or path yields a marker instead of an empty list. Otherwise an
        // expectation of ElementsAre() would also pass when the anchor itself did not exist.
        if (!t.IsAlive()) return {"<no " + path + ">"};
        for (int i = 0; i < t->childCount(); ++i)
            if (t->GetChild(i)->gameObject()->IsAlive()) out.push_back(t->GetChild(i)->gameObject()->name());
        return out;
    }
    std::string Played() const {
        // Only the last recorded Play call counts. With no live animator, or before the first
        // Play, the result is an empty string.
        const auto* play = ctrl->_animator.IsAlive() ? ctrl->_animator->calls.Last("Play") : nullptr;
        return play ? play->name : "";
    }

    Vell::Ref<HeroAnimationCtrl> ctrl;
};

TEST_F(HeroAnimationCtrlTest, EffectsAndIdleWaitForTheWeaponNotTheWing) {
    // Only the weapon is slow. After two frames the body and wing are in place while the weapon,
    // due after three, is still awaited.
    auto catalog = Vell::FakeAssetProvider::Install({
        Asset("Skin/Five", Body("Five")),
        Asset("Weapon/Six", Weapon("Six"), Mode::AfterFrames, 3),
        Asset("Wing/Three", Node("Three", {})),
        Asset("Fx/Head1", Effect("Head1")),
    });
    auto look = Look("Skin/Five", "Weapon/Six", "LeftWeapon");
    look->BoneModelResDict.Set("Wing/Three", "wingpos");
    look->DecorationEffectDic.Set("DecorationHead", "Fx/Head1");
    // "blade2" is no catalogue key but the name of a child of the weapon, so this effect is
    // switched on inside the loaded weapon and not loaded itself.
    look->DecorationEffectDic.Set("DecorationLeftWeapon", "blade2");
    ctrl->LoadRes(look, false, UILayer::UIFloating);
    Frames(2);
    EXPECT_THAT(Under("wingpos"), ElementsAre("Three(Clone)"));
    EXPECT_THAT(Under("HeadAnchor"), ElementsAre()) << "no effect before the weapon";
    // Counting loads is stricter than looking at the anchor: the effect has not even been
    // requested yet.
    EXPECT_EQ(catalog->Loads("Fx/Head1"), 0);
    EXPECT_EQ(Played(), "");
    EXPECT_TRUE(ctrl->IsLoading());

    // Five frames have passed in total, beyond the weapon's delay of three, so the wait is over
    // and effects and idle follow.
    Frames(3);
    EXPECT_FALSE(ctrl->IsLoading());
    EXPECT_THAT(Under("LeftWeapon"), ElementsAre("Six(Clone)"));
    EXPECT_THAT(Under("HeadAnchor"), ElementsAre("Head1(Clone)"));
    const auto blade = ctrl->_animationModel->transform()->Find("LeftWeapon/Six(Clone)/blade2");
    ASSERT_TRUE(blade.IsAlive());
    EXPECT_TRUE(blade->gameObject()->activeSelf());
    EXPECT_FALSE(
        ctrl->_animationModel->transform()->Find("LeftWeapon/Six(Clone)/blade1")->gameObject()->activeSelf());
    // The weapon's effects take the screen's layer even when the loaded ones keep their own.
    EXPECT_EQ(blade->gameObject()->GetComponent<Vell::ParticleSystemRenderer>()->sortingLayerID, 103);
    // This effect was loaded by its own key, so it keeps sorting layer 0 from its renderer, unlike
    // the weapon's blade above. Its object layer is still changed.
    const auto head = ctrl->_animationModel->transform()->Find("HeadAnchor/Head1(Clone)");
    EXPECT_EQ(head->gameObject()->GetComponent<Vell::ParticleSystemRenderer>()->sortingLayerID, 0);
    EXPECT_EQ(head->gameObject()->layer(), 5);
    EXPECT_EQ(ctrl->_animationModel->transform()->localPosition(), Vell::Vector3(1, 2, 3));
    EXPECT_EQ(ctrl->_animationModel->transform()->localScale(), Vell::Vector3(2, 2, 2));
    EXPECT_EQ(Played(), "Idleui");
    ctrl->ChangeState(HeroAnimationCtrl::RoleDetailState::None, HeroAnimationCtrl::RoleDetailState::Move);
    EXPECT_EQ(Played(), "Idle");
}

TEST_F(HeroAnimationCtrlTest, OnlyTheLatestOfOverlappingLoadsIsShown) {
    // The earlier look's body arrives last.
    Vell::FakeAssetProvider::Install({
        Asset("Skin/Five", Body("Five"), Mode::AfterFrames, 4),
        Asset("Hero/Feng", Body("Feng"), Mode::AfterFrames, 1),
        Asset("Weapon/Feng", Weapon("FengBlade")),
        Asset("Fx/Head1", Effect("Head1")),
    });
    // Only the earlier look has a head effect. Anything found under HeadAnchor at the end would
    // therefore have come from the superseded load.
    auto earlier = Look("Skin/Five", "Weapon/Feng", "RightWeapon");
    earlier->DecorationEffectDic.Set("DecorationHead", "Fx/Head1");
    ctrl->LoadRes(earlier, false, UILayer::UIFloating);
    ctrl->LoadRes(Look("Hero/Feng", "Weapon/Feng", "RightWeapon"), false, UILayer::UIFloating);
    // Eight frames outlast both bodies, due after four and one, so the stale body has had its
    // chance to appear.
    Frames(8);
    std::vector<std::string> shown;
    for (int i = 0; i < ctrl->transform()->childCount(); ++i)
        if (ctrl->transform()->GetChild(i)->gameObject()->IsAlive())
            shown.push_back(ctrl->transform()->GetChild(i)->gameObject()->name());
    EXPECT_THAT(shown, ElementsAre("Feng(Clone)"));
    // Both looks use the same weapon and bone, so a single clone here also shows that the earlier
    // request did not attach a second one.
    EXPECT_THAT(Under("RightWeapon"), ElementsAre("FengBlade(Clone)"));
    EXPECT_THAT(Under("HeadAnchor"), ElementsAre());
    // The text reports a mount point that was not found, the same error the destroyed wing bone
    // causes in the last test. Dropping a superseded load must not raise it.
    EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Error, "没有找到挂点"));
}

TEST_F(HeroAnimationCtrlTest, AWeaponThatNeverComesStillEndsTheWait) {
    Vell::FakeAssetProvider::Install({
        Asset("Hero/Feng", Body("Feng")),
        Asset("Fx/Head1", Effect("Head1")),
    });
    // "Weapon/Missing" is not in the catalogue, so its load fails. The failure has to count as an
    // end of waiting, or the head effect and the idle animation would never start.
    auto look = Look("Hero/Feng", "Weapon/Missing", "RightWeapon");
    look->DecorationEffectDic.Set("DecorationHead", "Fx/Head1");
    ctrl->LoadRes(look, false, UILayer::UIFloating);
    Frames(3);
    EXPECT_FALSE(ctrl->IsLoading());
    EXPECT_THAT(Under("HeadAnchor"), ElementsAre("Head1(Clone)"));
    EXPECT_EQ(Played(), "Idleui");
}

TEST_F(HeroAnimationCtrlTest, MissingPartsAreReportedAndSkipped) {
    auto catalog = Vell::FakeAssetProvider::Install({
        Asset("Hero/Bare", Body("Bare", false)),
        Asset("Hero/Feng", Body("Feng")),
        Asset("Wing/Late", Node("Late", {}), Mode::AfterFrames, 2),
    });
    ctrl->LoadRes(Look("Hero/Bare", "Weapon/None", "RightWeapon"), false, UILayer::UIFloating);
    Frames(2);
    EXPECT_TRUE(
        Vell::Log::Contains(Vell::LogLevel::Error, "没有骨骼映射脚本（BonesMapping），name：HeroAniCtrl"));

    ctrl->LoadRes(Look("Hero/Feng", "Weapon/None", "RightWeapon"), false, UILayer::UIFloating);
    Frames(2);
    // The bone is fetched first, the two-frame load is started towards it, and only then is it
    // destroyed. The wing therefore arrives for a bone that was valid when requested and is gone
    // on delivery.
    const auto wingBone = ctrl->GetBoneTrans("wingpos");
    ctrl->LoadSingleModel("Wing/Late", wingBone, false, UILayer::UIDefault);
    Vell::Object::Destroy(wingBone->gameObject());
    Frames(3);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "没有找到挂点wingpos"));
    EXPECT_EQ(catalog->Loads("Missing/Body"), 0);
    ctrl->LoadRes(Look("Missing/Body", "Weapon/None", "RightWeapon"), false, UILayer::UIFloating);
    Frames(2);
    // The body of the previous look is gone as well: a body that cannot be loaded leaves the
    // controller empty and not showing the old hero.
    EXPECT_EQ(ctrl->transform()->childCount(), 0);
}

}  // namespace
}  // namespace App::Runtime::Heroes::Test

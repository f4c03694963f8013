/*
 * Checks what a role's view hangs on its model: weapons, wings, ribbon, shadow, effects and
 * speech. The fixture serves assets from a fake provider, builds a holder with a model and four
 * bones under it, and binds a role to the view. A test then changes the role, skin or row data,
 * calls the view, and reads the result from the transform tree, the view's fields and the
 * provider's load and release counts. Some assets fail on purpose or are held back, to show what
 * the view keeps when a load brings nothing or comes late.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/View/BattleObjectPoolManager.h"
#include "App/Runtime/Battle/View/BonesMapping.h"
#include "App/Runtime/Battle/View/DragShadowEffect.h"
#include "App/Runtime/Battle/View/Pool.h"
#include "App/Runtime/Battle/View/ResRecorder.h"
#include "App/Runtime/Battle/View/Ribbon.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "App/Runtime/Battle/View/ShadowModel.h"
#include "App/Runtime/Battle/View/UIFloatingText.h"
#include "Vell/Anim/ParticleSystem.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Transform.h"
#include "Vell/Render/Material.h"
#include "Vell/Render/MeshRenderer.h"
#include "tests/Runtime/Battle/View/ViewFixtures.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using Vell::FakeAssetProvider;

// The role keeps bare pointers to row and logic, which are declared before it and so outlive it.
// Tests may change row after set-up, and the view reads the new values on its next call.
class ModelPartsTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FakeAssetProvider::Item material;
        material.key = "shadow";
        material.object = Vell::MakeRef<Vell::Material>();
        material.kind = "material";
        // This item has no object and fails when loaded; it stands for a weapon part that cannot
        // be mounted.
        FakeAssetProvider::Item broken;
        broken.key = "weapons/broken";
        broken.mode = FakeAssetProvider::Mode::Fail;
        broken.kind = "prefab";
        Vell::Ref<Vell::GameObject> text = Vell::GameObject::Create("UIFloatingText");
        text->AddComponent<UIFloatingText>();
        Battle::Test::Child(Battle::Test::Child(text, "Canvas"), "Text")->AddComponent<Vell::UI::Text>();
        art = Battle::Test::InstallBattleArt(
            {material, broken, Battle::Test::Asset("weapons/sword", Battle::Test::ModelTemplate("sword")),
             Battle::Test::Asset("wings/feather", Feather()),
             Battle::Test::Asset("Units/axe", Battle::Test::ModelTemplate("axe")),
             Battle::Test::Asset("Units/bow", Battle::Test::ModelTemplate("bow")),
             Battle::Test::Asset("Effect/fx_point_hero_levelup", Burst("levelup")),
             Battle::Test::Asset("Effect/fx_point_shenqishiyong01", Burst("shenqi"),
                                 FakeAssetProvider::Mode::Fail),
             Battle::Test::Asset("UIFloatingText", text), Battle::Test::Asset("Effect/fx_glow", Glow()),
             Battle::Test::Asset("Effect/fx_gone", Glow(), FakeAssetProvider::Mode::Fail)});
        role.BaseData = &row;
        role.Logic = &logic;
        holder = Vell::GameObject::Create("holder");
        model = Vell::GameObject::Create("model");
        model->transform()->SetParent(holder->transform(), false);
        Hepler::BattleObjectPoolManager::Init();
        // The bones are in place before the mapping is corrected below, and the tests mount parts
        // on them by these names.
        for (const char* b : {"LeftWeapon", "RightWeapon", "wingpos", "righthand"})
            Vell::GameObject::Create(b)->transform()->SetParent(model->transform(), false);
        model->AddComponent<Controllers::BonesMapping>()->CorrectBone();  // as the model is made
        view = model->AddComponent<RoleController>().get();
        // Role and view know each other before Init runs, so Init can already read the role's
        // data.
        view->SetRole(&role);
        role.SetController(view);
        view->Init();
    }
    Vell::Ref<Vell::Transform> Bone(const char* name) { return model->transform()->Find(name); }
    static Vell::Ref<Vell::GameObject> Feather() {
        Vell::Ref<Vell::GameObject> go = Vell::GameObject::Create("feather");
        go->AddComponent<Vell::MeshRenderer>();
        return go;
    }
    // A particle system whose animation waits for the "Play" trigger on a child.
    static Vell::Ref<Vell::GameObject> Glow() {
        Vell::Ref<Vell::GameObject> go = Burst("fx_glow");
        // It must not start by itself; otherwise a playing system would not prove that the view
        // has started it.
        go->GetComponent<Vell::ParticleSystem>()->main.playOnAwake = false;
        Vell::GameObject::Create("anim")->transform()->SetParent(go->transform(), false);
        go->transform()->GetChild(0)->gameObject()->AddComponent<Vell::Animator>();
        return go;
    }
    static Vell::Ref<Vell::GameObject> Burst(const char* name) {
        Vell::Ref<Vell::GameObject> go = Vell::GameObject::Create(name);
        go->AddComponent<Vell::ParticleSystem>();
        return go;
    }

    std::shared_ptr<FakeAssetProvider> art;
    cfg::Combat::FFHeroCfg row;
    cfg::Combat::FFFashionCfg skin;
    Logic logic;
    Role role;
    Vell::Ref<Vell::GameObject> holder, model;
    // Owned by the model as its component, so it is good only as long as the model lives.
    RoleController* view = nullptr;
};

// Resource and Dummy are read in pairs: entry 0 goes to the left bone and entry 1 to the right,
// even when both name the same model. The asset name is the module, a slash and the resource, and
// it is kept once per part, so "weapons/sword" stands there twice.
TEST_F(ModelPartsTest, AWeaponSkinMountsAPartPerDummyAndAFailedPartIsReleasedAndStillRestartsTheTrail) {
    skin.Module = cfg::Text("weapons");
    skin.Resource = {cfg::Text("sword"), cfg::Text("sword")};
    skin.Dummy = {cfg::Text("LeftWeapon"), cfg::Text("RightWeapon")};
    role.weapSkinData = &skin;
    view->AddWeaponParts();
    ASSERT_EQ(view->weaponModels.size(), 2u);
    EXPECT_EQ(view->weaponModels[0]->transform()->parent(), Bone("LeftWeapon"));
    EXPECT_EQ(view->weaponModels[1]->transform()->parent(), Bone("RightWeapon"));
    EXPECT_EQ(view->weaponAssetNames, (std::vector<std::string>{"weapons/sword", "weapons/sword"}));

    // A shown trail loses its after-images to a reset at the failed load.
    view->addDragEffect(0.2f, 0.8f);
    // The trail may sit on the holder or on the model, and the test takes it from either.
    auto trail = holder->GetComponent<Controllers::DragShadowEffect>();
    if (!trail.IsSet()) trail = model->GetComponent<Controllers::DragShadowEffect>();
    ASSERT_TRUE(trail.IsSet());
    // One empty after-image put in by hand, so that the reset has something to clear.
    trail->m_DragShadow.push_back({});
    skin.Resource = {cfg::Text("broken")};
    skin.Dummy = {cfg::Text("LeftWeapon")};
    // The second call first takes the two swords away, and the failed load adds nothing, so the
    // list ends up empty. The trail is cleared all the same and goes on producing images, as it
    // would after a good load.
    view->AddWeaponParts();
    EXPECT_TRUE(view->weaponModels.empty());
    EXPECT_TRUE(trail->m_DragShadow.empty());
    EXPECT_FALSE(trail->stopProduceShadow);
}

// The two failures end differently. A missing bone leaves the wing in place, whereas a failed load
// takes the old wing away with nothing to replace it.
TEST_F(ModelPartsTest, AWingWithoutItsBoneKeepsTheOldOneAndAFailedLoadRemovesIt) {
    view->AttachModel("wings/feather", "wingpos");
    ASSERT_TRUE(view->attachedModel.IsAlive());
    const Vell::Ref<Vell::GameObject> first = view->attachedModel;
    EXPECT_EQ(first->transform()->parent(), Bone("wingpos"));

    view->AttachModel("wings/feather", "nobone");
    EXPECT_EQ(view->attachedModel, first);
    // The message says that no mount point was found; it is the last thing logged.
    EXPECT_EQ(Vell::Log::Entries().back().text, "没有找到挂点");

    view->AttachModel("wings/none", "wingpos");
    EXPECT_FALSE(view->attachedModel.IsSet());
    // Destruction waits for the end of a step, and a step of zero length is enough to carry it
    // out.
    Vell::Engine::Step(0.0f);
    EXPECT_FALSE(first.IsAlive());
}

TEST_F(ModelPartsTest, AHandWeaponIsSwappedOnlyForANewNameAndTheOldOneGoesBackToItsPool) {
    view->ChangeWeaponModel("axe");
    ASSERT_TRUE(view->WeaponAgent.IsAlive());
    const Vell::Ref<Hepler::ObjectAgent> axe = view->WeaponAgent;
    EXPECT_EQ(axe->transform()->parent(), Bone("righthand"));
    EXPECT_EQ(axe->transform()->localPosition(), Vell::Vector3::zero());

    // The same name and an empty name both change nothing: the agent is the same object and has
    // not been given back in between.
    view->ChangeWeaponModel("axe");
    view->ChangeWeaponModel("");
    EXPECT_EQ(view->WeaponAgent, axe);
    EXPECT_FALSE(axe->unspawned);

    view->ChangeWeaponModel("bow");
    // The old weapon is handed back to its pool, not destroyed, which is why it can still be asked
    // for its state here.
    EXPECT_TRUE(axe->unspawned);
    ASSERT_TRUE(view->WeaponAgent.IsAlive());
    EXPECT_NE(view->WeaponAgent, axe);
    EXPECT_EQ(view->WeaponAgent->transform()->parent(), Bone("righthand"));
    EXPECT_EQ(view->CurrWeaponName, "bow");
}

// The loaded template is shared by all views, while each view makes one copy for itself and
// afterwards only switches it on and off.
TEST_F(ModelPartsTest, TheLevelUpEffectIsLoadedOnceForAllViewsAndAFailedLoadLeavesNoCopy) {
    view->InitUIlevelUpEffect(true);
    ASSERT_TRUE(view->UIlevelUpEffectObj.IsAlive());
    const Vell::Ref<Vell::GameObject> copy = view->UIlevelUpEffectObj;
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->parent(), model->transform());
    EXPECT_TRUE(copy->GetComponent<Vell::ParticleSystem>()->isPlaying());
    view->InitUIlevelUpEffect(false);
    EXPECT_FALSE(copy->activeSelf());
    view->InitUIlevelUpEffect(true);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(view->UIlevelUpEffectObj, copy);

    // A second view makes its own copy from the loaded template, hidden.
    Vell::Ref<Vell::GameObject> other = Vell::GameObject::Create("other");
    Vell::Ref<RoleController> second = other->AddComponent<RoleController>();
    // This view has no role and no Init behind it; the loaded template is all that it needs. Asked
    // with false, it still makes its copy, but leaves it inactive.
    second->InitUIlevelUpEffect(false);
    ASSERT_TRUE(second->UIlevelUpEffectObj.IsAlive());
    EXPECT_NE(second->UIlevelUpEffectObj, copy);
    EXPECT_FALSE(second->UIlevelUpEffectObj->activeSelf());
    EXPECT_EQ(art->Loads("Effect/fx_point_hero_levelup"), 1);

    // This asset is set to fail, so neither a copy nor a shared template may be left behind.
    view->InitUIShenqiEffect(true);
    EXPECT_FALSE(view->UIShenqiEffectObj.IsSet());
    EXPECT_FALSE(RoleController::UIShenqiEffect().IsSet());

    // A stopped view keeps its copy with its pooled model; the next show uses it again.
    view->Running = true;
    view->Stop();
    // A frame passes so that a destruction put off to its end would show in the next check.
    Frames(1);
    EXPECT_TRUE(copy.IsAlive());
    view->InitUIlevelUpEffect(true);
    EXPECT_EQ(view->UIlevelUpEffectObj, copy);
    EXPECT_EQ(art->Loads("Effect/fx_point_hero_levelup"), 1);
}

// The width scale is ShadowSize divided by 100: 120 gives 1.2 and 150 gives 1.5. A size of 0 means
// no shadow at all.
TEST_F(ModelPartsTest, TheShadowStartsHiddenAtItsWidthAndTheTeardownLetsItsAssetGo) {
    const Vell::Ref<Hepler::ObjectAgent> agent = holder->AddComponent<Hepler::ObjectAgent>();
    view->SetObjectAgent(agent.get());
    view->currDetailState = RoleDetailState::IdleNormal;
    const struct {
        int size;
        bool made;
    } cases[] = {{0, false}, {120, true}};
    for (const auto& c : cases) {
        row.ShadowSize = c.size;
        // Each row starts without a shadow, so that AddShadowModel has to decide anew whether to
        // make one.
        view->ClearShadowParts();
        view->AddShadowModel();
        ASSERT_EQ(view->ShadowModel.IsAlive(), c.made) << c.size;
    }
    const Vell::Ref<Vell::GameObject> shadow = view->ShadowModel;
    EXPECT_FALSE(shadow->activeSelf());
    EXPECT_EQ(shadow->transform()->parent(), holder->transform());
    EXPECT_FLOAT_EQ(shadow->GetComponent<ShadowModel>()->scaleX, 1.2f);
    // Bound again, the same shadow takes the new width and hides.
    row.ShadowSize = 150;
    // Shown first, so that finding it hidden afterwards is the work of the second AddShadowModel.
    view->showShadowModel();
    view->AddShadowModel();
    EXPECT_EQ(view->ShadowModel, shadow);
    EXPECT_FLOAT_EQ(shadow->GetComponent<ShadowModel>()->scaleX, 1.5f);
    EXPECT_FALSE(shadow->activeSelf());
    // An animation's hide holds until its time has run out.
    view->showShadowModel();
    // The hide lasts 0.5 s and beats the show call that follows. A single update of 0.6 s goes
    // past it, and the shadow returns without being asked again.
    view->HideShadow(0.5f);
    view->showShadowModel();
    EXPECT_FALSE(shadow->activeSelf());
    view->OnFrameUpdate(0.6f);
    EXPECT_TRUE(shadow->activeSelf());

    RoleController::ClearEffectAssets();
    // The second call finds nothing left to let go, so the count of releases stays at 1.
    RoleController::ClearEffectAssets();
    EXPECT_EQ(art->Releases("clothesmale/shadow"), 1);
}

TEST_F(ModelPartsTest, AnEffectGoesToItsBoneBeforeItsObjectLoadsAndIsListedOnceItHas) {
    // Manual mode keeps both loads open, which makes the state between the request and the arrival
    // visible.
    art->SetMode("Effect/fx_arrow", FakeAssetProvider::Mode::Manual);
    Bone("LeftWeapon")->localPosition({0, 1, 2});
    holder->transform()->localEulerAngles({0, 90, 0});
    int done = 0;
    // The flag is what differs between the two calls. With true the effect's holder hangs on the
    // bone and moves with it; with false the test checks the world position it is given.
    Battle::ObjectAgent* following =
        view->AddEffect("Effect/fx_arrow", "LeftWeapon", {}, true, [&] { ++done; });
    Battle::ObjectAgent* placed =
        view->AddEffect("Effect/fx_arrow", "LeftWeapon", {}, false, [&] { ++done; });
    ASSERT_NE(following, nullptr);
    ASSERT_NE(placed, nullptr);
    const auto holderOf = [](Battle::ObjectAgent* a) {
        return dynamic_cast<Hepler::ObjectAgent*>(a)->transform();
    };
    EXPECT_EQ(holderOf(following)->parent(), Bone("LeftWeapon"));
    // The bone's offset from the model, (2, 1, 0) once the model is turned,
    // turned once more by the model's yaw.
    const Vell::Vector3 at = holderOf(placed)->position();
    // A yaw of 90 degrees takes (x, y, z) to (z, y, -x). The offset (0, 1, 2) becomes (2, 1, 0)
    // and, turned again, (0, 1, -2); the model's own height of 1 then makes y 2.
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_NEAR(at.y, 2.0f, 1e-4f);  // the model stands on the ground, 1 up
    EXPECT_NEAR(at.z, -2.0f, 1e-4f);
    // Position and parent are settled at once, but the callback and the entry in the list wait for
    // the object. One Complete then serves both requests.
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(view->effectCtrlList.empty());
    art->Complete("Effect/fx_arrow");
    EXPECT_EQ(done, 2);
    EXPECT_EQ(view->effectCtrlList.size(), 2u);
}

// A play effect rides on the model once loaded and is registered under its name: played by
// name it belongs to the running animation, played directly it becomes the show effect.
TEST_F(ModelPartsTest, APlayEffectMountsOnTheModelAndPlaysByNameOrAsTheShowEffect) {
    role.CurrDetailState = RoleDetailState::IdleNormal;
    EXPECT_EQ(view->AddPlayEffect("", true), nullptr);
    // The name of the running animation is the key under which an effect played by name is filed.
    view->playingAnimName = "Atk";
    auto* first = dynamic_cast<Hepler::ObjectAgent*>(view->AddPlayEffect("fx_glow", true));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->GameObject.IsAlive());
    const Vell::Ref<Vell::GameObject> glow = first->GameObject;
    EXPECT_EQ(glow->transform()->parent(), model->transform());
    EXPECT_EQ(glow->transform()->localPosition(), Vell::Vector3::zero());
    // Only the loaded object rides on the model; the agent that holds it stays outside.
    EXPECT_NE(first->transform()->parent(), model->transform());
    const auto ps = glow->GetComponent<Vell::ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(view->playingEffectDict["Atk"], std::vector<Vell::Ref<Vell::ParticleSystem>>{ps});
    const auto animator = glow->transform()->GetChild(0)->gameObject()->GetComponent<Vell::Animator>();
    // The trigger arrives at an animator on a child, so the view must look below the effect's
    // root.
    ASSERT_NE(animator->calls.Last("SetTrigger"), nullptr);
    EXPECT_EQ(animator->calls.Last("SetTrigger")->name, "Play");

    // A second load under the name replaces the first and plays at the role's speed.
    role.SpeedRatio = Vell::FP(2);
    auto* second = dynamic_cast<Hepler::ObjectAgent*>(view->AddPlayEffect("fx_glow", false));
    ASSERT_NE(second, nullptr);
    const auto shown = second->GameObject->GetComponent<Vell::ParticleSystem>();
    EXPECT_EQ(view->playingParticleSystem, shown);
    EXPECT_TRUE(shown->isPlaying());
    EXPECT_FLOAT_EQ(shown->main.simulationSpeed, 2.0f);
    EXPECT_FLOAT_EQ(shown->main.startDelayMultiplier(), 0.5f);
    view->playingAnimName = "Idle";
    // The name now leads to the second system and no longer to the first, and it is filed under
    // the animation that runs at this moment.
    view->playEffectNow("fx_glow");
    EXPECT_EQ(view->playingEffectDict["Idle"], std::vector<Vell::Ref<Vell::ParticleSystem>>{shown});

    // A load that brings nothing registers nothing; an unknown name only logs.
    view->AddPlayEffect("fx_gone", true);
    view->playEffectNow("fx_gone");
    EXPECT_EQ(Vell::Log::Entries().back().text, "No Such ParticleSystem to play: fx_gone");

    // An unbound view starts nothing.
    role.ResetController();
    EXPECT_EQ(view->AddPlayEffect("fx_glow", true), nullptr);
}

// The grey is kept in three places: the view's own property block for the body, the wing
// renderer's block, and the ribbon's material. Each has to be set and cleared, or one part would
// stay stone when the others recover.
TEST_F(ModelPartsTest, StoneGreysTheBodyTheWingAndTheRibbonAndItsEndTakesTheGreyAway) {
    view->Running = true;
    view->AttachModel("wings/feather", "wingpos");
    // The feather has one renderer, and attaching it must list that renderer, since the stone
    // effect reaches the wing through this list.
    ASSERT_EQ(view->wingmeshRenders.size(), 1u);
    cfg::Combat::FFFashionCfg cloth;
    cloth.RibbonName = cfg::Text("silk");
    role.clothData = &cloth;
    view->AddRibbonModel();
    ASSERT_TRUE(view->ribbon.IsAlive() && view->ribbon->lineRender.IsAlive());
    // Reads all three values afresh at each call, in the order body, wing, ribbon.
    const auto grey = [&] {
        return std::vector<float>{view->materialPropertyBlock.GetFloat("_GrayPhase"),
                                  view->wingmeshRenders[0]->propertyBlock().GetFloat("_GrayPhase"),
                                  view->ribbon->lineRender->material()->GetFloat("_GrayPhase")};
    };
    view->ApplyStoneShader();
    EXPECT_EQ(grey(), (std::vector<float>{1, 1, 1}));
    view->DisableStoneShader();
    EXPECT_EQ(grey(), (std::vector<float>{0, 0, 0}));
}

// The 2.5 s are counted from the latest line. After the second run of 120 steps the first line is
// 4 s old but the new one only 2 s, so the speech still shows. Another 40 steps bring it to about
// 2.67 s, and it is gone.
TEST_F(ModelPartsTest, SpeechShowsAtOnceHidesAfterTwoAndAHalfSecondsAndANewLineStartsItAgain) {
    view->SayPopup("hello");
    ASSERT_TRUE(view->fText.IsAlive());
    const Vell::Ref<Vell::GameObject> speech = view->fText->gameObject();
    EXPECT_TRUE(speech->activeSelf());
    EXPECT_EQ(view->fText->_text->text(), "hello");
    for (int i = 0; i < 120; ++i) Vell::Engine::Step(1.0f / 60.0f);  // 2 s
    view->SayPopup("again");
    for (int i = 0; i < 120; ++i) Vell::Engine::Step(1.0f / 60.0f);  // 2 s after the new line
    EXPECT_TRUE(speech->activeSelf());
    EXPECT_EQ(view->fText->_text->text(), "again");
    for (int i = 0; i < 40; ++i) Vell::Engine::Step(1.0f / 60.0f);
    EXPECT_FALSE(speech->activeSelf());
}

}  // namespace
}  // namespace App::Runtime::Battle

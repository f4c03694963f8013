/*
 * Runs a BattleSceneView against fakes and checks what it asks of them: effects go to a factory
 * that records its agents, shakes to a recording camera, and drop models to a fake asset provider.
 * The fixture hooks the factory and camera into the battle's views and then gives the scene its
 * Logic, which is how the scene's calls reach them. Failed creations are observed through the log.
 * The last test stands outside the fixture and resets the engine itself, because it repeats the
 * same checks on a drawn scene and on a plain BattleInstance.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "App/Runtime/Battle/View/BattleSceneView.h"
#include "App/Runtime/Battle/View/BattleViewServices.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Transform.h"
#include "Vell/Platform/EngineSettings.h"
#include "Vell/Platform/Prefs.h"
#include "Vell/Platform/Screen.h"
#include "tests/Runtime/Battle/Logic/ViewFakes.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {
using Test::FakeAgent;
using Test::FakeEffectView;
using Test::FakeFactory;

// Only ShakeCamera leaves a trace, keeping the arguments of the latest call; the other overrides
// are empty so that the scene can call them freely.
struct RecordingCamera : IBattleCamera {
    float time = 0, rx = 0, ry = 0;
    void InitCameraPos() override {}
    void RestoreCamera() override {}
    void ShakeCamera(float t, float x, float y) override {
        time = t;
        rx = x;
        ry = y;
    }
    void ClearAllWeatherEff() override {}
    void SetFollowModeFF() override {}
    void SetCameraCanSwipe(bool) override {}
    void MarkChangeRole() override {}
};

class SceneEffectsTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        logic.Views().createManager = &factory;
        logic.Views().camera = &camera;
        // The temporary Ref ends with this statement, so the fixture does not own the scene; the
        // engine keeps the object alive for the length of the test.
        scene = Vell::GameObject::Create("FFBattle")->AddComponent<BattleSceneView>().get();
        // The scene shows its battle through the battle's views.
        scene->Logic = &logic;
    }
    void TearDown() override {
        // The views hold plain addresses of factory and camera. Both are declared after logic and
        // so are destroyed before it, which is why the views are reset here, while everything they
        // point at still exists.
        logic.Views().Reset();
        EngineTest::TearDown();
    }
    Logic logic;
    FakeFactory factory;
    RecordingCamera camera;
    BattleSceneView* scene = nullptr;
};

TEST_F(SceneEffectsTest, AnEffectIsPlacedAndGetsItsViewOnceLoaded) {
    // The arguments are name, position, reverse direction and scale. Position and scale end up on
    // the agent, while the direction is handed to the effect's view.
    ObjectAgent* h = scene->PlayEffect("boom", Vell::Vector3{1, 2, 3}, Vell::Vector3{0, 0, 1},
                                       Vell::Vector3{2, 2, 2});
    ASSERT_EQ(factory.agents.size(), 1u);
    FakeAgent& a = *factory.agents[0];
    EXPECT_EQ(h, &a);
    EXPECT_EQ(a.pos, (Vell::Vector3{1, 2, 3}));
    EXPECT_EQ(a.scale, (Vell::Vector3{2, 2, 2}));
    // One reset per spawn: the view is put back to its starting state once, not once for each
    // property that is set.
    EXPECT_EQ(a.view.resets, 1);
    EXPECT_EQ(a.view.agent, &a);
    EXPECT_EQ(a.view.reverse, (Vell::Vector3{0, 0, 1}));

    // An object without a view gets one.
    factory.withView = false;
    scene->PlayEffect("dust", Vell::Vector3{}, Vell::Vector3{1, 0, 0}, Vell::Vector3{1, 1, 1});
    EXPECT_TRUE(factory.agents[1]->hasView);
    EXPECT_EQ(factory.agents[1]->view.agent, factory.agents[1].get());
}

TEST_F(SceneEffectsTest, WallEffectsReplaceTheirSlot) {
    // The last argument picks the wall: 0 fills LeftWallObject, and 1 uses a slot of its own.
    scene->CreateWallEffect("wall", {}, {}, 0);
    ObjectAgent* first = scene->LeftWallObject;
    scene->CreateWallEffect("wall", {}, {}, 0);
    // Filling slot 0 again hands its former occupant back to the factory, so a wall never holds
    // two effects.
    EXPECT_EQ(factory.unspawned, (std::vector<ObjectAgent*>{first}));
    scene->CreateWallEffect("wall", {}, {}, 1);
    scene->ClearWallEffect();
    // Three in total: the one replaced above, plus the current occupants of slots 0 and 1.
    EXPECT_EQ(factory.unspawned.size(), 3u);
    EXPECT_EQ(scene->LeftWallObject, nullptr);
    // The slots were emptied by the first clear, so a second one must not hand the same agents
    // back twice.
    scene->ClearWallEffect();
    EXPECT_EQ(factory.unspawned.size(), 3u);
}

// A role's screen effect is one of the scene's effects: it gets its view (and so goes back
// to the pools when it ends); one the factory cannot make is reported.
TEST_F(SceneEffectsTest, ARolesScreenEffectIsTheScenesEffectInFrontOfTheModel) {
    // The controller knows only its role; the scene is reached from there through the role's Logic
    // and its BattleInstance, so both links are needed before an effect is played.
    logic.BattleInstance = scene;
    Role role;
    role.Logic = &logic;
    Vell::Ref<Vell::GameObject> model = Vell::GameObject::Create("model");
    RoleController* view = model->AddComponent<RoleController>().get();
    view->SetRole(&role);
    model->transform()->position(Vell::Vector3{2, 0, 0});
    view->PlayScreenEffect("fx_screen");
    ASSERT_EQ(factory.agents.size(), 1u);
    // The effect takes the model's position moved by 1 along z: (2, 0, 0) becomes (2, 0, 1).
    EXPECT_EQ(factory.agents[0]->pos, (Vell::Vector3{2, 0, 1}));
    EXPECT_EQ(factory.agents[0]->view.agent, factory.agents[0].get());
    factory.fail = true;
    view->PlayScreenEffect("fx_none");
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "No Effect Agent Created by name: fx_none"));
    // The role is a local of this test while the model stays in the engine until teardown, so the
    // controller has to let go of the pointer before the role goes out of scope.
    view->SetRole(nullptr);
}

TEST_F(SceneEffectsTest, EffectsShakeAndFreezeFrames) {
    scene->PlayEffect("", Vell::Vector3{}, Vell::Vector3{}, Vell::Vector3{1, 1, 1});
    EXPECT_TRUE(factory.agents.empty());
    factory.fail = true;
    scene->PlayEffect("boom", Vell::Vector3{}, Vell::Vector3{}, Vell::Vector3{1, 1, 1});
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "No Effect Agent Created by name: boom"));

    // Time is passed in thousandths and both ranges in hundredths: 500 becomes 0.5, 30 becomes 0.3
    // and 20 becomes 0.2.
    scene->ShakeCamera(500, 30, 20);
    EXPECT_FLOAT_EQ(camera.time, 0.5f);
    EXPECT_FLOAT_EQ(camera.rx, 0.3f);
    EXPECT_FLOAT_EQ(camera.ry, 0.2f);

    // With no freeze before it, a resume leaves LastSpeedRatio at -1. After a freeze and a resume
    // it reads 10000, not the 0 that was passed to the freeze.
    scene->ResumeFrameShow();
    EXPECT_EQ(scene->LastSpeedRatio, -1);
    scene->FreezeFrameShow(0);
    scene->ResumeFrameShow();
    EXPECT_EQ(scene->LastSpeedRatio, 10000);
    EXPECT_FALSE(scene->GetBattleFont(FFUIPoputTextType::Dodge).IsSet());
    EXPECT_STREQ(NameOf(FFUIPoputTextType::ExclusiveSkillCrit), "ExclusiveSkillCrit");
}

// Builds a catalog entry around a bare object. With Manual the load stays pending until the test
// calls Complete; with Immediate no such call is needed.
Vell::FakeAssetProvider::Item Piece(const std::string& key, Vell::FakeAssetProvider::Mode mode) {
    Vell::FakeAssetProvider::Item item;
    item.key = key;
    item.object = Vell::GameObject::Create("piece-" + key);
    item.kind = "prefab";
    item.mode = mode;
    return item;
}

TEST_F(SceneEffectsTest, DropPiecesLoadTheirModelOncePerRequestAndAreReused) {
    using Mode = Vell::FakeAssetProvider::Mode;
    auto assets = Vell::FakeAssetProvider::Install(
        {Piece("units/fi1002", Mode::Manual), Piece("units/FI1001", Mode::Immediate)});
    scene->gameObject()->AddComponent<FFBattleDriver>();
    // Counts landings over all three requests below, which share this counter.
    int arrived = 0;
    // Two gold pieces before the model is there: each asks for it.
    scene->CreateDropItem({100, 0, 0}, DropItemModelType::GoldItem, [&] { ++arrived; });
    scene->CreateDropItem({100, 0, 0}, DropItemModelType::GoldItem, [&] { ++arrived; });
    // This request produces no piece: three are made here, yet two exist once the loads are done.
    scene->CreateDropItem({100, 0, 0}, static_cast<DropItemModelType>(2), [&] { ++arrived; });
    EXPECT_TRUE(Vell::FindObjectsOfType<DropModelCtrl>().empty());
    while (assets->PendingCount() > 0) assets->Complete("units/fi1002");
    // Remembered so that the reuse further down can be shown to cause no further load.
    const int loads = assets->Loads("units/fi1002");
    std::vector<Vell::Ref<DropModelCtrl>> pieces = Vell::FindObjectsOfType<DropModelCtrl>();
    ASSERT_EQ(pieces.size(), 2u);
    // Drop positions are divided by 100 on their way to the world, so 100 becomes x = 1 before the
    // scatter.
    const float x = pieces[0]->transform()->position().x;
    EXPECT_GE(x, 1.0f - 1.5f);  // world x 1, scattered by at most 1.5
    EXPECT_LE(x, 1.0f + 1.5f);
    // A landed piece runs its callback, waits in its queue and is reused; one
    // with no player to fly to goes when its rest ends.
    pieces[0]->SetFlyTargetPos({0, 0, 0});
    Frames(150);
    // Only the piece with a target reports its arrival. The other is destroyed without running its
    // callback, so the count is 1 and not 2.
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(pieces[1]->IsAlive());
    EXPECT_EQ(scene->FreeGoldObjQueue.Count(), 1u);
    // A waiting piece is switched off rather than destroyed, which is what allows the next request
    // to take it from the queue and switch it on again.
    EXPECT_FALSE(pieces[0]->gameObject()->activeSelf());
    scene->CreateDropItem({0, 0, 0}, DropItemModelType::GoldItem, {});
    EXPECT_TRUE(scene->FreeGoldObjQueue.Empty());
    EXPECT_TRUE(pieces[0]->gameObject()->activeSelf());
    EXPECT_EQ(assets->Loads("units/fi1002"), loads);  // the model is kept

    // The experience piece brings in the second model, so that the clear has two different assets
    // to release.
    scene->CreateDropItem({0, 0, 0}, DropItemModelType::ExpItem, {});
    scene->ClearItemDropModel();
    EXPECT_TRUE(scene->FreeGoldObjQueue.Empty());
    EXPECT_FALSE(scene->_goldModelObj.IsSet());
    EXPECT_GE(assets->Releases("units/fi1002"), 1);
    EXPECT_GE(assets->Releases("units/FI1001"), 1);

    // A null model is reported in the log and the call returns, instead of failing on the missing
    // object.
    scene->CreateItemModel({}, nullptr, DropItemModelType::GoldItem, {});
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "No Item Model Object Loaded, Create Failed"));
}

// The order of the steps is part of the contract: floating bars, then effect assets, then the
// battle resource pool.
TEST_F(SceneEffectsTest, TeardownReleasesTheViewsSharedResourcesAndUnusedAssets) {
    BattleViewServices services;
    std::vector<std::string> steps;
    services.clearFloatingBars = [&] { steps.push_back("bars"); };
    services.clearEffectAssets = [&] { steps.push_back("effects"); };
    services.clearBattleResources = [&] { steps.push_back("pool"); };
    logic.Views().teardown = &services;
    // Drops the requests recorded earlier, so that what is found below was asked for by
    // CleanUpMemory.
    Vell::EngineSettings::ClearRecorded();
    // The counter is static and may already have been raised, so the test compares with its value
    // beforehand rather than with a fixed number.
    const int before = BattleInstance::cleanCounter;
    scene->CleanUpMemory();
    EXPECT_EQ(steps, (std::vector<std::string>{"bars", "effects", "pool"}));
    EXPECT_EQ(BattleInstance::cleanCounter, before + 1);
    std::vector<std::string> asked;
    for (const auto& e : Vell::EngineSettings::Recorded()) asked.push_back(e.name);
    // Looks for the one request that matters; other recorded settings may stand beside it without
    // failing the test.
    EXPECT_NE(std::find(asked.begin(), asked.end(), "Resources.UnloadUnusedAssets"), asked.end());
}

// Drawn or headless, the scene coming up keeps the screen awake and upright
// with the battle its size by the shorter side, and the auto-battle flag is
// stored as the player's setting.
TEST(BattlePlatformTest, TheSceneSetsTheDeviceAndStoresTheAutoBattleFlagDrawnOrNot) {
    for (const bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "headless");
        // Each pass starts from a reset engine and fresh in-memory preferences, so the headless
        // pass cannot succeed on what the drawn one left behind.
        Vell::Engine::ResetForTest();
        Vell::Prefs::SetInstance(Vell::Prefs::InMemory());
        // The screen is deliberately wider than tall. Clearing the stored resolution as well means
        // the 1080 by 1920 expected below must come from the scene: the shorter side becomes the
        // width.
        Vell::Screen::SetSize(1920, 1080);
        BattleConfig::SetScreenResolution(0, 0);
        Vell::Ref<Vell::GameObject> root = Vell::GameObject::Create("FFBattle");
        BattleInstance* scene =
            drawn ? root->AddComponent<BattleSceneView>().get() : root->AddComponent<BattleInstance>().get();
        root->AddComponent<FFBattleDriver>();
        // The flag is read back both from the scene and from the preferences, where it is stored
        // as the integer 1 or 0.
        scene->AutoBattleMode(true);
        EXPECT_TRUE(scene->AutoBattleMode());
        EXPECT_EQ(Vell::Prefs::Instance().GetInt(BattleInstance::AUTO_BATTLE_MODE_KEY), 1);
        scene->AutoBattleMode(false);
        EXPECT_EQ(Vell::Prefs::Instance().GetInt(BattleInstance::AUTO_BATTLE_MODE_KEY), 0);
        EXPECT_EQ(Vell::EngineSettings::sleepTimeout(), Vell::EngineSettings::kNeverSleep);
        EXPECT_EQ(Vell::Screen::orientation(), Vell::ScreenOrientation::Portrait);
        EXPECT_TRUE(Vell::EngineSettings::autorotateToPortrait());
        EXPECT_FALSE(Vell::EngineSettings::autorotateToPortraitUpsideDown() ||
                     Vell::EngineSettings::autorotateToLandscapeLeft() ||
                     Vell::EngineSettings::autorotateToLandscapeRight());
        EXPECT_EQ(BattleConfig::GetScreenWidth(), 1080);
        EXPECT_EQ(BattleConfig::GetScreenHeight(), 1920);
    }
    // The setter itself keeps what it is given.
    BattleConfig::SetScreenResolution(1920, 1080);
    EXPECT_EQ(BattleConfig::GetScreenWidth(), 1920);
    EXPECT_EQ(BattleConfig::GetScreenHeight(), 1080);
    Vell::Engine::ResetForTest();
}

}  // namespace
}  // namespace App::Runtime::Battle

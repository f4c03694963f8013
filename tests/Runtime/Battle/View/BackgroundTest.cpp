/*
 * Checks how a battle background takes over a loaded model, shifts and flips its layer pieces, and
 * passes its scroll speeds to the camera. OnModelLoaded is called directly with a built model in
 * place of a real load, and the unload callback records which addresses are given back. The pieces
 * then live as entries in currentSeeScene, which ChangeBackPic and ChangeFeetScene change by layer
 * type.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/View/BattleBackground.h"
#include "App/Runtime/Battle/View/BattleCamera.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Transform.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

class BackgroundTest : public Vell::Test::EngineTest {
protected:
    // A model with one layer of two pieces, A in view at x 0 and B, length 20.
    Vell::Ref<Vell::GameObject> Model(const std::string& name) {
        auto root = Vell::GameObject::Create(name);
        auto a = Vell::GameObject::Create("A");
        auto b = Vell::GameObject::Create("B");
        a->transform()->SetParent(root->transform(), false);
        b->transform()->SetParent(root->transform(), false);
        b->transform()->localPosition({-20, 0, 0});
        auto layers = root->AddComponent<FFSceneChange>();
        layers->needChangeMovePosition = {a, b};
        layers->needChangeMovePositionType = {1, 1};
        layers->needChangeMovePositionFromScene = {0, 1};
        layers->allLength = {20};
        layers->LeftPicScene = layers->LeftScene = layers->RightScene = layers->RightPicScene = {0};
        layers->moveScenes = {a};
        return root;
    }
};

TEST_F(BackgroundTest, LayersWrapAndFlipTheirView) {
    Vell::GameObject::Create("SceneLoader");
    BattleBackground bg;
    std::vector<std::string> released;
    bg.unload = [&](const std::string& a) { released.push_back(a); };
    bg.OnModelLoaded("UI/prefab/Level_01_1", Model("bg1"));
    ASSERT_TRUE(bg.ffsceneChangeInstance.IsAlive());
    ASSERT_EQ(bg.currentSeeScene->size(), 2u);
    // These references point into the current background's list, so they are used only before the
    // second model is loaded.
    SceneFloorData& a = (*bg.currentSeeScene)[0];
    SceneFloorData& b = (*bg.currentSeeScene)[1];
    const float ax = a.gameObject->transform()->position().x;
    bg.ChangeBackPic(false, 1);
    // B started at -20, one length to the left of A, and is now put one length to its right, at
    // +20 from A.
    EXPECT_FLOAT_EQ(b.gameObject->transform()->position().x, ax + 20);
    bg.ChangeBackPic(false, 1);  // already there
    // The position is set relative to A and not added to, so a repeated call does not push B to
    // +40.
    EXPECT_FLOAT_EQ(b.gameObject->transform()->position().x, ax + 20);
    bg.ChangeFeetScene(1);
    EXPECT_EQ(a.seeSecenetype, 1);
    bg.ChangeFeetScene(1);
    // The second call flips the view back, so the change is a toggle between 0 and 1.
    EXPECT_EQ(a.seeSecenetype, 0);

    // A second background replaces the first and releases its model.
    const Vell::Ref<Vell::GameObject> first = bg.instance;
    bg.OnModelLoaded("UI/prefab/Level_02", Model("bg2"));
    EXPECT_EQ(released, (std::vector<std::string>{"UI/prefab/Level_01_1"}));
    // One frame is run before the check so that the destruction has taken effect. Holding a handle
    // does not keep the object alive.
    Frames(1);
    EXPECT_FALSE(first.IsAlive());
    EXPECT_TRUE(bg.instance.IsAlive());
}

TEST_F(BackgroundTest, ShownBackgroundGivesTheCameraItsLayerSpeeds) {
    Vell::GameObject::Create("SceneLoader");
    auto camera = Vell::GameObject::Create("Camera")->AddComponent<BattleCamera>();
    // The background is handed no camera, so the test first makes sure that the shared Instance is
    // this one.
    ASSERT_EQ(BattleCamera::Instance, camera.get());
    auto model = Model("bg");
    auto layers = model->GetComponent<FFSceneChange>();
    layers->SceneSpeeds = {0.2f, 0.4f};
    layers->isMovespeedwithPlayer = {7};
    BattleBackground bg;
    bg.unload = [](const std::string&) {};
    bg.OnModelLoaded("UI/prefab/Level_01_1", model);
    EXPECT_EQ(camera->GoWithPlayer, (std::vector<int>{7}));
    EXPECT_FLOAT_EQ(camera->FrontSpeed, 0.2f);
    EXPECT_FLOAT_EQ(camera->SecondSpeed, 0.4f);
    // SceneSpeeds holds just two values, so the third speed is not taken from the model.
    EXPECT_FLOAT_EQ(camera->ThirdSpeed, 0.5f);
}

TEST_F(BackgroundTest, MissingPartsAreLoggedAndChangeNothing) {
    BattleBackground bg;
    bg.OnModelLoaded("UI/prefab/none", {});
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "No Scene Object Loaded: UI/prefab/none"));
    bg.ChangeBackPic(true, 1);
    // The message says that there is no scene data; the call returns without touching a piece.
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "没有场景的数据"));
    bg.OnModelLoaded("UI/prefab/plain", Vell::GameObject::Create("plain"));
    // The message says that the FFSceneChange component is absent. The model is still kept as the
    // instance, as the next check shows.
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "没有这个FFSceneChange组件啊"));
    EXPECT_TRUE(bg.instance.IsAlive());
}

}  // namespace
}  // namespace App::Runtime::Battle

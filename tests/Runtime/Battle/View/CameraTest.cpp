#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"
#include "App/Runtime/Battle/View/BattleCamera.h"
#include "App/Runtime/Battle/View/BattlePresentation.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "Vell/Core/Time.h"
#include "Vell/Core/Transform.h"
#include "tests/Runtime/Battle/View/ViewFixtures.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

class CameraTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Battle::Test::InstallBattleArt();
        BattleCamera::FollowMode = CameraFollowMode::CF_MODE_FF;
        camObj = Battle::Test::MakeBattleCamera();
        camera = camObj->GetComponent<BattleCamera>().get();
        row.RoleHeight = 100;
        player.RoleData = &row;
        Vell::Ref<Vell::GameObject> holder = Vell::GameObject::Create("holder");
        Vell::Ref<Vell::GameObject> model = Vell::GameObject::Create("model");
        model->transform()->SetParent(holder->transform(), false);
        view = model->AddComponent<RoleController>().get();
        view->SetRole(&player);
        player.SetController(view);
        view->Init();
        logic.MainGamePlayer(&player);
        camera->SetInFFBattle(&logic);
        Frames(1);
    }
    void TearDown() override {
        player.SetController(nullptr);
        BattleCamera::FollowMode = CameraFollowMode::CF_MODE_NONE;
        BattleCamera::cameraPosInited = false;
        EngineTest::TearDown();
    }
    Vell::Vector3 CamPos() const { return camObj->transform()->position(); }

    Logic logic;
    cfg::Combat::FFHeroCfg row;
    Role player;
    RoleController* view = nullptr;
    Vell::Ref<Vell::GameObject> camObj;
    BattleCamera* camera = nullptr;
};

TEST_F(CameraTest, TheCameraFollowsThePlayerAtItsHeightAndDepth) {
    view->SetPosition({500, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(CamPos().x, 5.0f);
    EXPECT_FLOAT_EQ(CamPos().z, -28.4f);
    // Paused by a time scale of 0, it stays.
    Vell::Time::timeScale = 0.0f;
    view->SetPosition({900, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(CamPos().x, 5.0f);
    Vell::Time::timeScale = 1.0f;
}

TEST_F(CameraTest, AFollowOffsetDecaysToNothingInAFifthOfASecond) {
    camera->SetFollowOffset(300);
    Frames(1, 0.05f);
    EXPECT_GT(CamPos().x, 1.5f);
    Frames(4, 0.05f);
    EXPECT_NEAR(CamPos().x, 0.0f, 1e-4f);
}

TEST_F(CameraTest, ZoomStepsATenthPerFrameToItsTarget) {
    camera->ChangeSize(8.0f);
    EXPECT_NEAR(camera->Camera->orthographicSize, 8.1f, 1e-5f);
    Frames(1);
    EXPECT_NEAR(camera->Camera->orthographicSize, 8.0f, 1e-5f);
    EXPECT_FALSE(camera->ChangeSize_);
    camera->RestoreBattleSize();
    Frames(3);
    EXPECT_NEAR(camera->Camera->orthographicSize, BattleCamera::kBattleSize, 1e-5f);
}

TEST_F(CameraTest, AShakeMovesTheCameraOnlyWhileItRuns) {
    camera->ShakeCamera(0.1f, 2.0f, 2.0f);
    Frames(1, 0.05f);
    const Vell::Vector3 shaken = CamPos();
    EXPECT_TRUE(shaken.x != 0.0f || shaken.y != BattleCamera::FFCameraPosOffset.y);
    Frames(3, 0.05f);
    EXPECT_FALSE(camera->shakeState);
    EXPECT_FLOAT_EQ(CamPos().x, 0.0f);
}

// A battle and the camera that follows it end in either order, frames going
// on in between: neither may reach the other once gone (the handles are let
// go, so the sanitizer sees freed memory).
TEST_F(CameraTest, ABattleAndItsCameraEndInEitherOrderWithoutReachingTheOther) {
    for (const bool battleFirst : {true, false}) {
        SCOPED_TRACE(battleFirst ? "battle first" : "camera first");
        Vell::Ref<Vell::GameObject> cam = Battle::Test::MakeBattleCamera();
        BattleCamera* followed = cam->GetComponent<BattleCamera>().get();
        Vell::Ref<Vell::GameObject> root = Vell::GameObject::Create("FFBattle");
        FFBattleDriver* driver = root->AddComponent<FFBattleDriver>().get();
        BattlePresentation::Install(driver->Logic->Views(), followed);
        Frames(1);
        ASSERT_EQ(followed->Logic, driver->Logic.get());

        Vell::Ref<Vell::GameObject>& first = battleFirst ? root : cam;
        Vell::Ref<Vell::GameObject>& second = battleFirst ? cam : root;
        Vell::Object::Destroy(first);
        first.Reset();
        Frames(3);
        if (battleFirst) {
            EXPECT_EQ(followed->Logic, nullptr);
        }
        Vell::Object::Destroy(second);
        second.Reset();
        Frames(2);
    }
}

}  // namespace
}  // namespace App::Runtime::Battle

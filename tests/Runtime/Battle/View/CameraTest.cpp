/*
 * Runs the battle camera frame by frame against a player's view and reads back its position, size
 * and effects. Positions are set in logic units, 100 to one world unit, and the camera picks them
 * up in the next frame, so each change is followed by Frames before a check. CameraTest is the
 * shared fixture; CameraScrollTest adds a driver and a background whose floors move with the
 * camera, and CameraStartTest stands apart because it watches the start itself. The follow mode
 * and start height are static, so the fixtures put them back.
 */
#include <gtest/gtest.h>

#include "App/Config/ConfigManager.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"
#include "App/Runtime/Battle/View/BattleBackground.h"
#include "App/Runtime/Battle/View/BattleCamera.h"
#include "App/Runtime/Battle/View/BattlePresentation.h"
#include "App/Runtime/Battle/View/FFSceneChange.h"
#include "App/Runtime/Battle/View/RadialBlur.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Core/Transform.h"
#include "Vell/Math/Random.h"
#include "tests/Config/ConfigFixtures.h"
#include "tests/Runtime/Battle/View/ViewFixtures.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

class CameraTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Battle::Test::InstallBattleArt();
        // The mode is static and is set before the camera is built, so its first frame already
        // runs in FF mode.
        BattleCamera::CameraFollowMode = CameraFollowMode::CF_MODE_FF;
        camObj = Battle::Test::MakeBattleCamera();
        camera = camObj->GetComponent<BattleCamera>().get();
        row.RoleHeight = 100;
        player.BaseData = &row;
        Vell::Ref<Vell::GameObject> holder = Vell::GameObject::Create("holder");
        Vell::Ref<Vell::GameObject> model = Vell::GameObject::Create("model");
        model->transform()->SetParent(holder->transform(), false);
        view = model->AddComponent<RoleController>().get();
        view->SetRole(&player);
        player.SetController(view);
        view->Init();
        logic.MainGamePlayer(&player);
        camera->SetInFFBattle(&logic);
        // This frame lets the camera start and settle, so the first frame of a test shows
        // following and not the initial placing.
        Frames(1);
    }
    void TearDown() override {
        // The player is a member and outlives the view, which goes with the engine's objects, so
        // its pointer is dropped before the engine is torn down.
        player.SetController(nullptr);
        BattleCamera::CameraFollowMode = CameraFollowMode::CF_MODE_NONE;
        // Left set, this static flag would carry over into the next test's camera.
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
    // 500 logic units are 5.0 in the world.
    EXPECT_FLOAT_EQ(CamPos().x, 5.0f);
    EXPECT_FLOAT_EQ(CamPos().z, -28.4f);
    // Paused by a time scale of 0, it stays.
    Vell::Time::timeScale = 0.0f;
    view->SetPosition({900, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(CamPos().x, 5.0f);
    // The time scale is global, so it is put back for the code that runs after this test.
    Vell::Time::timeScale = 1.0f;
}

// A 3C camera stops following once every role is back; the FF camera does not care.
TEST_F(CameraTest, AThreeCCameraStopsOnceEveryRoleHasReturned) {
    const struct {
        CameraFollowMode mode;
        bool returned;
        bool follows;
    } cases[] = {{CameraFollowMode::CF_MODE_3C, true, false},
                 {CameraFollowMode::CF_MODE_3C, false, true},
                 {CameraFollowMode::CF_MODE_FF, true, true}};
    float x = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.returned);
        // Entries from the previous case would otherwise satisfy the check for the error text.
        Vell::Log::ClearEntries();
        BattleCamera::CameraFollowMode = c.mode;
        logic.allRoleReturnFinished = c.returned;
        const float before = CamPos().x;
        // The player moves on in each case, so a camera that follows must end at a different x.
        x += 100;
        view->SetPosition({Vell::FP(x), 0, 0});
        Frames(1);
        EXPECT_EQ(CamPos().x != before, c.follows);
        // The error appears exactly in the case where the camera stops, which ties the stop to
        // this rule and not to another cause.
        EXPECT_EQ(Vell::Log::Contains(Vell::LogLevel::Error, "allRoleReturnFinished True"), !c.follows);
    }
    logic.allRoleReturnFinished = false;
}

TEST_F(CameraTest, AFollowOffsetDecaysToNothingInAFifthOfASecond) {
    camera->SetFollowOffset(300);
    Frames(1, 0.05f);
    // 300 logic units are 3.0 in the world, and after 0.05 s of the 0.2 s more than half of it is
    // still there.
    EXPECT_GT(CamPos().x, 1.5f);
    // Four more frames bring the total to 0.25 s, just past the end of the decay.
    Frames(4, 0.05f);
    EXPECT_NEAR(CamPos().x, 0.0f, 1e-4f);
}

TEST_F(CameraTest, ZoomStepsATenthPerFrameToItsTarget) {
    camera->ChangeSize(8.0f);
    // The call takes the first step itself, so before any frame runs the size is already one tenth
    // from its target of 8.0.
    EXPECT_NEAR(camera->Camera->orthographicSize, 8.1f, 1e-5f);
    Frames(1);
    EXPECT_NEAR(camera->Camera->orthographicSize, 8.0f, 1e-5f);
    // The flag drops on arrival, so later frames leave the size alone.
    EXPECT_FALSE(camera->ChangeSize_);
    camera->RestoreBattleSize();
    Frames(3);
    EXPECT_NEAR(camera->Camera->orthographicSize, BattleCamera::kBattleSize, 1e-5f);
}

TEST_F(CameraTest, AShakeMovesTheCameraOnlyWhileItRunsDrawingFromItsOwnGenerator) {
    camera->SeedShake(7);
    camera->ShakeCamera(0.1f, 2.0f, 2.0f);
    Frames(1, 0.05f);
    const Vell::Vector3 shaken = CamPos();
    // Either axis is enough, since a single random draw may leave one of them almost unmoved.
    EXPECT_TRUE(shaken.x != 0.0f || shaken.y != BattleCamera::FFCameraPosOffset.y);
    // With these frames 0.2 s have passed, twice the length of the shake, so the camera must be
    // back in place.
    Frames(3, 0.05f);
    EXPECT_FALSE(camera->shakeState);
    EXPECT_FLOAT_EQ(CamPos().x, 0.0f);
    camera->SeedShake(7);
    Vell::Random::InitState(1);
    // Takes the first value after seeding as a reference. The generator is then seeded the same
    // way again, so any draw made by the shake would shift the next value away from it.
    const float engineDraw = Vell::Random::value();
    Vell::Random::InitState(1);
    camera->ShakeCamera(0.1f, 2.0f, 2.0f);
    Frames(1, 0.05f);
    EXPECT_EQ(Vell::Random::value(), engineDraw);  // the engine's generator was not drawn from
    // The same seed and the same frame length give the same displacement, so a shake can be
    // repeated exactly.
    EXPECT_FLOAT_EQ(CamPos().x, shaken.x);
    EXPECT_FLOAT_EQ(CamPos().y, shaken.y);
}

TEST_F(CameraTest, ATimedOffsetMoveTakesTheCameraOffThePlayerUntilItIsReset) {
    view->SetPosition({500, 0, 0});
    Frames(1);
    // At once (no time): one step of the whole offset, then it holds there.
    camera->ChangeBattleCameraOffSet(1, 2.0f, 0.0f);
    Frames(1);
    // The first argument picks the axis, 1 for x here and 2 for y below: 5.0 from the player plus
    // 2.0 gives 7.0.
    EXPECT_NEAR(CamPos().x, 7.0f, 1e-4f);
    view->SetPosition({900, 0, 0});
    Frames(2);
    EXPECT_NEAR(CamPos().x, 9.0f, 1e-4f);  // the jump is over: the camera follows again
    // Over a time: the camera drifts by the spread step while it is not reset.
    camera->ChangeBattleCameraOffSet(2, 1.7f, 0.5f);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "ChangeBattleCameraOffSet2,1.7,"));
    Frames(1, 0.1f);
    const float y = CamPos().y;
    // 1.7 / 0.5 / 34 gives a step of 0.1, which is added while the move runs.
    EXPECT_NEAR(camera->movePosY, 1.7f / 0.5f / 34.0f, 1e-5f);
    // Ten frames of 0.1 s outlast the 0.5 s move.
    Frames(10, 0.1f);
    EXPECT_GT(CamPos().y, y);
    EXPECT_FLOAT_EQ(camera->movePosY, 0.0f);  // the move ended, its offset stays
    camera->ResetOffSetPos();
    Frames(1);
    // The height is taken up again from the fixed offset, so nothing of the drift remains after
    // the reset.
    EXPECT_FLOAT_EQ(CamPos().y, BattleCamera::FFCameraPosOffset.y);
}

TEST_F(CameraTest, TheQteCentreAndAFlyingPlayerMoveTheTarget) {
    cfg::Combat::FFHeroCfg bossRow;
    Role boss;
    boss.BaseData = &bossRow;
    Vell::Ref<Vell::GameObject> bossHolder = Vell::GameObject::Create("bossHolder");
    Vell::Ref<Vell::GameObject> bossModel = Vell::GameObject::Create("boss");
    bossModel->transform()->SetParent(bossHolder->transform(), false);
    Vell::Ref<RoleController> bossView = bossModel->AddComponent<RoleController>();
    bossView->SetRole(&boss);
    boss.SetController(bossView.get());
    logic.bossMonsterRole = &boss;
    view->SetPosition({200, 0, 0});
    bossView->SetPosition({1000, 0, 0});
    camera->StartOendChangeQTECenter(true);
    Frames(1);
    // The centre lies halfway between the player at 200 and the boss at 1000, so 600 logic units,
    // or 6.0.
    EXPECT_NEAR(CamPos().x, 6.0f, 1e-4f);
    camera->StartOendChangeQTECenter(false);
    camera->isFlyState = true;
    Frames(1);
    // Kept off by the screen's left edge, as the camera stood when it was first needed.
    EXPECT_NE(camera->flyBattleDisd, Vell::Vector3::zero());
    // The player's 2.0 is shifted by a distance that the camera worked out for itself, so the
    // check reads that value back and doesn't fix a number.
    EXPECT_NEAR(CamPos().x, 2.0f - camera->flyBattleDisd.x, 1e-4f);
    // The boss is a local and its view belongs to the engine, so the link is cut before the role
    // leaves scope, as TearDown does for the player.
    boss.SetController(nullptr);
}

TEST_F(CameraTest, IdleModesSizesTheLightPointAndTheSwipeRestore) {
    const struct {
        IdleBattleMode mode;
        float size;
    } sizes[] = {{IdleBattleMode::Training, 12.0f}, {IdleBattleMode::Normal, 11.0f}};
    for (const auto& c : sizes) {
        camera->SwitchMode(c.mode);
        EXPECT_FLOAT_EQ(camera->Camera->orthographicSize, c.size);
    }
    camera->UILightPoint = Vell::GameObject::Create("light");
    camera->OpenOrEndUIPoint(false);
    EXPECT_FALSE(camera->UILightPoint->activeSelf());
    camera->OpenOrEndUIPoint(true);
    EXPECT_TRUE(camera->UILightPoint->activeSelf());

    Frames(1, 0.01f);  // a frame of 0.01 s: steps of 0.5
    camera->axis_horizontal = 1.2f;
    camera->axis_vertical = -0.3f;
    // CheckRestorePos is called outside a frame and uses the time step left by the last one, which
    // is why a frame of known length was run first.
    camera->CheckRestorePos();
    EXPECT_NEAR(camera->axis_horizontal, 0.7f, 1e-5f);
    // A step of 0.5 would carry -0.3 past the middle to 0.2, so the value stops at 0.
    EXPECT_FLOAT_EQ(camera->axis_vertical, 0.0f);
    camera->isSwiping = true;
    camera->CheckRestorePos();
    // While a swipe is under way the axis is left where the finger put it, so it stays at 0.7.
    EXPECT_NEAR(camera->axis_horizontal, 0.7f, 1e-5f);

    camera->ChangeBattleCameraMode(CameraFollowMode::CF_MODE_NONE);
    Vell::Log::ClearEntries();
    Frames(1);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "Camera Follow Mode Not Set"));
    camera->ChangeBattleCameraMode(CameraFollowMode::CF_MODE_FF);
    // Moved far from any expected place, so the reset has something to undo.
    camObj->transform()->position({50, 50, 50});
    camera->ResetCamera();
    EXPECT_EQ(CamPos(), BattleCamera::FFCameraPosOffset);
}

TEST_F(CameraTest, AWeatherEffectAskedForTwiceBeforeItLoadsIsKeptOnceAndShownAlone) {
    // Manual mode keeps the load open until Complete is called, which leaves room for a second
    // request for the same effect.
    auto rain = Battle::Test::Asset("weather/rain", Battle::Test::ModelTemplate("rain"),
                                    Vell::FakeAssetProvider::Mode::Manual);
    auto snow = Battle::Test::Asset("weather/snow", Battle::Test::ModelTemplate("snow"));
    auto art = Battle::Test::InstallBattleArt({rain, snow});
    camera->ShowLevelUpEffect(true, 1, "weather/rain");
    camera->ShowLevelUpEffect(true, 1, "weather/rain");
    art->Complete("weather/rain");
    // Both requests finish with the one load, yet key 1 may hold a single object; a second one
    // would stay under the camera with nothing left to hide it.
    ASSERT_EQ(camera->WeatherEffects().size(), 1u);
    const Vell::Ref<Vell::GameObject> shown = camera->WeatherEffects().at(1);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(shown->transform()->parent(), camObj->transform());
    camera->ShowLevelUpEffect(true, 2, "weather/snow");
    // Showing a new effect hides the one before it but keeps it in the map under its own key.
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(camera->WeatherEffects().at(2)->activeSelf());
    // Closing hides the objects and leaves the map filled, as the lookup on the next line needs;
    // clearing empties it.
    camera->CloseAllWeatherEff();
    EXPECT_FALSE(camera->WeatherEffects().at(2)->activeSelf());
    camera->ClearAllWeatherEff();
    EXPECT_TRUE(camera->WeatherEffects().empty());
}

TEST_F(CameraTest, TheRadialBlurStaysOnForItsTimeAndSmearsTowardItsCentre) {
    auto blur = camObj->AddComponent<imageEffect::RadialBlur>();
    EXPECT_EQ(imageEffect::RadialBlur::Instance, blur.get());
    blur->changeLastTime(0.1f);
    // Three frames of 0.03 s make 0.09 s, just under the 0.1 s asked for; two more make 0.15 s and
    // end it.
    Frames(3, 0.03f);
    EXPECT_TRUE(blur->enabled());
    Frames(2, 0.03f);
    EXPECT_FALSE(blur->enabled());
    blur->changeLastTime(5.0f);
    blur->ClearRadialBluShow();
    EXPECT_FALSE(blur->enabled());
    // The battle switches it off through its camera.
    blur->changeLastTime(5.0f);
    // The logic reaches the camera through its views, so this link has to be set before the call
    // below can switch the blur off.
    logic.Views().camera = camera;
    logic.ClearsRadialBlurShow();
    EXPECT_FALSE(blur->enabled());

    // A white dot at the left of a black row, blurred toward the row's right end.
    blur->material = Vell::MakeRef<Vell::Material>();
    blur->blurRadious = 1.0f;
    // The centre is at the right end of the row, halfway up its single line.
    blur->blurX = 1.0f;
    blur->blurY = 0.5f;
    std::vector<std::uint8_t> pixels(8 * 4, 0);
    for (int c = 0; c < 4; ++c) pixels[c] = 240;
    // The image is 8 pixels wide and 1 high with four bytes each, so a row takes 32 bytes.
    Vell::ImagePixels image{pixels.data(), 8, 1, 32};
    blur->OnRenderImage(image);  // the first draw only takes the values
    EXPECT_EQ(pixels[0], 240);
    blur->OnRenderImage(image);
    // The samples run from the dot toward the centre, and the other five fall on black: 240 / 6 =
    // 40.
    EXPECT_EQ(pixels[0], 40);  // one of its six samples is itself
    EXPECT_EQ(pixels[4 * 7], 0);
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
        // Installing hands the camera to the battle's views and gives the camera the battle's
        // logic; the assertion below checks the second link.
        BattlePresentation::Install(driver->Logic->Views(), followed);
        Frames(1);
        ASSERT_EQ(followed->Logic, driver->Logic.get());

        // These are references to the handles and not copies. A copy would keep the object's
        // memory after Reset, and a late access would go unnoticed.
        Vell::Ref<Vell::GameObject>& first = battleFirst ? root : cam;
        Vell::Ref<Vell::GameObject>& second = battleFirst ? cam : root;
        Vell::Object::Destroy(first);
        first.Reset();
        // The survivor runs on its own for three frames, in which it would touch the other's
        // memory if it still held a pointer to it.
        Frames(3);
        // followed is a raw pointer, so it may be read only in the order where the camera is still
        // alive.
        if (battleFirst) {
            EXPECT_EQ(followed->Logic, nullptr);
        }
        Vell::Object::Destroy(second);
        second.Reset();
        Frames(2);
    }
}

// A background of loose floors under a driver, so a frame's scroll and its
// picture swaps can be read off the floors' positions.
class CameraScrollTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        driver = Vell::GameObject::Create("FFBattle")->AddComponent<FFBattleDriver>().get();
        // The driver takes a raw pointer to a member of the fixture, so TearDown has to clear it
        // while the driver still exists.
        driver->background = &bg;
        bg.ffsceneChangeInstance = Vell::GameObject::Create("Layers")->AddComponent<FFSceneChange>();
        bg.moveScenes = {Vell::GameObject::Create("Piece")};
        // Points at the component's own list, so floors that a test adds there are seen by the
        // background without another call.
        bg.currentSeeScene = &bg.ffsceneChangeInstance->sceneFloorDatas;
    }
    void TearDown() override {
        driver->background = nullptr;
        CameraTest::TearDown();
    }
    static SceneFloorData Floor(int moveType, float x) {
        SceneFloorData d;
        d.gameObject = Vell::GameObject::Create("Floor");
        d.gameObject->transform()->position({x, 0, 0});
        d.moveType = moveType;
        // Bounds of -1000 and 1000 lie far outside the camera's range here, so a floor swaps or
        // flips only where a test narrows them.
        d.LeftPicScene = d.LeftScene = -1000;
        d.RightPicScene = d.RightScene = 1000;
        return d;
    }
    static float X(const SceneFloorData& d) { return d.gameObject->transform()->position().x; }
    // Moves the player (logic units) and runs the frame that follows it.
    void PlayerTo(int x) {
        view->SetPosition({x, 0, 0});
        Frames(1);
    }

    BattleBackground bg;
    FFBattleDriver* driver = nullptr;
};

TEST_F(CameraScrollTest, EachFloorScrollsByItsMoveTypesShareOfTheCamerasStepInAnFFBattleOnly) {
    camera->ResetSpeed(nullptr);
    // Type 7 has no share of its own; being listed here is what makes it keep full pace with the
    // camera.
    camera->GoWithPlayer = {7};
    auto& far = bg.ffsceneChangeInstance->sceneFloorDatas;
    for (int type : {1, 2, 3, 4, 9, 7}) far.push_back(Floor(type, 0));
    bg.ffsceneChangeInstance->sceneFloorDatasWithplayer.push_back(Floor(1, 0));
    // The shares stand in the order of the types pushed above. With a camera step of 2.0, type 1
    // moves 0.2 and type 4 moves 1.6, while type 9 has no speed and stays.
    const float share[] = {0.1f, 0.3f, 0.5f, 0.8f, 0.0f, 1.0f};
    PlayerTo(200);
    // The expected positions are shares of this step, so the test stops here if the step is wrong.
    ASSERT_FLOAT_EQ(CamPos().x, 2.0f);
    for (std::size_t i = 0; i < far.size(); ++i)
        EXPECT_FLOAT_EQ(X(far[i]), 2.0f * share[i]) << far[i].moveType;
    // Floors in this second list move by the whole step whatever their type; this one is of type 1
    // and would otherwise move 0.2.
    EXPECT_FLOAT_EQ(X(bg.ffsceneChangeInstance->sceneFloorDatasWithplayer[0]), 2.0f);

    logic.BattleMode = BattleMode::Arena;
    PlayerTo(600);
    // The player has moved on to 600, yet outside an FF battle the floors stay where the last step
    // left them.
    EXPECT_FLOAT_EQ(X(far[0]), 0.2f);
    EXPECT_FLOAT_EQ(X(bg.ffsceneChangeInstance->sceneFloorDatasWithplayer[0]), 2.0f);
}

// The floor in view sits still at 0, so the camera's x is its distance from
// it; the hidden piece starts away from both sides it can be put on.
TEST_F(CameraScrollTest, PassingAFloorsBoundsSwapsItsPictureOrFlipsWhichPieceIsInView) {
    // Each bound is tried exactly on it and, for the pictures, half a unit inside, which shows
    // that the bound itself counts as passed.
    const struct {
        const char* name;
        float cameraX;
        float leftPic, rightPic, leftScene, rightScene;
        // A swap puts the hidden piece one Length of 20 to the side the camera is heading for, so
        // it ends at 20 or -20.
        float hiddenX;  // 50: not moved
        bool flipped;
    } cases[] = {
        {"on the right picture bound", 3, -1000, 3, -1000, 1000, 20, false},
        {"just inside the right picture bound", 3, -1000, 3.5f, -1000, 1000, 50, false},
        {"on the left picture bound", -3, -3, 1000, -1000, 1000, -20, false},
        {"just inside the left picture bound", -3, -3.5f, 1000, -1000, 1000, 50, false},
        {"on the right scene bound", 4, -1000, 1000, -1000, 4, 50, true},
        {"on the left scene bound", -4, -1000, 1000, -4, 1000, 50, true},
        {"inside every bound", 1, -2, 2, -2, 2, 50, false},
    };
    camera->ResetSpeed(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& floors = bg.ffsceneChangeInstance->sceneFloorDatas;
        floors.clear();
        SceneFloorData shown = Floor(9, 0);  // a share of 0: it never scrolls
        shown.Length = 20;
        shown.LeftPicScene = c.leftPic;
        shown.RightPicScene = c.rightPic;
        shown.LeftScene = c.leftScene;
        shown.RightScene = c.rightScene;
        SceneFloorData hidden = Floor(9, 50);
        // The shown floor keeps the default sceneType, so the two form a pair of which one is in
        // view at a time.
        hidden.sceneType = 1;
        floors = {shown, hidden};
        PlayerTo(static_cast<int>(c.cameraX * 100));
        ASSERT_FLOAT_EQ(CamPos().x, c.cameraX);
        EXPECT_FLOAT_EQ(X(floors[1]), c.hiddenX);
        // A flip is written to both entries, since each compares its own sceneType with this
        // value; changing one alone would leave the pair disagreeing.
        EXPECT_EQ(floors[0].seeSecenetype, c.flipped ? 1 : 0);
        EXPECT_EQ(floors[1].seeSecenetype, c.flipped ? 1 : 0);
    }
}

// Derives from the engine fixture and not from CameraTest, whose SetUp would already have started
// a camera before the loader is in place.
class CameraStartTest : public Vell::Test::EngineTest {
protected:
    void TearDown() override {
        BattleCamera::CameraFollowMode = CameraFollowMode::CF_MODE_NONE;
        BattleCamera::cameraPosInited = false;
        // Starting a camera writes the height from the design data into this static offset, so the
        // usual 3.0 is put back for other tests.
        BattleCamera::FFCameraPosOffset.y = 3.0f;
        EngineTest::TearDown();
    }
    // Answers one frame late, so a camera that did not wait for the data would be caught. The
    // bytes come by value and live in the coroutine's frame across the wait.
    static Vell::Task<cfg::SharedBytes> NextFrameServes(cfg::SharedBytes bytes) {
        co_await Vell::NextFrame();
        co_return bytes;
    }
};

// Each start of the camera reads the design data anew and only then places
// the camera at the height the data gives; unchanged data keeps the registry.
TEST_F(CameraStartTest, EachStartReloadsTheDesignDataBeforePlacingTheCamera) {
    using Oru::App::Config::ConfigManager;
    cfg::ContainerWriter container = ConfigTest::MinimalContainer();
    std::vector<cfg::Combat::FFVerticalDefine> vertical(1);
    // 7.5 differs from the usual 3.0, so the final height shows that it came from this data.
    vertical[0].BattleCameraHight = 7.5f;
    container.Set("combat_ffvertical", cfg::WriteTable(vertical));
    const cfg::SharedBytes bytes = ConfigTest::Share(container.Build());
    int asked = 0;
    ConfigManager::SetAsyncAssetLoader([&asked, bytes](std::string) {
        ++asked;
        return NextFrameServes(bytes);
    });
    BattleCamera::CameraFollowMode = CameraFollowMode::CF_MODE_FF;
    const cfg::Tables* first = nullptr;
    for (int start = 1; start <= 2; ++start) {
        Vell::Ref<Vell::GameObject> cam = Battle::Test::MakeBattleCamera();
        const BattleCamera* camera = cam->GetComponent<BattleCamera>().get();
        Frames(1);
        // The count rises with each start, so the second camera reads the data again and does not
        // rely on the first one's load.
        EXPECT_EQ(asked, start);
        EXPECT_FALSE(camera->CameraPosInited) << "placed before the data was read";
        // Two more frames let the load finish and the start go on to place the camera.
        Frames(2);
        ASSERT_TRUE(camera->CameraPosInited) << start;
        EXPECT_FLOAT_EQ(cam->transform()->position().y, 7.5f);
        // The second round compares its tables with this pointer: the same bytes must leave the
        // registry in place, because pointers into it may still be held.
        if (start == 1) first = ConfigManager::Tables();
        ASSERT_NE(ConfigManager::Tables(), nullptr);
        EXPECT_EQ(ConfigManager::Tables(), first);
        // The camera is gone before the next round, so that round is a full start of a new one.
        Vell::Object::Destroy(cam);
        Frames(1);
    }
}

}  // namespace
}  // namespace App::Runtime::Battle

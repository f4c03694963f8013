#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "App/Runtime/Battle/View/BattleSceneView.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

struct RecordingFactory : ICreateManager {
    std::vector<std::string> created;
    std::vector<ObjectAgent*> unspawned;
    int next = 1;
    bool fail = false;
    void CreateRoleController(Role*) override {}
    void CreateEffectController(Missile*) override {}
    ObjectAgent* CreateEffect(const std::string& name, Vell::Vector3, Vell::Vector3, Vell::Vector3) override {
        if (fail) return nullptr;
        created.push_back(name);
        return reinterpret_cast<ObjectAgent*>(static_cast<std::uintptr_t>(next++));
    }
    void Unspawn(ObjectAgent* agent) override { unspawned.push_back(agent); }
};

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
        BattleViews::createManager = &factory;
        BattleViews::camera = &camera;
        scene = Vell::GameObject::Create("FFBattle")->AddComponent<BattleSceneView>().get();
    }
    void TearDown() override {
        BattleViews::Reset();
        EngineTest::TearDown();
    }
    RecordingFactory factory;
    RecordingCamera camera;
    BattleSceneView* scene = nullptr;
};

TEST_F(SceneEffectsTest, WallEffectsReplaceTheirSlot) {
    scene->CreateWallEffect("wall", {}, {}, 0);
    ObjectAgent* first = scene->LeftWallObject;
    scene->CreateWallEffect("wall", {}, {}, 0);
    EXPECT_EQ(factory.unspawned, (std::vector<ObjectAgent*>{first}));
    scene->CreateWallEffect("wall", {}, {}, 1);
    scene->ClearWallEffect();
    EXPECT_EQ(factory.unspawned.size(), 3u);
    EXPECT_EQ(scene->LeftWallObject, nullptr);
    scene->ClearWallEffect();
    EXPECT_EQ(factory.unspawned.size(), 3u);
}

TEST_F(SceneEffectsTest, EffectsShakeAndFreezeFrames) {
    scene->PlayEffect("", Vell::Vector3{}, Vell::Vector3{}, Vell::Vector3{1, 1, 1});
    EXPECT_TRUE(factory.created.empty());
    factory.fail = true;
    scene->PlayEffect("boom", Vell::Vector3{}, Vell::Vector3{}, Vell::Vector3{1, 1, 1});
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "No Effect Agent Created by name: boom"));

    scene->ShakeCamera(500, 30, 20);
    EXPECT_FLOAT_EQ(camera.time, 0.5f);
    EXPECT_FLOAT_EQ(camera.rx, 0.3f);
    EXPECT_FLOAT_EQ(camera.ry, 0.2f);

    scene->ResumeFrameShow();
    EXPECT_EQ(scene->LastSpeedRatio, -1);
    scene->FreezeFrameShow(0);
    scene->ResumeFrameShow();
    EXPECT_EQ(scene->LastSpeedRatio, 10000);
    EXPECT_FALSE(scene->GetBattleFont(FFUIPoputTextType::Dodge).IsSet());
    EXPECT_STREQ(NameOf(FFUIPoputTextType::ExclusiveSkillCrit), "ExclusiveSkillCrit");
}

}  // namespace
}  // namespace App::Runtime::Battle

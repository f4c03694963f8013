#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "App/Runtime/Battle/View/ShadowModel.h"
#include "Vell/Anim/Animator.h"
#include "Vell/Anim/AnimatorController.h"
#include "Vell/Core/Time.h"
#include "Vell/Core/Transform.h"
#include "Vell/Render/SpriteRenderer.h"
#include "tests/Runtime/Battle/View/ViewFixtures.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using S = RoleDetailState;
using Vell::FP;

Vell::Ref<Vell::AnimatorController> RoleAnimator() {
    auto c = Vell::MakeRef<Vell::AnimatorController>();
    for (const char* b : {"Move", "Death"})
        c->parameters.push_back({b, Vell::AnimatorControllerParameterType::Bool});
    for (const char* t : {"Idle", "Damaged", "Atk"})
        c->parameters.push_back({t, Vell::AnimatorControllerParameterType::Trigger});
    Vell::AnimatorControllerLayer layer;
    layer.name = "Base Layer";
    layer.defaultState = "Idle";
    for (const char* s : {"Idle", "Move", "Damaged", "Atk", "Death"}) {
        Vell::AnimatorState st;
        st.name = s;
        layer.states.push_back(st);
    }
    c->layers.push_back(layer);
    return c;
}

class RoleViewTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Battle::Test::InstallBattleArt();
        row.RoleHeight = 100;
        row.DirectionType = 1;
        row.RedFlash = 100;
        role.RoleData = &row;
        role.CurrDetailState = S::IdleNormal;
    }
    RoleController* Bind() {
        holder = Vell::GameObject::Create("holder");
        model = Vell::GameObject::Create("model");
        model->transform()->SetParent(holder->transform(), false);
        model->AddComponent<Vell::Animator>()->runtimeAnimatorController(RoleAnimator());
        model->AddComponent<Vell::SpriteRenderer>();
        RoleController* view = model->AddComponent<RoleController>().get();
        view->SetRole(&role);
        role.SetController(view);
        view->Init();
        return view;
    }
    // The role's last tick started `k` ticks ago.
    void TicksAgo(float k) {
        role.FixedUpdateTime = static_cast<float>(Vell::Time::realtimeSinceStartup) - k * 0.034f;
    }
    float X() const { return holder->transform()->position().x; }
    std::vector<std::string> AnimatorCalls(RoleController* view) const {
        std::vector<std::string> out;
        for (const auto& c : view->animator()->calls.calls()) out.push_back(std::string(c.op) + " " + c.name);
        return out;
    }

    cfg::Combat::FFHeroCfg row;
    Role role;
    Vell::Ref<Vell::GameObject> holder, model;
};

TEST_F(RoleViewTest, TheHolderFollowsTheLogicWithinTwoStepsAndJumpsAtOnce) {
    RoleController* view = Bind();
    const struct {
        float k;
        float x;
    } cases[] = {{0.5f, 0.5f}, {1.5f, 1.5f}, {2.5f, 1.5f}};  // beyond two steps: held
    role.LastPosition({0, 0, 0});
    role.CurrPosition = {100, 0, 0};
    for (const auto& c : cases) {
        TicksAgo(c.k);
        view->OnFrameUpdate(0.016f);
        EXPECT_NEAR(X(), c.x, 0.01f) << c.k;
    }
    role.CurrPosition = {700, 0, 0};
    role.LastPosition({700, 0, 0});
    view->OnFrameUpdate(0.016f);
    EXPECT_NEAR(X(), 7.0f, 0.01f);
}

TEST_F(RoleViewTest, FacingMirrorsOrTurnsAndTowersNeverTurn) {
    const struct {
        int directionType, creatType;
        Vell::TSVector dir;
        float scaleZ, yaw;
    } cases[] = {
        // Mirrored types keep the holder's first turn to the right.
        {1, 1, {1, 0, 0}, 1, 90}, {1, 1, {-1, 0, 0}, -1, 90}, {1, 1, {0, 1, 0}, -1, 90},  // x 0 faces left
        {0, 1, {1, 0, 0}, 1, 90}, {0, 1, {-1, 0, 0}, 1, 270}, {0, 4, {-1, 0, 0}, 1, 90},
    };
    for (const auto& c : cases) {
        row.DirectionType = c.directionType;
        role.roleCreatType = 1;
        role.FaceDirection({1, 0, 0});
        RoleController* view = Bind();
        role.roleCreatType = c.creatType;
        view->SetDirection(c.dir);
        EXPECT_FLOAT_EQ(holder->transform()->localScale().z, c.scaleZ)
            << c.directionType << " " << c.creatType;
        EXPECT_NEAR(holder->transform()->localEulerAngles().y, c.yaw, 0.01f)
            << c.directionType << " " << c.creatType;
        role.SetController(nullptr);
        Vell::Object::Destroy(holder);
    }
}

TEST_F(RoleViewTest, APausedRoleFreezesItsAnimatorAndNothingElseIsApplied) {
    RoleController* view = Bind();
    view->OnFrameUpdate(0.016f);
    role.SpeedRatio = FP::FromFloat(1.5f);
    view->OnFrameUpdate(0.016f);
    ASSERT_FLOAT_EQ(view->animator()->speed, 1.5f);
    role.IsPause = true;
    role.CurrPosition = {300, 0, 0};
    role.LastPosition({300, 0, 0});
    role.CurrDetailState = S::Move;
    view->OnFrameUpdate(0.016f);
    EXPECT_FLOAT_EQ(view->animator()->speed, 0.0f);
    EXPECT_NEAR(X(), 0.0f, 0.01f);
    EXPECT_EQ(view->lastDetailState, S::IdleNormal);
    role.IsPause = false;
    view->OnFrameUpdate(0.016f);
    EXPECT_FLOAT_EQ(view->animator()->speed, 1.5f);
    EXPECT_NEAR(X(), 3.0f, 0.01f);
    EXPECT_EQ(view->lastDetailState, S::Move);
}

TEST_F(RoleViewTest, StateChangesDriveFlagsTriggersAndDirectPlays) {
    const struct {
        S from, to;
        std::vector<std::string> calls;
    } cases[] = {
        {S::Move, S::IdleNormal, {"SetBool Move", "SetTrigger Idle"}},
        {S::Attack, S::IdleNormal, {"Play Idle"}},
        {S::IdleNormal, S::Move, {"SetBool Move"}},
        {S::IdleNormal, S::Damaged, {"Play Damaged"}},
    };
    for (const auto& c : cases) {
        RoleController* view = Bind();
        view->currDetailState = c.from;
        view->animator()->calls.Clear();
        view->OnEnterState(c.from, c.to);
        EXPECT_EQ(AnimatorCalls(view), c.calls) << static_cast<int>(c.from) << "->" << static_cast<int>(c.to);
        role.SetController(nullptr);
        Vell::Object::Destroy(holder);
    }
}

TEST_F(RoleViewTest, AHitFlashesRedAndFadesOverAFewFramesButNotOnBosses) {
    RoleController* view = Bind();
    view->OnDamagedShaderChange(false);
    Frames(1, 0.01f);
    const float first = view->materialPropertyBlock.GetFloat("_EmissPower");
    EXPECT_NEAR(first, 1.4f, 0.01f);  // 1.5 x RedFlash/100 at the start, one frame in
    Frames(20, 0.01f);
    EXPECT_FLOAT_EQ(view->materialPropertyBlock.GetFloat("_EmissPower"), 0.0f);
    role.hasRoleConfig = true;
    role.roleConfig.IsBoss = true;
    view->OnDamagedShaderChange(true);
    Frames(1, 0.01f);
    EXPECT_FLOAT_EQ(view->materialPropertyBlock.GetFloat("_EmissPower"), 0.0f);
}

TEST_F(RoleViewTest, AViewWhoseRoleWasPooledAgainStopsAndNeverDrawsTheNewRole) {
    RoleController* view = Bind();
    view->OnFrameUpdate(0.016f);
    ASSERT_TRUE(view->IsRunning());
    // The logic object goes back to its pool and comes out as another role
    // with a view of its own.
    role.SetController(nullptr);
    role.CurrPosition = {900, 0, 0};
    role.LastPosition({900, 0, 0});
    view->OnFrameUpdate(0.016f);
    EXPECT_FALSE(view->IsRunning());
    EXPECT_LT(X(), 1.0f);
    view->OnFrameUpdate(0.016f);
    EXPECT_LT(X(), 1.0f);
}

TEST_F(RoleViewTest, TheGroundShadowShrinksWithHeightAndNeverTurnsOver) {
    const struct { float height, scale; } cases[] = {{0, 1.2f}, {3, 0.6f}, {6, 0}, {7, 0}, {-1, 0}};
    for (const auto& c : cases) EXPECT_NEAR(ShadowModel::ScaleAt(c.height, 1.2f), c.scale, 1e-5f) << c.height;
}

}  // namespace
}  // namespace App::Runtime::Battle

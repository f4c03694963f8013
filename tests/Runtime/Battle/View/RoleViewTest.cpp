/*
 * Binds a view to a logic role and checks what the role's state does to the scene: position,
 * facing, animator calls, material values, effects and visibility. A holder object carries
 * position and facing, and the model below it carries the animator, the renderers and the view.
 * Tests change the role, call OnFrameUpdate by hand or step the engine with Frames, and read the
 * outcome from the scene objects or from the calls the animator recorded. The view works only
 * while the role still names it as its controller, so tests that bind several views detach the
 * role before they destroy a holder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/View/BattleObjectPoolManager.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "App/Runtime/Battle/View/ShadowModel.h"
#include "Vell/Anim/Animator.h"
#include "Vell/Anim/AnimatorController.h"
#include "Vell/Anim/ParticleSystem.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Core/Transform.h"
#include "Vell/Render/Material.h"
#include "Vell/Render/MeshRenderer.h"
#include "Vell/Render/Shader.h"
#include "Vell/Render/SkinnedMeshRenderer.h"
#include "Vell/Render/SpriteRenderer.h"
#include "tests/Runtime/Battle/View/ViewFixtures.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using S = RoleDetailState;
using Vell::FP;

// A small controller with one layer and a state for each name it may be asked to play. Move and
// Death are flags that stay set, while Idle, Damaged and Atk are triggers, which fits the SetBool
// and SetTrigger calls expected below.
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
        // DirectionType 1 means mirroring instead of turning, and RedFlash 100 gives a flash of
        // full strength. The role keeps a pointer to this row, so a test can change the row before
        // it binds.
        row.RoleHeight = 100;
        row.DirectionType = 1;
        row.RedFlash = 100;
        role.BaseData = &row;
        role.CurrDetailState = S::IdleNormal;
    }
    // `build` adds the model's own nodes before its view is made.
    RoleController* Bind(const std::function<void(const Vell::Ref<Vell::GameObject>&)>& build = {}) {
        // The view moves and turns the object above it, so the model needs a holder as its parent.
        holder = Vell::GameObject::Create("holder");
        model = Vell::GameObject::Create("model");
        model->transform()->SetParent(holder->transform(), false);
        if (build) build(model);
        model->AddComponent<Vell::Animator>()->runtimeAnimatorController(RoleAnimator());
        model->AddComponent<Vell::MeshRenderer>();
        RoleController* view = model->AddComponent<RoleController>().get();
        // Role and view are tied in both directions before Init: the view reads the role, and the
        // role's controller pointer tells the view that it is still the right one.
        view->SetRole(&role);
        role.SetController(view);
        view->Init();
        return view;
    }
    // The role's last tick started `k` ticks ago.
    void TicksAgo(float k) {
        // One logic step is 0.034 s, so k = 0.5 puts the start of the last tick 17 ms into the
        // past.
        role.FixedUpdateTime = static_cast<float>(Vell::Time::realtimeSinceStartup) - k * 0.034f;
    }
    float X() const { return holder->transform()->position().x; }
    std::vector<std::string> AnimatorCalls(RoleController* view) const {
        std::vector<std::string> out;
        // Each entry is operation, space, name. An operation without a name keeps the space, as in
        // "StopPlayback ".
        for (const auto& c : view->animator->calls.calls()) out.push_back(std::string(c.op) + " " + c.name);
        return out;
    }

    cfg::Combat::FFHeroCfg row;
    Role role;
    Vell::Ref<Vell::GameObject> holder, model;
};

TEST_F(RoleViewTest, BindingARoleWithoutAHeroRecordStopsBeforeTheLookAndAnimatorReset) {
    role.BaseData = nullptr;
    holder = Vell::GameObject::Create("holder");
    model = Vell::GameObject::Create("model");
    model->transform()->SetParent(holder->transform(), false);
    model->AddComponent<Vell::Animator>()->runtimeAnimatorController(RoleAnimator());
    RoleController* view = model->AddComponent<RoleController>().get();
    // A marker: had SetRole gone on to its reset, this state would have been overwritten and the
    // animator would have calls on record.
    view->lastDetailState = S::Move;
    view->SetRole(&role);
    EXPECT_EQ(view->lastDetailState, S::Move);
    EXPECT_TRUE(AnimatorCalls(view).empty());
}

TEST_F(RoleViewTest, TheHolderFollowsTheLogicWithinTwoStepsAndJumpsAtOnce) {
    RoleController* view = Bind();
    const struct {
        float k;
        float x;
    } cases[] = {{0.5f, 0.5f}, {1.5f, 1.5f}, {2.5f, 1.5f}};  // beyond two steps: held
    // Logic units are hundredths of a scene unit, so this step is 1.0 long. Half a tick gives 0.5,
    // one and a half run on past the target to 1.5, and at 2.5 the holder stays where the frame
    // before put it.
    role.LastPosition({0, 0, 0});
    role.CurrPosition = {100, 0, 0};
    for (const auto& c : cases) {
        TicksAgo(c.k);
        view->OnFrameUpdate(0.016f);
        EXPECT_NEAR(X(), c.x, 0.01f) << c.k;
    }
    // With both positions equal there is nothing to blend, so the holder is at 700 / 100 = 7 after
    // one frame, however late that frame is.
    role.CurrPosition = {700, 0, 0};
    role.LastPosition({700, 0, 0});
    view->OnFrameUpdate(0.016f);
    EXPECT_NEAR(X(), 7.0f, 0.01f);
}

TEST_F(RoleViewTest, TheInspectorMirrorFollowsTheRoleAndDescribesItsDestination) {
    RoleController* view = Bind();
    role.HP = 80;
    role.MaxHP = 100;
    role.moveDestPos = {1500, 0, -250};
    role.haveMoveDest = true;
    view->OnFrameUpdate(0.016f);
    // lastHp holds the value from before the change, which is 80 after the fall to 60.
    role.HP = 60;
    view->OnFrameUpdate(0.016f);
    EXPECT_EQ(view->inspection.RoleHP, 60);
    EXPECT_EQ(view->inspection.lastHp, 80);
    EXPECT_EQ(view->inspection.RoleMaxHP, 100);
    // The text gives the destination in logic units, not in scene units.
    EXPECT_EQ(view->inspection.MoveDestInfo, "(1500, 0, -250)");
    role.haveMoveDest = false;
    view->OnFrameUpdate(0.016f);
    EXPECT_EQ(view->inspection.MoveDestInfo, "");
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
        // Bound as type 1 first, so the holder gets its turn to the right, yaw 90. Only then does
        // the last row make it type 4, a tower, and the order to face left leaves the yaw at 90.
        role.roleCreatType = 1;
        role.FaceDirection({1, 0, 0});
        RoleController* view = Bind();
        role.roleCreatType = c.creatType;
        view->SetDirection(c.dir);
        // A mirrored type that faces left flips scale z to -1; a turning type keeps its scale and
        // goes from yaw 90 to 270.
        EXPECT_FLOAT_EQ(holder->transform()->localScale().z, c.scaleZ)
            << c.directionType << " " << c.creatType;
        EXPECT_NEAR(holder->transform()->localEulerAngles().y, c.yaw, 0.01f)
            << c.directionType << " " << c.creatType;
        // The role outlives the view of this row, so its pointer is taken away before the holder
        // goes.
        role.SetController(nullptr);
        Vell::Object::Destroy(holder);
    }
}

TEST_F(RoleViewTest, APausedRoleFreezesItsAnimatorAndNothingElseIsApplied) {
    RoleController* view = Bind();
    view->OnFrameUpdate(0.016f);
    role.SpeedRatio = FP::FromFloat(1.5f);
    view->OnFrameUpdate(0.016f);
    ASSERT_FLOAT_EQ(view->animator->speed, 1.5f);
    // Position and state change together with the pause. While it lasts only the speed 0 reaches
    // the scene; the first frame after it applies the waiting changes and brings back 1.5.
    role.IsPause = true;
    role.CurrPosition = {300, 0, 0};
    role.LastPosition({300, 0, 0});
    role.CurrDetailState = S::Move;
    view->OnFrameUpdate(0.016f);
    EXPECT_FLOAT_EQ(view->animator->speed, 0.0f);
    EXPECT_NEAR(X(), 0.0f, 0.01f);
    EXPECT_EQ(view->lastDetailState, S::IdleNormal);
    role.IsPause = false;
    view->OnFrameUpdate(0.016f);
    EXPECT_FLOAT_EQ(view->animator->speed, 1.5f);
    EXPECT_NEAR(X(), 3.0f, 0.01f);
    EXPECT_EQ(view->lastDetailState, S::Move);
}

TEST_F(RoleViewTest, StateChangesDriveFlagsTriggersAndDirectPlays) {
    // The previous state decides how Idle is reached: out of Move the flag is changed and a
    // trigger set, out of Attack the Idle state is played directly. Damaged is played directly
    // too, without a trigger.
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
        // Drops whatever binding recorded, so only the calls of this transition are compared.
        view->animator->calls.Clear();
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
    // From 1.5 to 1.4 in 0.01 s means about 0.15 s down to 0 if the fall stays even, so 20 more
    // frames, 0.2 s, are enough.
    Frames(20, 0.01f);
    EXPECT_FLOAT_EQ(view->materialPropertyBlock.GetFloat("_EmissPower"), 0.0f);
    // A boss takes the same call without a flash, so the value stays at the 0 reached above.
    role.hasRoleConfig = true;
    role.RoleConfig.IsBoss = true;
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
    // The role no longer points to this view, so the update stops the view instead of following.
    // Following would bring X to 900 / 100 = 9.
    view->OnFrameUpdate(0.016f);
    EXPECT_FALSE(view->IsRunning());
    EXPECT_LT(X(), 1.0f);
    view->OnFrameUpdate(0.016f);
    EXPECT_LT(X(), 1.0f);
}

TEST_F(RoleViewTest, TheGroundShadowShrinksWithHeightAndNeverTurnsOver) {
    // The scale falls evenly to 0 at height 6: 1.2 x (1 - 3 / 6) = 0.6. At 7 the same formula
    // would be negative and turn the shadow over, so it is held at 0; below the ground it is 0
    // too.
    const struct { float height, scale; } cases[] = {{0, 1.2f}, {3, 0.6f}, {6, 0}, {7, 0}, {-1, 0}};
    for (const auto& c : cases) EXPECT_NEAR(ShadowModel::ScaleAt(c.height, 1.2f), c.scale, 1e-5f) << c.height;
}

TEST_F(RoleViewTest, HidingTheRoleTakesItsMeshesAndAPropHideGivesBackOnlyThePlainOnes) {
    Vell::Ref<Vell::SkinnedMeshRenderer> skin;
    Vell::Ref<Vell::MeshRenderer> skill;
    Vell::Ref<Vell::SpriteRenderer> sprite;
    RoleController* view = Bind([&](const Vell::Ref<Vell::GameObject>& m) {
        skin = Battle::Test::Child(m, "skin")->AddComponent<Vell::SkinnedMeshRenderer>();
        // The mesh sits on a child called ring; it is the name of the node above it that marks it
        // as a skill effect and keeps it out of the body's lists.
        skill = Battle::Test::Child(Battle::Test::Child(m, "fx_skill_ring"), "ring")
                    ->AddComponent<Vell::MeshRenderer>();
        sprite = Battle::Test::Child(m, "glow")->AddComponent<Vell::SpriteRenderer>();
    });
    const Vell::Ref<Vell::MeshRenderer> plain = model->GetComponent<Vell::MeshRenderer>();
    EXPECT_EQ(view->skinnedMeshRenderers.size(), 1u);
    EXPECT_EQ(view->meshRenderers.size(), 1u);  // skill effect meshes and sprites are not the body's
    view->HideThisPlayer();
    EXPECT_FALSE(skin->enabled());
    EXPECT_FALSE(plain->enabled());
    EXPECT_TRUE(skill->enabled());
    EXPECT_TRUE(sprite->enabled());
    // Two hides overlap here. Ending the prop hide gives back the plain mesh, while the skinned
    // mesh waits for ShowThisPlayer.
    view->HideObject(500);
    view->StopHideObject();
    EXPECT_TRUE(plain->enabled());
    EXPECT_FALSE(skin->enabled());  // still hidden by the role's hide
    view->ShowThisPlayer();
    EXPECT_TRUE(skin->enabled());

    // The hide's timer gives the props back however it runs out: past 0, onto 0, or from 0.
    const struct {
        int ms;
        float dt;
    } timers[] = {{30, 0.034f}, {34, 0.034f}, {0, 0.034f}};
    for (const auto& t : timers) {
        SCOPED_TRACE(t.ms);
        view->HideObject(t.ms);
        EXPECT_FALSE(plain->enabled());
        // 30 ms less 34 ms passes 0, 34 less 34 lands on it, and 0 starts there. In all three rows
        // one frame is enough to bring the mesh back.
        view->OnFrameUpdate(t.dt);
        EXPECT_TRUE(plain->enabled());
        // Hidden by hand, so a timer that fired again on the next frame would show up as an
        // enabled mesh.
        plain->enabled(false);
        view->OnFrameUpdate(t.dt);  // once only
        EXPECT_FALSE(plain->enabled());
        plain->enabled(true);
    }
}

// A model in pieces: "Break" nodes fly (their children with them), a
// "Break" node deeper down counts too, "Disappear" nodes and the body hide.
void BreakModel(const Vell::Ref<Vell::GameObject>& model) {
    const auto node = [](const Vell::Ref<Vell::GameObject>& parent, const char* name, Vell::Vector3 at) {
        Vell::Ref<Vell::GameObject> go = Vell::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->localPosition(at);
        return go;
    };
    Vell::Ref<Vell::GameObject> body = node(model, "Body", {0, 0, 0});
    // BreakInsideTheHead sits under BreakHead and travels with it, so it is not listed as a piece
    // of its own.
    node(node(body, "BreakHead", {0, 2, 0}), "BreakInsideTheHead", {0, 0.5f, 0});
    // Arm does not start with a key word and stays where it is; the search goes on below it and
    // finds BreakHand.
    node(node(model, "Arm", {1, 1, 0}), "BreakHand", {0.5f, 0, 0});
    node(model, "DisappearCape", {0, 1, 0});
}

TEST_F(RoleViewTest, ABreakApartDeathThrowsThePiecesWhichLandAndComeBackAtUnspawn) {
    // DeathMode 1 selects the break-apart death. The pieces are on the list as soon as binding
    // ends, so their nodes must be in the model by then.
    row.DeathMode = 1;
    RoleController* view = Bind(BreakModel);
    std::vector<std::string> pieces;
    for (const auto& t : view->boneBreakTransList) pieces.push_back(t->gameObject()->name());
    EXPECT_EQ(pieces, (std::vector<std::string>{"BreakHead", "BreakHand"}));
    // One frame in the idle state, so that the next frame sees a change to Dead.
    view->OnFrameUpdate(0.016f);
    view->animator->calls.Clear();
    role.CurrDetailState = S::Dead;
    view->OnFrameUpdate(0.016f);
    EXPECT_EQ(AnimatorCalls(view), (std::vector<std::string>{"StopPlayback "}));  // no death animation
    EXPECT_FLOAT_EQ(view->animator->speed, 0.0f);
    EXPECT_FALSE(model->transform()->Find("DisappearCape")->gameObject()->activeSelf());
    EXPECT_FALSE(model->transform()->Find("Body")->gameObject()->activeSelf());
    ASSERT_TRUE(view->PlayingDeadBreak);
    // Bounces and velocity are checked as ranges: 2 or 3 bounces and an upward speed of at least
    // 5, so each piece leaves the ground.
    for (const BreakMoveInfo& m : view->boneBreakMoveInfoList) {
        EXPECT_TRUE(m.BounceTimes == 2 || m.BounceTimes == 3) << m.BounceTimes;
        EXPECT_GE(m.FlyVelocity.y, 5.0f);
    }
    Frames(1, 0.01f);
    const Vell::Ref<Vell::Transform> hand = view->boneBreakTransList[1];
    EXPECT_GT(hand->position().y, 2.0f);  // thrown up
    // 600 frames of 0.01 s are 6 s, time for the last bounce to end.
    Frames(600, 0.01f);
    EXPECT_FALSE(view->PlayingDeadBreak);
    for (const auto& t : view->boneBreakTransList)
        EXPECT_FLOAT_EQ(t->position().y, BattleMapManager::GroundOffsetHeight) << t->gameObject()->name();
    for (const BreakMoveInfo& m : view->boneBreakMoveInfoList) EXPECT_EQ(m.BounceTimes, 0);
    // Stop puts the model back together for its next use: the hand at its local place, body and
    // cape visible, and the stored time scale cleared.
    view->Stop();
    EXPECT_EQ(hand->localPosition(), (Vell::Vector3{0.5f, 0, 0}));
    EXPECT_TRUE(model->transform()->Find("Body")->gameObject()->activeSelf());
    EXPECT_TRUE(model->transform()->Find("DisappearCape")->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(view->lastTimeScale, 0.0f);
}

TEST_F(RoleViewTest, AModelWithoutPiecesStillHidesItsBodyAndPlaysNoEffectsAfterwards) {
    row.DeathMode = 1;
    Vell::Ref<Vell::ParticleSystem> spark;
    RoleController* view = Bind([&](const Vell::Ref<Vell::GameObject>& m) {
        Vell::Ref<Vell::GameObject> body = Vell::GameObject::Create("Body");
        body->transform()->SetParent(m->transform(), false);
        Vell::Ref<Vell::GameObject> fx = Vell::GameObject::Create("fx_spark");
        fx->transform()->SetParent(m->transform(), false);
        spark = fx->AddComponent<Vell::ParticleSystem>();
    });
    role.CurrDetailState = S::Dead;
    view->OnFrameUpdate(0.016f);
    EXPECT_FALSE(model->transform()->Find("Body")->gameObject()->activeSelf());
    // 5 s pass. The flight ends when the pieces have landed, and with an empty list that never
    // happens, so the flag stays up and PlayEffect goes on being refused.
    Frames(100, 0.05f);
    EXPECT_TRUE(view->PlayingDeadBreak);  // nothing to land, so it never ends
    view->PlayEffect("fx_spark");
    EXPECT_FALSE(spark->isPlaying());
    // A second death while it "flies" only warns.
    Vell::Log::ClearEntries();
    view->PlayDeadBreakEffect();
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Warning, "Dead Break Already Playing"));
}

TEST_F(RoleViewTest, TheGhostLookSwapsTheBodyShaderAndWobblesTheRoleSideways) {
    Vell::Ref<Vell::SkinnedMeshRenderer> skin;
    const auto shared = Vell::MakeRef<Vell::Material>(Vell::Shader::Register("HeroShader/Characters/Body"));
    RoleController* view = Bind([&](const Vell::Ref<Vell::GameObject>& m) {
        skin = m->AddComponent<Vell::SkinnedMeshRenderer>();
        skin->sharedMaterial(shared);
    });
    Vell::Log::ClearEntries();
    // A time of 0 is refused with an error. The second call has a valid time but finds no ghost
    // shader, since none is registered yet, and it leaves GhostShowTime at 0.
    view->ShowGhost(0.0f);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "Invalid ghost time: 0"));
    view->ShowGhost(0.5f);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "No Ghost Shader Found"));
    EXPECT_FLOAT_EQ(view->GhostShowTime, 0.0f);

    const Vell::Ref<Vell::Shader> ghost = Vell::Shader::Register("HeroShader/Characters/Ghost");
    role.FaceDirection({1, 0, 0});
    // Brings the holder to its resting place, from which the wobble is measured.
    view->OnFrameUpdate(0.016f);
    const Vell::Vector3 base = holder->transform()->position();
    view->ShowGhost(0.5f);
    // material() is the renderer's own copy. The shared material must keep its shader, or the
    // other models that use it would turn into ghosts as well.
    EXPECT_EQ(skin->material()->shader, ghost);
    EXPECT_EQ(shared->shaderName(), "HeroShader/Characters/Body");  // its own copy changed
    EXPECT_FLOAT_EQ(view->materialPropertyBlock.GetFloat("_RimPower"), 0.3f);
    float widest = 0.0f;
    // This plays 0.2 s of the 0.5 s. Facing +x makes z the sideways axis, and the holder swings
    // about 0.4 along it.
    for (int i = 0; i < 20; ++i) {
        view->OnFrameUpdate(0.01f);
        const Vell::Vector3 p = holder->transform()->position();
        EXPECT_NEAR(p.x, base.x, 1e-4f) << i;  // sideways only, facing +x
        widest = std::max(widest, std::fabs(p.z - base.z));
    }
    EXPECT_NEAR(widest, 0.4f, 0.05f);
    // Stands for a value left by another look, so that the reset can be seen. The next 40 frames
    // bring the total to 0.6 s, past the end at 0.5 s.
    view->materialPropertyBlock.SetFloat("_EmissPower", 1.0f);
    for (int i = 0; i < 40; ++i) view->OnFrameUpdate(0.01f);
    EXPECT_LE(view->GhostShowTime, 0.0f);
    EXPECT_FLOAT_EQ(view->materialPropertyBlock.GetFloat("_EmissPower"), 0.0f);  // the look reset
}

TEST_F(RoleViewTest, TheModelsClipEventsReachTheViewByName) {
    // ShakeCamera acts on the battle camera, so one has to exist before the events fire.
    Vell::Ref<Vell::GameObject> camObj = Battle::Test::MakeBattleCamera();
    RoleController* view = Bind();
    const std::string events = R"({"animations": {"Idle": {"duration": 1, "events": [
        {"name": "HideBar", "time": 0.05, "float": 1},
        {"name": "ShakeCamera", "time": 0.1, "string": "0.5,2,1"},
        {"name": "Disappear", "time": 0.15, "float": 0.5},
        {"name": "AttackSpot", "time": 0.2},
        {"name": "Wave", "time": 0.25}]}}})";
    view->animator->clipEvents =
        Vell::SkeletonDataAsset::FromJson({events.begin(), events.end()}, "events");
    Vell::Log::ClearEntries();
    // 20 frames of 0.015 s reach 0.3 s, past the last event at 0.25. The bar, hidden for 1 s from
    // about 0.05 on, still has some 0.75 s to go.
    Frames(20, 0.015f);
    EXPECT_GT(view->FloatingBarHideTime(), 0.5f);
    const BattleCamera* camera = camObj->GetComponent<BattleCamera>().get();
    EXPECT_TRUE(camera->shakeState);
    // In the event's string 0.5,2,1 the second number is the x range.
    EXPECT_FLOAT_EQ(camera->shakeRangeX, 2.0f);
    EXPECT_GT(view->disappearTime, 0.0f);
    // Disappear asked for 0.5 s from 0.15 on, so at 0.3 the mesh is still hidden.
    EXPECT_FALSE(model->GetComponent<Vell::MeshRenderer>()->enabled());
    // Events without a receiver are accepted quietly.
    EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Warning, "Wave"));
    EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Warning, "AttackSpot"));
}

TEST_F(RoleViewTest, ACameraShakeEventNeedsThreeNumbers) {
    Vell::Ref<Vell::GameObject> camObj = Battle::Test::MakeBattleCamera();
    RoleController* view = Bind();
    const struct {
        const char* text;
        bool ok;
    } cases[] = {{"0.5,2,1", true},   {" 0.5, 2 ,1 ", true}, {"0.5,2", false}, {"0.5,2,1,4", true},
                 {"0.5,2,1,", true},  {"a,2,1", false},      {"0.5,2x,1", false}, {"", false}};
    // Each of the first three fields must be a number from end to end, spaces aside, so 2x fails.
    // What follows the third is ignored, which lets a fourth value or a trailing comma pass; with
    // fewer than three the call returns false.
    for (const auto& c : cases) EXPECT_EQ(view->ShakeCamera(c.text), c.ok) << c.text;
}

TEST_F(RoleViewTest, AnEffectPlaysTheWeaponSkinsVersionWhenTheModelHasItAndNotJustAfterItWasHidden) {
    std::map<std::string, Vell::Ref<Vell::ParticleSystem>> ps;
    RoleController* view = Bind([&](const Vell::Ref<Vell::GameObject>& m) {
        for (const char* n : {"fx_slash", "fx_slash_gold", "fx_burst"}) {
            Vell::Ref<Vell::GameObject> fx = Vell::GameObject::Create(n);
            fx->transform()->SetParent(m->transform(), false);
            ps[n] = fx->AddComponent<Vell::ParticleSystem>();
            // Stopped here, so that isPlaying below can only come from PlayEffect.
            ps[n]->Stop();
        }
    });
    // The suffix is added to the effect's name: fx_slash becomes fx_slash_gold, which the model
    // has, so the plain one stays still.
    role.weapSkinSuffix = "_gold";
    view->PlayEffect("fx_slash");
    EXPECT_TRUE(ps["fx_slash_gold"]->isPlaying());
    EXPECT_FALSE(ps["fx_slash"]->isPlaying());
    view->PlayEffect("fx_burst");  // no "_gold" version: the plain one
    EXPECT_TRUE(ps["fx_burst"]->isPlaying());
    // Hidden a moment ago when the show ended: played, but left hidden.
    ps["fx_burst"]->Stop();
    ps["fx_burst"]->gameObject()->SetActive(false);
    // The dictionary keeps the time at which an effect was hidden. Hidden just now, the object
    // stays inactive; with that time set back by 1 s the same call switches it on.
    view->particleHideTimeDict["fx_burst"] = Vell::Time::realtimeSinceStartup;
    role.weapSkinSuffix.clear();
    view->PlayEffect("fx_burst");
    EXPECT_FALSE(ps["fx_burst"]->gameObject()->activeSelf());
    view->particleHideTimeDict["fx_burst"] = Vell::Time::realtimeSinceStartup - 1.0;
    view->PlayEffect("fx_burst");
    EXPECT_TRUE(ps["fx_burst"]->gameObject()->activeSelf());
}

TEST_F(RoleViewTest, AShowEffectTheModelLacksForItsSkinIsLoadedBesideItAndHiddenWhenTheShowEnds) {
    Vell::Ref<Vell::GameObject> gold = Vell::GameObject::Create("fx_show_gold");
    // The effect does not start by itself, so a playing system later shows that the view started
    // it.
    gold->AddComponent<Vell::ParticleSystem>()->main.playOnAwake = false;
    // Installs the art again with the extra asset, and the pool manager is initialised before the
    // view asks for the effect.
    Battle::Test::InstallBattleArt({Battle::Test::Asset("Effect/fx_show_gold", gold)});
    Hepler::BattleObjectPoolManager::Init();
    Vell::Ref<Vell::ParticleSystem> own;
    RoleController* view = Bind([&](const Vell::Ref<Vell::GameObject>& m) {
        own = Battle::Test::Child(m, "fx_show")->AddComponent<Vell::ParticleSystem>();
        own->Stop();
    });
    role.CurrDetailState = S::Show;
    view->PlayEffect2("fx_show");
    EXPECT_EQ(view->playingParticleSystem, own);
    role.weapSkinSuffix = "_gold";
    // The model has no fx_show_gold, so the asset under Effect/ is used and hung under the model,
    // where fx_show sits too.
    view->PlayEffect2("fx_show");
    const Vell::Ref<Vell::ParticleSystem> loaded = view->playingParticleSystem;
    ASSERT_NE(loaded, own);
    ASSERT_TRUE(loaded.IsAlive());
    EXPECT_EQ(loaded->transform()->parent(), model->transform());
    EXPECT_TRUE(loaded->isPlaying());
    // Leaving Show stops and hides the loaded effect. The reference is cleared as well, so a later
    // show does not start with the old effect.
    view->OnEnterState(S::Show, S::IdleNormal);
    EXPECT_FALSE(loaded->isPlaying());
    EXPECT_FALSE(loaded->gameObject()->activeSelf());
    EXPECT_FALSE(view->playingParticleSystem.IsSet());
}

TEST_F(RoleViewTest, TheHurtTiltLeansAwayFromTheBlowSide) {
    row.ShakeMode = 2;
    row.ShakeTime = 0.2f;
    row.ShakeScale = 0.5f;
    RoleController* view = Bind();
    Role attacker;
    attacker.IsGamePlayer = true;
    // The quadrant comes from the angle between the facing and the blow, which runs from attacker
    // to role. With the attacker at (-100, -50) the blow goes (100, 50), about +27 degrees,
    // quadrant 4; at (-100, 50) it is about -27, quadrant 3. The edges +90 and +180 belong to 1,
    // and -90 to 2.
    const struct {
        Vell::TSVector face, attackerAt;
        int quadrant;
    } cases[] = {
        {{1, 0, 0}, {0, -100, 0}, 1},   // the blow goes toward +y: +90
        {{1, 0, 0}, {0, 100, 0}, 2},    // toward -y: -90
        {{1, 0, 0}, {100, 0, 0}, 1},    // from straight behind: +180
        {{-1, 0, 0}, {-100, 0, 0}, 1},  // the same, facing left
        {{1, 0, 0}, {-100, -50, 0}, 4}, {{1, 0, 0}, {-100, 50, 0}, 3},
    };
    for (const auto& c : cases) {
        role.CurrPosition = {0, 0, 0};
        role.FaceDirection(c.face);
        attacker.CurrPosition = c.attackerAt;
        // Cleared so that no tilt of the previous row is still running when the next blow lands.
        view->ShakeTime = 0.0f;
        view->DoHurtShake(&attacker);
        EXPECT_EQ(view->shakeRandV, c.quadrant)
            << c.attackerAt.x.AsFloat() << "," << c.attackerAt.y.AsFloat();
    }
}

TEST_F(RoleViewTest, TheCountDownBarCountsAsTheSkillBarWhileItShows) {
    RoleController* view = Bind();
    ASSERT_TRUE(view->FloatingBar.IsAlive());
    EXPECT_FALSE(view->IsInAkill());
    // The role was given no skill, so it is the count-down bar alone that makes IsInAkill true,
    // from the call that shows it to the one that hides it.
    view->ShowRoleBigEffTime(true, FP::FromFloat(0.3f), 2);
    EXPECT_TRUE(view->IsInAkill());
    view->ShowRoleBigEffTime(false, FP::Zero, 2);
    EXPECT_FALSE(view->IsInAkill());
}

}  // namespace
}  // namespace App::Runtime::Battle

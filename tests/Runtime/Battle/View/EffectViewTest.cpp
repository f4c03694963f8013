#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Missile/Missile.h"
#include "App/Runtime/Battle/View/EffectController.h"
#include "Vell/Anim/ParticleSystem.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Time.h"
#include "Vell/Core/Transform.h"
#include "Vell/Render/TrailRenderer.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using Vell::FP;

class EffectViewTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Frames(1, 1.0f);  // a last tick at time 0 would read as never updated
    }
    // A holder with the effect object as its child, as the pools make it.
    EffectController* MakeView(bool loopingParticles = false, bool withTrail = false) {
        holder = Vell::GameObject::Create("holder");
        Vell::Ref<Vell::GameObject> fx = Vell::GameObject::Create("fx");
        fx->transform()->SetParent(holder->transform(), false);
        if (withTrail) {
            trail = fx->AddComponent<Vell::TrailRenderer>();
            trail->enabled(false);
        }
        if (loopingParticles) {
            Vell::Ref<Vell::ParticleSystem> ps = fx->AddComponent<Vell::ParticleSystem>();
            ps->main.loop = true;
        }
        return fx->AddComponent<EffectController>().get();
    }
    // The missile's last tick started `t` ticks ago.
    void TicksAgo(float t) {
        missile.FixedUpdateTime = static_cast<float>(Vell::Time::realtimeSinceStartup) - t * 0.034f;
    }
    float X() const { return holder->transform()->position().x; }

    Vell::Ref<Vell::GameObject> holder;
    Vell::Ref<Vell::TrailRenderer> trail;
    Missile missile;
};

TEST_F(EffectViewTest, AMissileViewIsDrawnAlongTheTickAndSnapsToItsCollision) {
    const struct {
        bool collided, running;
        float c, t, x;
        bool stops;
    } cases[] = {
        {false, true, 0.0f, 0.5f, 0.5f, false},    // plain flight
        {true, true, 0.4f, 0.2f, 0.2f, false},     // before the collision
        {true, true, 0.4f, 0.7f, 0.7f, false},     // after it
        {true, false, 0.4f, 0.5f, 0.4f, true},     // stopped there
        {true, false, 0.4f, 0.2f, 0.2f, false},    // stopped, not there yet
        {true, true, 0.0f, 0.0f, 0.4f, false},     // collided at the tick's start
        {true, true, 1.0f, 1.5f, 0.4f, false},     // collided at its end
        {true, true, 0.0005f, 0.5f, 0.7f, false},  // just after the start: the rest of the tick still flies
        {true, true, 0.9995f, 0.5f, 0.2f, false},  // just before the end
    };
    for (const auto& c : cases) {
        EffectController* view = MakeView(false, true);
        missile.Recycle();
        missile.ElemType = cfg::ElementType::Bullet;
        missile.LastPosition({0, 0, 0});
        missile.CurrPosition = {100, 0, 0};
        missile.HaveCollide = c.collided;
        missile.CollidePos = {40, 0, 0};
        missile.CollideRate = FP::FromFloat(c.c);
        missile.Running = c.running;
        missile.StopFrameCounter = c.running ? 0 : 2;
        view->SetEffect(&missile);
        missile.SetController(view);
        TicksAgo(c.t);
        view->Update();
        EXPECT_NEAR(X(), c.x, 0.01f) << c.c << " " << c.t;
        EXPECT_EQ(view->IsRunning(), !c.stops) << c.c << " " << c.t;
        // On after the frame, a stop at the collision included.
        EXPECT_TRUE(trail->enabled()) << c.c << " " << c.t;
        Vell::Object::Destroy(holder);
    }
}

TEST_F(EffectViewTest, FreeEffectsLiveFiveSecondsUnlessTheyLoop) {
    EffectController* once = MakeView();
    Vell::Ref<Vell::GameObject> first = holder;
    EffectController* loop = MakeView(true);
    Frames(290, 1.0f / 60.0f);
    EXPECT_TRUE(once->IsRunning());
    Frames(20, 1.0f / 60.0f);
    EXPECT_FALSE(once->IsRunning());
    EXPECT_TRUE(loop->IsRunning());
    loop->Stop();
    loop->Stop();  // a second stop returns nothing twice
    EXPECT_FALSE(loop->IsRunning());
    (void)first;
}

TEST_F(EffectViewTest, AViewLetsGoOfAMissileThatWentBackToItsPool) {
    EffectController* view = MakeView();
    missile.ElemType = cfg::ElementType::Bullet;
    missile.CurrPosition = {100, 0, 0};
    view->SetEffect(&missile);
    missile.SetController(view);
    TicksAgo(0.5f);
    view->Update();
    ASSERT_TRUE(view->IsRunning());
    // The missile is pooled and flies again for another view.
    missile.Recycle();
    missile.ElemType = cfg::ElementType::Bullet;
    missile.CurrPosition = {900, 0, 0};
    view->Update();
    EXPECT_FALSE(view->IsRunning());
    EXPECT_EQ(view->BoundMissile(), nullptr);
    EXPECT_LT(X(), 2.0f);
    // Handed out again as a free effect, it follows nothing and times out.
    view->Reset();
    view->DurationTime = 0.1f;
    Frames(10, 1.0f / 60.0f);
    EXPECT_FALSE(view->IsRunning());
    EXPECT_LT(X(), 2.0f);
}

}  // namespace
}  // namespace App::Runtime::Battle

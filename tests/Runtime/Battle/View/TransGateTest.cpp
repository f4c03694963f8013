/*
 * Drives a TransGateController through its static calls, which act on the gate held in Instance,
 * and through its delayed action. Time advances only by Frames, so the frame counts are chosen to
 * fall just before or after a deadline.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/View/TransGateController.h"
#include "Vell/Anim/ParticleSystem.h"
#include "Vell/Core/Transform.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

class TransGateTest : public Vell::Test::EngineTest {};

TEST_F(TransGateTest, StagesShowOneAtATimeAndTheGateGoesAfterTheLastStage) {
    TransGateController::PlayGateAfterTrans();  // no gate: nothing happens
    Vell::Ref<Vell::GameObject> gate = Vell::GameObject::Create("gate");
    TransGateController* c = gate->AddComponent<TransGateController>().get();
    for (auto* slot : {&c->gateLoopObj, &c->gateTransObj, &c->gateAfterTrasnObj}) {
        *slot = Vell::GameObject::Create("stage");
        (*slot)->transform()->SetParent(gate->transform(), false);
    }
    // The particle system's duration sets how long the last stage lasts, and with it the life of
    // the gate.
    c->gateAfterTrasnObj->AddComponent<Vell::ParticleSystem>()->main.duration = 0.5f;
    TransGateController::PlayGateLoop();
    EXPECT_TRUE(c->gateLoopObj->activeSelf());
    EXPECT_FALSE(c->gateTransObj->activeSelf());
    TransGateController::PlayGateTrans();
    EXPECT_FALSE(c->gateLoopObj->activeSelf());
    EXPECT_TRUE(c->gateTransObj->activeSelf());
    TransGateController::PlayGateAfterTrans();
    EXPECT_TRUE(c->gateAfterTrasnObj->activeSelf());
    // 20 frames of 0.02 make 0.4 s, short of the 0.5 s duration; the 6 that follow bring it to
    // 0.52 s.
    Frames(20, 0.02f);
    EXPECT_TRUE(gate.IsAlive());
    Frames(6, 0.02f);
    EXPECT_FALSE(gate.IsAlive());
    EXPECT_EQ(TransGateController::Instance, nullptr);
}

TEST_F(TransGateTest, ALaterDelayReplacesThePendingActionAndNoDelayNeverRuns) {
    TransGateController* c = Vell::GameObject::Create("gate")->AddComponent<TransGateController>().get();
    int first = 0, second = 0, never = 0;
    c->SetDelayAction(0.1f, [&] { ++first; });
    // 0.06 s have passed, so the first action is still pending when the second replaces it. The
    // next 0.2 s would have covered both deadlines.
    Frames(3, 0.02f);
    c->SetDelayAction(0.1f, [&] { ++second; });
    Frames(10, 0.02f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    c->SetDelayAction(0.0f, [&] { ++never; });
    Frames(10, 0.02f);
    EXPECT_EQ(never, 0);
    EXPECT_FLOAT_EQ(c->getAfterTransTime(), 1.0f);  // no after-transfer stage
}

}  // namespace
}  // namespace App::Runtime::Battle

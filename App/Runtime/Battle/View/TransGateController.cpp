/*
 * Switches the transfer gate between its three stages and removes it after the last. The static
 * calls act on the gate that Instance points to, set in Awake and cleared in OnDestroy, and do
 * nothing without one. PlayGateAfterTrans shows the last stage, then sets a delay of that effect's
 * duration; Update counts it down and runs the stored action, which destroys the gate object.
 */
#include "App/Runtime/Battle/View/TransGateController.h"

#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "Vell/Anim/ParticleSystem.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Core/Transform.h"

namespace App::Runtime::Battle {

void TransGateController::PlayGateLoop() {
    if (Instance != nullptr) Instance->enableGateLoopObj();
}
void TransGateController::PlayGateTrans() {
    if (Instance != nullptr) Instance->enableGateTransObj();
}
void TransGateController::PlayGateAfterTrans() {
    if (Instance == nullptr) return;
    Instance->enableGateAfterTransObj();
    Instance->SetDelayAction(Instance->getAfterTransTime(), [] { ClearTransGate(); });
}
void TransGateController::ResetTransGatePos() {
    if (Instance != nullptr) Instance->ResetTransGatePosition();
}
void TransGateController::ClearTransGate() {
    if (Instance != nullptr) Vell::Object::Destroy(Instance->gameObject());
}

void TransGateController::Show(const Vell::Ref<Vell::GameObject>& which) {
    // Compared by object identity: the live stage that is the given one goes on, the other live
    // ones go off.
    for (const Vell::Ref<Vell::GameObject>* stage : {&gateLoopObj, &gateTransObj, &gateAfterTrasnObj})
        if (stage->IsAlive()) (*stage)->SetActive(stage->get() == which.get());
}

void TransGateController::ResetTransGatePosition() {
    transform()->position(BattleMapManager::LogicToWorldPos(Vell::TSVector::zero));
}

// The stage has just started when this is read, so its playback time would
// be about 0: the effect's duration is the time it takes.
float TransGateController::getAfterTransTime() const {
    if (!gateAfterTrasnObj.IsAlive()) {
        Vell::Log::Error("No After Trans Object Found, Return Default After Trans Time!");
        return 1.0f;
    }
    const Vell::Ref<Vell::ParticleSystem> ps = gateAfterTrasnObj->GetComponent<Vell::ParticleSystem>();
    if (!ps.IsSet()) {
        Vell::Log::Error("No Particle System Found on GateAfterTrans Object");
        return 1.0f;
    }
    return ps->main.duration;
}

void TransGateController::SetDelayAction(float delay, std::function<void()> action) {
    delayTime = delay;
    DelayAction = std::move(action);
}

void TransGateController::Update() {
    if (delayTime <= 0.0f) return;
    delayTime -= Vell::Time::deltaTime;
    // A delay of 1 s at 0.4 s a frame leaves 0.6, 0.2, then -0.2, so the action runs in the third
    // frame.
    if (delayTime > 0.0f) return;
    // The action is taken out and the timer stopped before the call, so an action that calls
    // SetDelayAction itself keeps its new delay.
    std::function<void()> action = std::move(DelayAction);
    DelayAction = nullptr;
    delayTime = -1.0f;
    if (action) action();
}

}  // namespace App::Runtime::Battle

#pragma once
#include <functional>

#include "Vell/Core/Component.h"
#include "Vell/Core/GameObject.h"

namespace App::Runtime::Battle {

// The transfer gate: one of its three stage effects shows at a time, and
// after the last stage the gate removes itself.
class TransGateController : public Vell::Cloneable<TransGateController, Vell::Behaviour> {
public:
    static inline TransGateController* Instance = nullptr;

    Vell::Ref<Vell::GameObject> gateLoopObj, gateTransObj, gateAfterTrasnObj;
    float delayTime = -1.0f;
    std::function<void()> DelayAction;

    static void PlayGateLoop();
    static void PlayGateTrans();
    static void PlayGateAfterTrans();
    static void ResetTransGatePos();
    static void ClearTransGate();

    void enableGateLoopObj() { Show(gateLoopObj); }
    void enableGateTransObj() { Show(gateTransObj); }
    void enableGateAfterTransObj() { Show(gateAfterTrasnObj); }
    void ResetTransGatePosition();
    // The after-transfer stage's particle duration; 1 s without one.
    float getAfterTransTime() const;
    // Replaces any pending action; a delay of 0 or less never runs it.
    void SetDelayAction(float delay, std::function<void()> action);

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void Update() override;
    void Remap(const Vell::RefRemap& remap) override {
        remap(gateLoopObj);
        remap(gateTransObj);
        remap(gateAfterTrasnObj);
    }

private:
    void Show(const Vell::Ref<Vell::GameObject>& which);
};

}  // namespace App::Runtime::Battle

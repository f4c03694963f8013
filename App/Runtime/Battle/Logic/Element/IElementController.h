#pragma once
#include "Vell/Math/FixedVector.h"

namespace App::Runtime::Battle {

class ObjectAgent;

// How the logic reaches an element's view. The simulation never waits on it
// and never reads anything back from it that changes the battle.
class IElementController {
public:
    virtual ~IElementController() = default;
    virtual bool IsRunning() const = 0;
    virtual void SetPosition(const Vell::TSVector& pos) = 0;
    virtual void InitDirection() = 0;
    virtual void SetDirection(const Vell::TSVector& direction) = 0;
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    virtual void Highlight(bool flag) = 0;
    virtual void Stop() = 0;
    virtual void Reset() = 0;
    virtual void RemoveEffect(IElementController* effectCtrl) = 0;
    virtual void AddModelScaling(int scale) = 0;
    virtual void SetObjectAgent(ObjectAgent* oa) = 0;
    virtual ObjectAgent* GetObjectAgent() = 0;
    virtual void OnFrameUpdate(float dt) = 0;
};

// A view that does nothing: the headless battle.
class NullElementController : public IElementController {
public:
    bool IsRunning() const override { return running; }
    void SetPosition(const Vell::TSVector&) override {}
    void InitDirection() override {}
    void SetDirection(const Vell::TSVector&) override {}
    void Suspend() override {}
    void Resume() override {}
    void Highlight(bool) override {}
    void Stop() override { running = false; }
    void Reset() override {}
    void RemoveEffect(IElementController*) override {}
    void AddModelScaling(int) override {}
    void SetObjectAgent(ObjectAgent* oa) override { agent = oa; }
    ObjectAgent* GetObjectAgent() override { return agent; }
    void OnFrameUpdate(float) override {}

    bool running = true;
    ObjectAgent* agent = nullptr;
};

}  // namespace App::Runtime::Battle

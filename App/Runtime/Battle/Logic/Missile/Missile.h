#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Element/Element.h"

namespace App::Runtime::Battle {

class Role;

// A flying effect. The battle core keeps missiles in creation order, ticks
// them and drops them once stopped and their grace ticks have run out.
class Missile : public Element {
public:
    Missile() { ElemType = cfg::ElementType::Bullet; }

    Role* CasterRole = nullptr;
    cfg::MissileType missileType{};
    int StopFrameCounter = 0;
    bool canBeKilled = false;

    virtual bool CanBeKilled() const { return canBeKilled; }
    // immediate: no grace tick for the view.
    virtual void Stop(bool immediate);
    // The element's stop leaves the grace counter as it is.
    using Element::Stop;
    void OnLogicUpdate(FP dt) override;
    void Recycle() override;
    std::string ToString() const override { return "Missile"; }
};

// A trap on the ground; a kind of missile.
class Pitfall : public Missile {
public:
    Pitfall() { ElemType = cfg::ElementType::Pitfall; }
    void Stop(bool immediate) override;
    using Missile::Stop;
    void OnLogicUpdate(FP dt) override;
    void Recycle() override;
};

}  // namespace App::Runtime::Battle

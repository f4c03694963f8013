#include "App/Runtime/Battle/Logic/Missile/Missile.h"

namespace App::Runtime::Battle {

void Missile::Stop(bool immediate) {
    Running = false;
    // One grace tick lets the view see the last position before it stops.
    StopFrameCounter = immediate ? 0 : 1;
}

void Missile::OnLogicUpdate(FP dt) {
    if (!Running) {
        --StopFrameCounter;
        return;
    }
    if (IsPause) return;
    SetPosition(CurrPosition + MoveVelocity * dt, true);
}

void Missile::Recycle() {
    Element::Recycle();
    ElemType = cfg::ElementType::Bullet;
    CasterRole = nullptr;
    missileType = cfg::MissileType::Missile;
    StopFrameCounter = 0;
    canBeKilled = false;
}

void Pitfall::Stop(bool) {
    Running = false;
    StopFrameCounter = 0;
}

void Pitfall::OnLogicUpdate(FP dt) {
    if (!Running || IsPause) return;
    SetPosition(CurrPosition + MoveVelocity * dt, true);
}

void Pitfall::Recycle() {
    Missile::Recycle();
    ElemType = cfg::ElementType::Pitfall;
}

}  // namespace App::Runtime::Battle

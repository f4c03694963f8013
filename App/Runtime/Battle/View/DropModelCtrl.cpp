/*
 * Flies a dropped battle piece from where it lies to a role or a fixed point, then hands it to the
 * scene's free queue for its kind. SetFlyTarget or SetFlyTargetPos picks the goal and restarts the
 * piece; Update then waits, fixes a speed, moves it frame by frame and calls Arrive at the end.
 * The Recycled flag is shared by these paths: it stops Update and keeps a release from being
 * recorded twice. A piece with no usable goal after its rest is destroyed instead of queued.
 */
#include "App/Runtime/Battle/View/DropModelCtrl.h"

#include <algorithm>
#include <exception>

#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"
#include "App/Runtime/Battle/View/BattleSceneView.h"
#include "App/Runtime/Battle/View/ResRecorder.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Core/Transform.h"

namespace App::Runtime::Battle {

void DropModelCtrl::Awake() {
    animator = GetComponent<Vell::Animator>();
}

void DropModelCtrl::SetFlyTarget(RoleController* ctrl, std::function<void()> callBack) {
    CallBack = std::move(callBack);
    // A null or dead role leaves targetCtrl unset, and with no fixed point either the piece rests
    // for StayTime and is then destroyed.
    targetCtrl = ctrl != nullptr && ctrl->IsAlive() ? ctrl->gameObject()->GetComponent<RoleController>()
                                                    : Vell::Ref<RoleController>{};
    targetBoxPos = defaultPos;
    Restart(0.0f);
}

void DropModelCtrl::SetFlyTargetPos(Vell::Vector3 tarPos) {
    // TargetPoint uses the fixed point only while targetCtrl is unset, so an old role must be
    // dropped here.
    targetCtrl = {};
    targetBoxPos = tarPos;
    Restart(-3.0f);
}

void DropModelCtrl::Restart(float worldZ) {
    Vell::Vector3 p = transform()->position();
    p.z = worldZ;
    transform()->position(p);
    flyTime = 0.0f;
    flyStarted = false;
    if (animator.IsAlive()) animator->Play("Idle");
    // Cleared last of the flight state; a piece taken from the queue stays still in Update until
    // this is done.
    Recycled = false;
}

bool DropModelCtrl::TargetPoint(Vell::Vector3& point) const {
    if (targetCtrl.IsAlive() && targetCtrl->IsRunning()) {
        point = targetCtrl->transform()->position();
    } else if (!targetCtrl.IsSet() && HasFixedPoint()) {
        point = targetBoxPos;
    } else {
        return false;
    }
    point.y += FlyHeight;
    return true;
}

void DropModelCtrl::Update() {
    if (Recycled) return;
    const float dt = Vell::Time::deltaTime;
    flyTime += dt;
    if (flyTime <= StayTime) return;
    Vell::Vector3 target;
    // Checked every frame of the flight, so a target gone in flight ends it too.
    if (!TargetPoint(target)) {
        DestroySelf();
        return;
    }
    const Vell::Vector3 pos = transform()->position();
    const float distance = Vell::Vector3::Distance(pos, target);
    if (!flyStarted) {
        // The speed is fixed once, from the distance at take-off: 6 units give 6 / 0.3 = 20 per
        // second, while 1.5 units would give 5 and are raised to 10. Later frames keep it even if
        // the target moves.
        flySpeed = std::max(distance / FlyToTargetTime, MinFlySpeed);
        flyStarted = true;
        return;
    }
    const float step = flySpeed * dt;
    // Landing when the rest is no longer than one step keeps the piece from overshooting and
    // swinging around the target.
    if (distance <= step) {
        Arrive(target);
        return;
    }
    transform()->position(pos + (target - pos).normalized() * step);
}

void DropModelCtrl::Arrive(Vell::Vector3 point) {
    transform()->position(point);
    // Marked first: a callback that fails still lands the piece only once.
    Recycled = true;
    auto* scene = dynamic_cast<BattleSceneView*>(BattleInstance::Instance);
    const bool battleGone = FFBattleDriver::Instance == nullptr || !FFBattleDriver::Instance->IsAlive() ||
                            scene == nullptr || !scene->IsAlive();
    // The callback credits a role of the battle, gone with it.
    if (CallBack && !battleGone) {
        try {
            CallBack();
        } catch (const std::exception& e) {
            Vell::Log::Exception(e.what());
        }
    }
    // The callback may itself have destroyed this piece, so its life is checked again before the
    // scene gets the object.
    if (battleGone || !IsAlive()) {
        DestroySelf();
        return;
    }
    if (dropItemModelType == DropItemModelType::ExpItem) {
        scene->RecycleExpObject(gameObject());
    } else {
        scene->RecycleGoldObject(gameObject());
    }
}

void DropModelCtrl::OnDestroy() {
    if (Recycled) return;
    Recycled = true;
    ResRecorder::RecordInstRel(gameObject()->name());
}

void DropModelCtrl::DestroySelf() {
    if (!IsAlive()) return;
    // Set before Destroy, so OnDestroy finds the mark and does not record the same release again.
    Recycled = true;
    Vell::Ref<Vell::GameObject> self = gameObject();
    ResRecorder::RecordInstRel(self->name());
    Vell::Object::Destroy(self);
}

}  // namespace App::Runtime::Battle
